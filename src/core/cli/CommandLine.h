#pragma once
#include <string>
#include <vector>

namespace pix {

// What a command line asks for, decided before anything needs a display.
enum class CommandLineForm { Window, Help, Version, Convert, Info, MakeAni, MakeCursorTheme, MakeCursor, ThemePreview,
                             Thumbnail, AppIcons, Usage };

struct CommandLine {
    CommandLineForm form = CommandLineForm::Window;
    std::string path;     // Window: the file to open, empty for none
    std::string problem;  // Usage: one line naming the argument at fault
};

// Exit status of a command line the program does not understand.
inline constexpr int kCommandLineUsage = 2;

// The arguments (program name excluded): "--help", "--version" and the command forms by
// their first argument; otherwise the window, with the file named as the only argument,
// after "/open" in any letter case, or after "--" (so a name may start with "-").
// Any other argument starting with "-", or a second file, is a usage error.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The arguments of a command form (--convert, --info, --make-ani, --make-cursor-theme) with
// every "--option=value" given as "--option" "value", the way each form reads them; the
// window's arguments are files and stay as they are.
std::vector<std::string> optionValuesApart(const std::vector<std::string>& arguments);

// The file to open from the command-line arguments (program name excluded): the first
// argument as given, or the one after "/open" in any letter case.
std::string commandLinePath(const std::vector<std::string>& arguments);

// "pixalon X.Y.Z" and a line break.
std::string versionText();

}  // namespace pix
