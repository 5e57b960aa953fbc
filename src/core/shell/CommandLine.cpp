/*
 * Sorts the program's arguments into one CommandLineForm: help, version, one of the batch commands
 * found by their own predicates, or opening the window with at most one file. Anything else
 * becomes Usage, with a message naming the problem. It also builds the version text from the
 * PIXALON_VERSION_* numbers.
 */
#include "shell/CommandLine.h"

#include <algorithm>
#include <cctype>

#include "editor/Editor.h"
#include "ani/MakeAniCommand.h"
#include "fileio/ConvertCommand.h"
#include "formats/CursorTheme.h"
#include "fileio/InfoCommand.h"

namespace pix {
namespace {

// A Usage result carries no path, only the message.
CommandLine usage(std::string problem) { return {CommandLineForm::Usage, {}, std::move(problem)}; }

bool isOpenWord(std::string word) {
    // The unsigned char parameter keeps std::tolower defined for bytes above 127.
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    return word == "/open";
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return {};
    const std::string& first = arguments.front();
    if (first == "--help" || first == "-h") return {CommandLineForm::Help, {}, {}};
    if (first == "--version") return {CommandLineForm::Version, {}, {}};
    if (isConvertCommand(arguments)) return {CommandLineForm::Convert, {}, {}};
    if (isInfoCommand(arguments)) return {CommandLineForm::Info, {}, {}};
    if (isMakeAniCommand(arguments)) return {CommandLineForm::MakeAni, {}, {}};
    if (isMakeCursorThemeCommand(arguments)) return {CommandLineForm::MakeCursorTheme, {}, {}};

    // "--" makes the next argument the file even when it starts with '-'. For example, "-- -x.ico"
    // opens "-x.ico", and a third argument is refused.
    if (first == "--") {
        if (arguments.size() > 2) return usage("pixalon: one file at most, not also '" + arguments[2] + "'");
        return {CommandLineForm::Window, arguments.size() == 2 ? arguments[1] : std::string(), {}};
    }
    // A lone "-" is not taken as an option and goes on as a file argument.
    if (first.size() > 1 && first[0] == '-') return usage("pixalon: unknown option '" + first + "'");
    // "/open" takes the next argument whatever it looks like; a plain file stands alone.
    const std::size_t fileArguments = isOpenWord(first) ? 2 : 1;
    // For example, "/OPEN a.ico b.ico" gives fileArguments 2 and size 3, so the message names
    // "b.ico".
    if (arguments.size() > fileArguments)
        return usage("pixalon: one file at most, not also '" + arguments[fileArguments] + "'");
    return {CommandLineForm::Window, commandLinePath(arguments), {}};
}

std::string versionNumber() {
    return std::to_string(PIXALON_VERSION_MAJOR) + "." + std::to_string(PIXALON_VERSION_MINOR) + "." +
           std::to_string(PIXALON_VERSION_PATCH);
}

std::string versionText() { return "pixalon " + versionNumber() + "\n"; }

}  // namespace pix
