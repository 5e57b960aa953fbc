#pragma once
#include <string>

namespace pix {

// Where the cursor saves keep "temp.ico". The program folder may be read-only once
// installed, so it lives in the user's cache: $XDG_CACHE_HOME/Pixalon, else
// ~/.cache/Pixalon, else the system's temporary folder + "/Pixalon".
std::string scratchIconPath();

}  // namespace pix
