#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace pix {

class PictureDecoder;

// pixalon --convert IN OUT [--format xcursor|cur|ani]: converts between cursors, animated
// cursors and X cursor files, IN's kind told by its bytes, OUT's by --format or else by its
// extension (.cur, .ani). It takes the one-file form when --format is given without
// --out-dir, when OUT ends in .ani, or when IN is an animated cursor or an X cursor file.
bool isPointerConvert(const std::vector<std::string>& arguments);

// Runs it with the exit codes of --convert; every failure prints one line to `errors` and
// leaves OUT untouched.
int runPointerConvert(const std::vector<std::string>& arguments, const PictureDecoder& decoder, std::ostream& errors);

}  // namespace pix
