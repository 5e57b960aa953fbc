#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "io/DecodeBudget.h"
#include "ports/DrawingRenderer.h"
#include "ports/PictureDecoder.h"
#include "ports/PictureEncoder.h"

namespace pix {

// pixalon --convert IN OUT [--depth 1|4|8|24|32] [--hotspot X,Y] [--size WxH] [--fit fill|aspect]
//                         [--sizes N,N...] [--image N]:
// converts without a window. An icon or cursor IN keeps every image in an .ico or .cur OUT;
// program files give their icon as extraction takes it; a picture up to 256 pixels a side
// converts at its own size, a larger one is fitted to --size as the import window fits a
// whole picture; --sizes makes one image per size (from an SVG drawing, each rendered from
// the vector). OUT is written in the format its extension names: .ico, .cur (with the hot
// spot, by default IN's own when IN is a cursor, else (0,0)), .bmp at 24 bits, .png (image
// --image of an icon, the first by default). An OUT that is a symbolic link has the file it
// points to replaced.

inline constexpr int kConvertOk = 0;
inline constexpr int kConvertFailed = 1;  // IN unreadable or unsuitable, OUT not written
inline constexpr int kConvertUsage = 2;   // the arguments are wrong

// What a conversion needs of the platform. Without an encoder, PNG images and .png
// output fail; without a renderer, SVG drawings are not known.
struct ConvertPorts {
    const PictureDecoder& decoder;
    const PictureEncoder* encoder = nullptr;
    const DrawingRenderer* drawings = nullptr;
};

// True when the arguments (program name excluded) start with "--convert".
bool isConvertCommand(const std::vector<std::string>& arguments);

// Runs the conversion, in the one-file or the batch form (cli/BatchConvert.h); every
// failure prints one line to `errors` and leaves OUT untouched.
int runConvertCommand(const std::vector<std::string>& arguments, const ConvertPorts& ports, std::ostream& errors);

// The one-file form only: "--convert IN OUT [OPTION VALUE]...". With a budget, the
// decoded picture holds its bytes from it until the picture is fitted and dropped.
int runSingleConvert(const std::vector<std::string>& arguments, const ConvertPorts& ports, std::ostream& errors,
                     DecodeBudget* budget = nullptr);

// What is wrong with arguments of the one-file form, or nothing when they are right.
std::optional<std::string> convertArgumentsError(const std::vector<std::string>& arguments);

// The synopsis of every form of the command line, first of the help and after a usage error.
std::string commandLineUsage();

// The text `pixalon --help` prints.
std::string commandLineHelp();

}  // namespace pix
