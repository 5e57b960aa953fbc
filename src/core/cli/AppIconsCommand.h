#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/ConvertCommand.h"

namespace pix {

// pixalon --app-icons SOURCE --name NAME --out-dir DIR: a program's icons for every
// platform in DIR (made when missing), each size made on its own from SOURCE: rendered
// from an SVG drawing, taken from an icon's (.ico, .icns) own image of that size (else
// resampled from its largest), or resampled from a picture. The files are those
// formats/iconset/IconSet lists; one line per file written goes to `out`.

inline constexpr const char* kAppIconsFlag = "--app-icons";

// True when the arguments (program name excluded) start with "--app-icons".
bool isAppIconsCommand(const std::vector<std::string>& arguments);

// Exit status kConvertOk, kConvertFailed (SOURCE unreadable, a file not writable: one line
// on `errors`) or kConvertUsage.
int runAppIconsCommand(const std::vector<std::string>& arguments, const ConvertPorts& ports, std::ostream& out,
                       std::ostream& errors);

}  // namespace pix
