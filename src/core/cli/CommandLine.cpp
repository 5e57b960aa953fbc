/*
 * Decides from the argument list, before any display is needed, which form the program runs.
 * `parseCommandLine` handles help and version first. It then asks each command's own predicate in
 * a fixed order, and treats whatever is left as the window, with at most one file. Errors become a
 * Usage form that carries one problem line. `optionValuesApart` rewrites "--option=value" as two
 * arguments for the forms that read option pairs. `commandLinePath` extracts the window's file,
 * and `versionText` formats the version line.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <cctype>

#include "cli/MakeAniCommand.h"
#include "cli/AppIconsCommand.h"
#include "cli/ConvertCommand.h"
#include "cli/MakeCursorCommand.h"
#include "cli/MakeCursorThemeCommand.h"
#include "cli/ThemePreviewCommand.h"
#include "cli/InfoCommand.h"
#include "cli/ThumbnailCommand.h"
#include "settings/ProgramVersion.h"

namespace pix {
namespace {

// A Usage form has no path; its only payload is the problem line printed before the usage.
CommandLine usage(std::string problem) { return {CommandLineForm::Usage, {}, std::move(problem)}; }

// Takes the word by value so it can lower-case the copy, so "/OPEN" and "/Open" both count as
// "/open".
bool isOpenWord(std::string word) {
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    return word == "/open";
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    // No arguments gives the default CommandLine: the window with an empty path, so no file is
    // opened.
    if (arguments.empty()) return {};
    const std::string& first = arguments.front();
    if (first == "--help" || first == "-h") return {CommandLineForm::Help, {}, {}};
    if (first == "--version") return {CommandLineForm::Version, {}, {}};
    // The predicates are tried in this order, and the first that matches wins.
    if (isConvertCommand(arguments)) return {CommandLineForm::Convert, {}, {}};
    if (isInfoCommand(arguments)) return {CommandLineForm::Info, {}, {}};
    if (isAppIconsCommand(arguments)) return {CommandLineForm::AppIcons, {}, {}};
    if (isMakeAniCommand(arguments)) return {CommandLineForm::MakeAni, {}, {}};
    if (isMakeCursorThemeCommand(arguments)) return {CommandLineForm::MakeCursorTheme, {}, {}};
    if (isMakeCursorCommand(arguments)) return {CommandLineForm::MakeCursor, {}, {}};
    if (isThemePreviewCommand(arguments)) return {CommandLineForm::ThemePreview, {}, {}};
    if (isThumbnailCommand(arguments)) return {CommandLineForm::Thumbnail, {}, {}};

    // After "--" the next argument is the file even if it starts with "-". For example, {"--",
    // "-a.ico"} opens "-a.ico", {"--"} alone opens the window empty, and {"--", "a", "b"} is a
    // usage error naming "b".
    if (first == "--") {
        if (arguments.size() > 2) return usage("pixalon: one file at most, not also '" + arguments[2] + "'");
        return {CommandLineForm::Window, arguments.size() == 2 ? arguments[1] : std::string(), {}};
    }
    // A lone "-" is only one character long, so it is not taken as an option and goes through as a
    // file name.
    if (first.size() > 1 && first[0] == '-') return usage("pixalon: unknown option '" + first + "'");
    // "/open" takes the next argument whatever it looks like; a plain file stands alone.
    const std::size_t fileArguments = isOpenWord(first) ? 2 : 1;
    if (arguments.size() > fileArguments)
        return usage("pixalon: one file at most, not also '" + arguments[fileArguments] + "'");
    return {CommandLineForm::Window, commandLinePath(arguments), {}};
}

// Only these four forms are split. Every other list, the window's files included, comes back
// unchanged. The first argument, the command flag itself, is always copied as it is.
std::vector<std::string> optionValuesApart(const std::vector<std::string>& arguments) {
    if (arguments.empty() || !(isConvertCommand(arguments) || isInfoCommand(arguments) ||
                               isMakeAniCommand(arguments) || isMakeCursorThemeCommand(arguments)))
        return arguments;
    std::vector<std::string> apart{arguments.front()};
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const std::size_t equals = argument.find('=');
        // Because `equals > 2`, at least one name character must follow "--", so "--=x" stays
        // whole. Only the first "=" splits: "--comment=a=b" gives "--comment" and "a=b". Arguments
        // without a leading "--", such as a theme's "NAME=FILE", are never split.
        if (argument.starts_with("--") && equals != std::string::npos && equals > 2) {
            apart.push_back(argument.substr(0, equals));
            apart.push_back(argument.substr(equals + 1));
        } else {
            apart.push_back(argument);
        }
    }
    return apart;
}

// Returns the path only; it does not check how many arguments follow.
std::string commandLinePath(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return {};
    std::string first = arguments[0];
    std::transform(first.begin(), first.end(), first.begin(), [](unsigned char c) { return std::tolower(c); });
    // "/open" with nothing after it gives an empty path.
    if (first == "/open") return arguments.size() > 1 ? arguments[1] : std::string();
    // A launcher may pass "/open PATH" as one argument.
    if (first.rfind("/open ", 0) == 0) return arguments[0].substr(6);
    return arguments[0];
}

// The version number comes from the settings module, and the line ends with "\n".
std::string versionText() { return "pixalon " + versionNumber() + "\n"; }

}  // namespace pix
