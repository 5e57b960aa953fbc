#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/ConvertCommand.h"

namespace pix {

// pixalon --convert --out-dir DIR --format ico|cur|bmp|png [OPTION VALUE]... FILE...
// Converts every FILE into DIR (made when missing) under its own base name with the
// format's extension through the one-file form's own conversion (program icons, --size
// and --fit included), the files spread over all processor cores. Other options (--depth,
// --hotspot, --size, --fit, --sizes, --image) apply to every file.

// True when the arguments (program name excluded) are "--convert" in the batch form.
bool isBatchConvert(const std::vector<std::string>& arguments);

// Prints one line per failed file, in the order the files were given, and goes on with
// the others. Returns kConvertOk when all were written, kConvertFailed when any failed,
// kConvertUsage (nothing converted) when the arguments are wrong.
int runBatchConvert(const std::vector<std::string>& arguments, const ConvertPorts& ports, std::ostream& errors);

}  // namespace pix
