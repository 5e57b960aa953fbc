// The window tests' main: runs the test class named by its first argument.
#include <cstdio>

#include "TestClassRegistry.h"

int main(int argc, char** argv) {
    const auto& runners = pix::ui::registry::testClassRunners();
    const auto found = argc > 1 ? runners.find(argv[1]) : runners.end();
    if (found == runners.end()) {
        std::fprintf(stderr, "usage: %s TEST_CLASS [Qt Test options]\ntest classes:", argv[0]);
        for (const auto& entry : runners) std::fprintf(stderr, " %s", entry.first.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    // The class name stands where the program's name was: Qt takes the application's name
    // from it (temporary folders are named after it), as when each class was a program.
    return found->second(argc - 1, argv + 1);
}
