#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "io/Bytes.h"
#include "formats/pointer/CursorConversion.h"

namespace pix {

class PictureDecoder;
class PictureEncoder;

// pixalon --convert IN OUT [--format xcursor|cur|ani] [--png-from SIDE]: converts between cursors, animated
// cursors and X cursor files, IN's kind told by its bytes, OUT's by --format or else by its
// extension (.cur, .ani). It takes the one-file form when --format is given without
// --out-dir, when OUT ends in .ani, or when IN is an animated cursor or an X cursor file.
bool isPointerConvert(const std::vector<std::string>& arguments);

// The format a pointer file is written in: `formatName` (xcursor, cur or ani) when given,
// else OUT's extension (.cur, .ani). Nothing, with why in `error`, when neither says.
std::optional<PointerFormat> pointerOutputFormat(const std::optional<std::string>& formatName, const std::string& output,
                                                 std::string& error);

// The file of `frames` in `format`: an X cursor gets every size in every frame, a .cur the
// first frame; in a .cur or .ani the images `png` says are stored as PNG.
std::optional<Bytes> pointerFileBytes(CursorFrames& frames, PointerFormat format, std::string& error,
                                      const PngStorage& png = {});

// --png-from SIDE: the side from which a .cur or .ani stores its images as PNG. Nothing, with
// why in `error`, for a value that is no side.
std::optional<int> pngFromSide(const std::string& value, std::string& error);

// Runs it with the exit codes of --convert; every failure prints one line to `errors` and
// leaves OUT untouched.
int runPointerConvert(const std::vector<std::string>& arguments, const PictureDecoder& decoder,
                      const PictureEncoder* encoder, std::ostream& errors);

}  // namespace pix
