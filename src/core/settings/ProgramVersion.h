#pragma once
#include <string>

namespace pix {

// The program's one version, "X.Y.Z": --version prints it and About shows it.
std::string versionNumber();

}  // namespace pix
