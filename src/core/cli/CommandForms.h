#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ConvertCommand.h"

namespace pix {

// The application object a form other than the window runs in: none for the texts (help,
// version, a usage error); none but the ports for a thumbnail, which file managers run for
// every new file, often without any display; a plain one otherwise (drawings draw their own
// text, so none needs a GUI application).
enum class CommandApplication { None, PortsOnly, Plain };
CommandApplication applicationFor(const CommandLine& commandLine);

// Help, version or a usage error: the text to `out` or `errors`, and the exit status.
int runTextForm(const CommandLine& commandLine, std::ostream& out, std::ostream& errors);

// --convert, --app-icons, --info, --make-ani, --make-cursor-theme, --make-cursor, --theme-preview or --thumbnail: what they print to `out`, their
// messages to `errors`, and the exit status. --make-ani's messages come from the language
// files in `applicationFolder`, the executable's.
int runCommandForm(const CommandLine& commandLine, const std::vector<std::string>& arguments,
                   const ConvertPorts& ports, const std::string& applicationFolder, std::ostream& out,
                   std::ostream& errors);

}  // namespace pix
