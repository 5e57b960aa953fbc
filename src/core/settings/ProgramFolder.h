#pragma once
#include <string>

namespace pix {

// The folder of the program's own files (Languages, the guide, the icon): the
// executable's folder when they lie beside it (a build or a portable copy), else the
// install layout's share/pixalon beside the bin folder.
std::string programFolderFor(const std::string& executableFolder);

}  // namespace pix
