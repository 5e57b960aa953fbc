#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "fileio/DecodeBudget.h"
#include "ports/PictureDecoder.h"

namespace pix {

// pixalon --convert IN OUT [--depth 1|4|8|24] [--hotspot X,Y] [--size WxH] [--fit fill|aspect]:
// converts without a window. IN is read as the editor opens it (program files give their
// icon as extraction takes it); a picture over 64 pixels a side is fitted to --size as the
// import window fits a whole picture. OUT is written in the
// format its extension names: .ico at the depth (8 by default), .cur at the depth with the
// hot spot (by default IN's own when IN is a cursor, else (0,0)), .bmp at 24 bits.
// An OUT that is a symbolic link has the file it points to replaced.

inline constexpr int kConvertOk = 0;
inline constexpr int kConvertFailed = 1;  // IN unreadable or unsuitable, OUT not written
inline constexpr int kConvertUsage = 2;   // the arguments are wrong

// True when the arguments (program name excluded) start with "--convert".
bool isConvertCommand(const std::vector<std::string>& arguments);

// Runs the conversion, in the one-file or the batch form (fileio/BatchConvert.h); every
// failure prints one line to `errors` and leaves OUT untouched.
int runConvertCommand(const std::vector<std::string>& arguments, const PictureDecoder& decoder,
                      std::ostream& errors);

// The one-file form only: "--convert IN OUT [OPTION VALUE]...". With a budget, the
// decoded picture holds its bytes from it until the picture is fitted and dropped.
int runSingleConvert(const std::vector<std::string>& arguments, const PictureDecoder& decoder, std::ostream& errors,
                     DecodeBudget* budget = nullptr);

// What is wrong with arguments of the one-file form, or nothing when they are right.
std::optional<std::string> convertArgumentsError(const std::vector<std::string>& arguments);

// The synopsis of every form of the command line, first of the help and after a usage error.
std::string commandLineUsage();

// The text `pixalon --help` prints.
std::string commandLineHelp();

}  // namespace pix
