// Holds the window tests' shared precompiled Qt headers; it defines nothing.
