#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace pix {

struct ConvertPorts;

// pixalon --make-cursor-theme DIR --name NAME [--comment TEXT] [--inherits THEME|none]
//     [--windows [--png-from SIDE]] NAME=FILE... link:NAME=TARGET...
bool isMakeCursorThemeCommand(const std::vector<std::string>& arguments);
// Exit status 0 when written, 1 when a FILE cannot be read or DIR cannot be written (DIR
// left as it was when a FILE fails), 2 for wrong arguments. A name the table does not know
// is written as given, with a note on `errors`. The thumbnail and the Windows scheme's PNG
// images go through `ports.encoder`.
int runMakeCursorThemeCommand(const std::vector<std::string>& arguments, const ConvertPorts& ports,
                              std::ostream& errors);

}  // namespace pix
