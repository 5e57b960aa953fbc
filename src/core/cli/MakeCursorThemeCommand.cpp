#include "cli/MakeCursorThemeCommand.h"

#include <optional>
#include <ostream>
#include <set>

#include "cli/ConvertCommand.h"
#include "formats/pointer/CursorTheme.h"

namespace pix {
namespace {

std::optional<std::string> parseThemeArguments(const std::vector<std::string>& arguments, CursorThemeRequest& request) {
    if (arguments.size() < 2) return "--make-cursor-theme needs a folder";
    request.dir = arguments[1];
    std::set<std::string> roles;
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--name" || argument == "--inherits") {
            if (i + 1 >= arguments.size()) return argument + " needs a value";
            const std::string& value = arguments[++i];
            if (!isOneLineThemeText(value)) return argument + " must be one line of text";
            (argument == "--name" ? request.name : request.inherits) = value;
            continue;
        }
        const auto equals = argument.find('=');
        if (argument.starts_with("-") || equals == std::string::npos)
            return "expected ROLE=FILE, not \"" + argument + "\"";
        const std::string role = argument.substr(0, equals);
        if (!findCursorRole(role)) return "unknown cursor role \"" + role + "\"";
        if (!roles.insert(role).second) return "the role " + role + " is given twice";
        request.roleFiles.emplace_back(role, argument.substr(equals + 1));
    }
    if (request.name.empty()) return "--make-cursor-theme needs --name NAME";
    if (request.roleFiles.empty()) return "--make-cursor-theme needs at least one ROLE=FILE";
    if (request.inherits == "none") request.inherits.clear();
    return std::nullopt;
}

}  // namespace

bool isMakeCursorThemeCommand(const std::vector<std::string>& arguments) {
    return !arguments.empty() && arguments.front() == "--make-cursor-theme";
}

int runMakeCursorThemeCommand(const std::vector<std::string>& arguments, const PictureDecoder& decoder,
                              std::ostream& errors) {
    CursorThemeRequest request;
    if (const auto usage = parseThemeArguments(arguments, request)) {
        errors << "pixalon: " << *usage << " (see pixalon --help)\n";
        return kConvertUsage;
    }
    std::string error;
    if (!makeCursorTheme(request, decoder, error)) {
        errors << "pixalon: " << error << '\n';
        return kConvertFailed;
    }
    return kConvertOk;
}

}  // namespace pix
