/*
 * Parses the --make-cursor-theme arguments into a CursorThemeRequest, prints a note for each name
 * the cursor-name table does not know, and passes the request with the decoder and encoder to
 * makeCursorTheme. parseThemeArguments stops at the first problem and returns its text, which
 * becomes a kConvertUsage exit. A failure inside makeCursorTheme gives kConvertFailed.
 */
#include "cli/MakeCursorThemeCommand.h"

#include <cstring>
#include <optional>
#include <ostream>
#include <set>

#include "cli/ConvertCommand.h"
#include "cli/PointerConvert.h"
#include "formats/pointer/CursorNames.h"
#include "formats/pointer/CursorTheme.h"
#include "formats/pointer/WindowsCursorScheme.h"

namespace pix {
namespace {

constexpr const char* kLinkPrefix = "link:";

// Returns nothing on success, or the text of the first problem. `names` is shared by NAME=FILE and
// link entries, so the same name can be neither given twice nor be both a file and a link.
std::optional<std::string> parseThemeArguments(const std::vector<std::string>& arguments, CursorThemeRequest& request) {
    if (arguments.size() < 2) return "--make-cursor-theme needs a folder";
    request.dir = arguments[1];
    std::set<std::string> names;
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--windows") {
            request.windows = true;
            continue;
        }
        if (argument == "--png-from") {
            std::string error;
            // A missing value leaves `error` empty, which is how the next line tells "no value"
            // apart from a value pngFromSide rejected.
            const auto side = i + 1 < arguments.size() ? pngFromSide(arguments[++i], error) : std::nullopt;
            if (!side) return error.empty() ? "--png-from needs a value" : error;
            request.pngFrom = *side;
            continue;
        }
        if (argument == "--name" || argument == "--inherits" || argument == "--comment") {
            if (i + 1 >= arguments.size()) return argument + " needs a value";
            const std::string& value = arguments[++i];
            if (!isOneLineThemeText(value)) return argument + " must be one line of text";
            (argument == "--name" ? request.name : argument == "--comment" ? request.comment : request.inherits) = value;
            continue;
        }
        const bool link = argument.starts_with(kLinkPrefix);
        // The link: prefix is stripped before splitting at the first '=', so "link:a=b" gives name
        // a and target b, and a FILE value may itself contain '='.
        const std::string pair = link ? argument.substr(std::strlen(kLinkPrefix)) : argument;
        const auto equals = pair.find('=');
        // The dash test uses the whole argument, so an unknown option such as --foo is reported
        // here as a malformed pair.
        if (argument.starts_with("-") || equals == std::string::npos)
            return "expected NAME=FILE or link:NAME=TARGET, not \"" + argument + "\"";
        const std::string name = pair.substr(0, equals);
        const std::string value = pair.substr(equals + 1);
        if (!isCursorFileName(name)) return "\"" + name + "\" cannot name a cursor";
        if (!names.insert(name).second) return "the name " + name + " is given twice";
        // A link target must also be a valid cursor name, since it names another cursor in the
        // theme.
        if (link && !isCursorFileName(value)) return "\"" + value + "\" cannot name a cursor";
        if (link)
            request.links.push_back({name, value});
        else
            request.roleFiles.emplace_back(name, value);
    }
    if (request.name.empty()) return "--make-cursor-theme needs --name NAME";
    if (request.roleFiles.empty()) return "--make-cursor-theme needs at least one NAME=FILE";
    // The word "none" means no inherited theme, which is stored as an empty value.
    if (request.inherits == "none") request.inherits.clear();
    return std::nullopt;
}

}  // namespace

bool isMakeCursorThemeCommand(const std::vector<std::string>& arguments) {
    return !arguments.empty() && arguments.front() == "--make-cursor-theme";
}

int runMakeCursorThemeCommand(const std::vector<std::string>& arguments, const ConvertPorts& ports,
                              std::ostream& errors) {
    CursorThemeRequest request;
    if (const auto usage = parseThemeArguments(arguments, request)) {
        errors << "pixalon: " << *usage << " (see pixalon --help)\n";
        return kConvertUsage;
    }
    // Windows' own names (pin, person) are known too.
    for (const auto& [name, file] : request.roleFiles)
        if (!roleOfCursorName(name) && !isWindowsSourceName(name)) errors << "pixalon: note: " << name << " is not a name the table knows; written as given\n";
    for (const CursorLink& link : request.links)
        if (!roleOfCursorName(link.name))
            errors << "pixalon: note: " << link.name << " is not a name the table knows; written as given\n";
    std::string error;
    if (!makeCursorTheme(request, ports.decoder, ports.encoder, error)) {
        errors << "pixalon: " << error << '\n';
        return kConvertFailed;
    }
    return kConvertOk;
}

}  // namespace pix
