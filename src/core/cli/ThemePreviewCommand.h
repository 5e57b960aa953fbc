#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace pix {

class PictureEncoder;

// pixalon --theme-preview THEMEDIR OUT.png [--size N]: the sheet of themePreview as a PNG.
// Exit status as --convert's: 0 written, 1 no pointer found or OUT not written, 2 wrong
// arguments.
bool isThemePreviewCommand(const std::vector<std::string>& arguments);
int runThemePreviewCommand(const std::vector<std::string>& arguments, const PictureEncoder& encoder,
                           std::ostream& errors);

}  // namespace pix
