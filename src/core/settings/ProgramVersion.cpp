#include "settings/ProgramVersion.h"

namespace pix {

// Joins the three build-defined numbers with dots: 1, 4 and 0 give "1.4.0".
std::string versionNumber() {
    return std::to_string(PIXALON_VERSION_MAJOR) + "." + std::to_string(PIXALON_VERSION_MINOR) + "." +
           std::to_string(PIXALON_VERSION_PATCH);
}

}  // namespace pix
