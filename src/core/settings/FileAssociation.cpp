/*
 * Makes the program the desktop's default for icon and cursor files, and undoes that, by writing a
 * desktop entry into the user's applications folder and editing the [Default Applications] section
 * of mimeapps.list. Edits work line by line, so the user's other sections, comments and spacing
 * survive, and every write goes through writeFileSafely. The entry ends with kAssociationMark.
 * iconFilesAssociated requires that mark and also that the program is first in every associated
 * type's list.
 */
#include "settings/FileAssociation.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "io/SafeFileWrite.h"
#include "settings/IniText.h"

namespace pix {
namespace {

constexpr std::string_view kDefaultsSection = "[Default Applications]";
// Only the Associate command writes this key, so an entry carrying it may be removed.
constexpr std::string_view kAssociationMark = "X-Pixalon-Association=true";

// Only an absolute value counts; an unset, empty or relative variable gives the fallback.
std::string environmentOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value == '/' ? std::string(value) : fallback;
}

// The string escapes every value of a desktop entry goes through.
std::string escapeStringValue(std::string_view text) {
    // Backslash, newline, tab and carriage return become two-character escapes; every other byte
    // is kept as it is.
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '\n': escaped += "\\n"; break;
        case '\t': escaped += "\\t"; break;
        case '\r': escaped += "\\r"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// A carriage return is stripped only at the end, so CRLF lines compare equal. A line of only "\r"
// gives last = npos, and npos - 0 + 1 wraps to 0, so the result is empty.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Blanks before the '[' are allowed.
bool isSectionLine(std::string_view line) { return trimmed(line).starts_with('['); }

std::string_view keyOf(std::string_view line) {
    const auto equals = line.find('=');
    // A line without '=' gets an empty key, which matches no MIME type.
    return equals == std::string_view::npos ? std::string_view{} : trimmed(line.substr(0, equals));
}

bool isAssociatedType(std::string_view key) {
    for (const auto& type : associatedMimeTypes())
        if (key == type) return true;
    return false;
}

// A default line split after its "=" and the blanks that follow, so that it can be
// rewritten keeping the user's spacing.
struct DefaultLine {
    std::string prefix;
    std::string list;
};

DefaultLine splitDefault(std::string_view line) {
    // Callers pass only lines whose key matched, so an '=' is present. For "image/x-icon =
    // a.desktop;" this gives prefix "image/x-icon = " and list "a.desktop;".
    auto at = line.find('=') + 1;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    return {std::string(line.substr(0, at)), std::string(line.substr(at))};
}

// A default list without the program's entry, the others and their separators as they were.
std::string withoutProgramEntry(std::string_view list) {
    std::string kept;
    bool first = true;
    // Items are compared trimmed but kept as written. With P as the program's entry, "a;P;b;"
    // yields items a, P, b and "" and becomes "a;b;", keeping the trailing separator.
    while (true) {
        const auto end = list.find(';');
        const std::string_view item = list.substr(0, end);
        if (trimmed(item) != kDesktopEntryName) {
            if (!first) kept += ';';
            kept += item;
            first = false;
        }
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
    return kept;
}

// A list of only separators and blanks counts as empty.
bool listIsEmpty(std::string_view list) { return list.find_first_not_of("; \t") == std::string_view::npos; }

std::string defaultLine(const std::string& type) { return type + "=" + kDesktopEntryName + ";"; }

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (const auto line : splitIniLines(text)) lines.emplace_back(line);
    return lines;
}

std::string textOf(const std::vector<std::string>& lines) {
    std::string text;
    // Every line gets a newline, so the text is empty only when there are no lines at all.
    for (const auto& line : lines) text += line + "\n";
    return text;
}

std::string entryPath(const DesktopFolders& folders) { return folders.applications + "/" + kDesktopEntryName; }

bool writeText(const std::string& path, const std::string& text) {
    std::string error;
    // The error text is dropped; only success is reported.
    return writeFileSafely(path, Bytes(text.begin(), text.end()), error);
}

}  // namespace

DesktopFolders userDesktopFolders() {
    const std::string home = environmentOr("HOME", "/");
    const std::string data = environmentOr("XDG_DATA_HOME", home + "/.local/share");
    const std::string config = environmentOr("XDG_CONFIG_HOME", home + "/.config");
    return {data + "/applications", config + "/mimeapps.list"};
}

std::string quoteExecArgument(const std::string& argument) {
    // A '%' is doubled so it is not read as a field code.
    static constexpr std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string percentSafe;
    for (const char c : argument) percentSafe += c == '%' ? std::string("%%") : std::string(1, c);
    // An argument with no reserved character stays bare. An empty argument always takes the quoted
    // path and becomes "\"\"".
    if (!percentSafe.empty() && percentSafe.find_first_of(reserved) == std::string::npos)
        return escapeStringValue(percentSafe);
    std::string quoted = "\"";
    for (const char c : percentSafe) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    // The string escapes apply on top of the quoting, so the argument a\b becomes "a\\b" inside
    // quotes, then "a\\\\b" in the file.
    return escapeStringValue(quoted);
}

std::string desktopEntryText(const std::string& executable, const std::string& iconPath) {
    std::string mimeTypes;
    for (const auto& type : openedMimeTypes()) mimeTypes += type + ";";
    // TryExec gets the path with string escapes only. An empty icon path falls back to the icon
    // name "pixalon".
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.0\n"
           "Name=Pixalon\n"
           "GenericName=Icon Editor\n"
           "Comment=Paint Windows icons and cursors\n"
           "TryExec=" + escapeStringValue(executable) + "\n"
           "Exec=" + quoteExecArgument(executable) + " /open %f\n"
           "Icon=" + escapeStringValue(iconPath.empty() ? "pixalon" : iconPath) + "\n"
           "Terminal=false\n"
           "Categories=Graphics;2DGraphics;RasterGraphics;\n"
           "Keywords=icon;cursor;ico;cur;ani;pixel;\n"
           "MimeType=" + mimeTypes + "\n";
}

std::string associationEntryText(const std::string& executable, const std::string& iconPath) {
    return desktopEntryText(executable, iconPath) + std::string(kAssociationMark) + "\n";
}

std::string mimeappsWithDefaults(const std::string& original) {
    std::vector<std::string> lines = linesOf(original);

    std::vector<bool> written(associatedMimeTypes().size(), false);
    // sectionEnd becomes the index of the header that ends a defaults section; it stays at the end
    // of the file when that section runs to the end.
    std::size_t sectionEnd = lines.size();
    bool inDefaults = false;
    bool sawDefaults = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (isSectionLine(lines[i])) {
            if (inDefaults) sectionEnd = i;
            inDefaults = trimmed(lines[i]) == kDefaultsSection;
            sawDefaults = sawDefaults || inDefaults;
            continue;
        }
        if (!inDefaults) continue;
        for (std::size_t t = 0; t < associatedMimeTypes().size(); ++t) {
            if (keyOf(lines[i]) != associatedMimeTypes()[t]) continue;
            const DefaultLine line = splitDefault(lines[i]);
            // "image/x-icon=a;P;" becomes "image/x-icon=P;a;": the program goes first and its
            // other occurrences are dropped. The prefix keeps the user's spacing.
            lines[i] = line.prefix + kDesktopEntryName + ";" + withoutProgramEntry(line.list);
            written[t] = true;
        }
    }

    std::vector<std::string> missing;
    for (std::size_t t = 0; t < written.size(); ++t)
        if (!written[t]) missing.push_back(defaultLine(associatedMimeTypes()[t]));
    if (!sawDefaults) {
        // A new section is set off by a blank line, unless the file is empty or already ends in a
        // blank line.
        if (!lines.empty() && !trimmed(lines.back()).empty()) lines.emplace_back();
        lines.emplace_back(kDefaultsSection);
        lines.insert(lines.end(), missing.begin(), missing.end());
    } else {
        // New defaults go after the section's last entry, before any blank lines.
        std::size_t at = sectionEnd;
        while (at > 0 && trimmed(lines[at - 1]).empty()) --at;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), missing.begin(), missing.end());
    }
    return textOf(lines);
}

// Lines that never named the program pass through unchanged. A defaults section with no
// header-only cases is unaffected unless this removal changed it.
std::string mimeappsWithoutDefaults(const std::string& original) {
    const std::vector<std::string> lines = linesOf(original);
    std::vector<std::string> kept;
    bool removedSection = false;
    std::size_t header = 0;           // where the current defaults section's header went in `kept`
    bool inDefaults = false;
    bool sectionChanged = false;
    bool sectionHasEntries = false;
    // A defaults section the removal left without lines goes with its header.
    const auto closeSection = [&] {
        if (inDefaults && sectionChanged && !sectionHasEntries) {
            kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(header), kept.end());
            removedSection = true;
        }
    };
    for (const auto& line : lines) {
        if (isSectionLine(line)) {
            closeSection();
            inDefaults = trimmed(line) == kDefaultsSection;
            header = kept.size();
            sectionChanged = false;
            sectionHasEntries = false;
            kept.push_back(line);
            continue;
        }
        // sectionChanged is set only here, so a defaults section that was already empty keeps its
        // header.
        if (inDefaults && isAssociatedType(keyOf(line))) {
            const DefaultLine split = splitDefault(line);
            const std::string list = withoutProgramEntry(split.list);
            if (list != split.list) {
                sectionChanged = true;
                // A line whose list held only the program is dropped entirely.
                if (listIsEmpty(list)) continue;
                kept.push_back(split.prefix + list);
                sectionHasEntries = true;
                continue;
            }
        }
        // Comments and any other non-blank lines count as entries, so a section still holding them
        // is kept.
        if (!trimmed(line).empty()) sectionHasEntries = true;
        kept.push_back(line);
    }
    closeSection();
    // Once a section was dropped, trailing blank lines are trimmed, since they separated it from
    // what came before.
    if (removedSection)
        while (!kept.empty() && trimmed(kept.back()).empty()) kept.pop_back();
    return textOf(kept);
}

bool associateIconFiles(const DesktopFolders& folders, const std::string& executable,
                        const std::string& iconPath) {
    // Folder creation errors are ignored; the writes then fail and report it. Both writes are
    // attempted even when the first fails, and a missing mimeapps.list is edited as empty text.
    std::error_code ignored;
    std::filesystem::create_directories(folders.applications, ignored);
    std::filesystem::create_directories(std::filesystem::path(folders.mimeappsList).parent_path(), ignored);

    const bool entryWritten = writeText(entryPath(folders), associationEntryText(executable, iconPath));
    const bool defaultsWritten =
        writeText(folders.mimeappsList, mimeappsWithDefaults(readWholeFile(folders.mimeappsList).value_or("")));
    return entryWritten && defaultsWritten;
}

bool iconFilesAssociated(const DesktopFolders& folders) {
    const auto entry = readWholeFile(entryPath(folders));
    if (!entry) return false;
    bool marked = false;
    // The mark may sit on any line of the entry.
    for (const auto line : splitIniLines(*entry)) marked = marked || trimmed(line) == kAssociationMark;
    if (!marked) return false;

    std::vector<bool> first(associatedMimeTypes().size(), false);
    bool inDefaults = false;
    const std::string defaults = readWholeFile(folders.mimeappsList).value_or("");
    for (const auto line : splitIniLines(defaults)) {
        if (isSectionLine(line)) {
            inDefaults = trimmed(line) == kDefaultsSection;
            continue;
        }
        if (!inDefaults) continue;
        // When a type appears on several lines, its last line decides. A type with no line, or a
        // missing mimeapps.list, leaves false and so gives false overall.
        for (std::size_t t = 0; t < associatedMimeTypes().size(); ++t) {
            if (keyOf(line) != associatedMimeTypes()[t]) continue;
            const std::string list = splitDefault(line).list;
            first[t] = trimmed(std::string_view(list).substr(0, list.find(';'))) == kDesktopEntryName;
        }
    }
    for (const bool isFirst : first)
        if (!isFirst) return false;
    return true;
}

bool removeIconFileAssociation(const DesktopFolders& folders) {
    std::error_code error;
    // remove returns false without an error when the file is already gone, so a missing entry
    // counts as removed.
    const bool entryRemoved = std::filesystem::remove(entryPath(folders), error) || !error;
    const auto defaults = readWholeFile(folders.mimeappsList);
    if (!defaults) return entryRemoved;
    const std::string rest = mimeappsWithoutDefaults(*defaults);
    // An unchanged list is not rewritten. A list left with no lines at all is deleted instead of
    // written.
    if (rest == *defaults) return entryRemoved;
    if (rest.empty()) return std::filesystem::remove(folders.mimeappsList, error) && entryRemoved;
    return writeText(folders.mimeappsList, rest) && entryRemoved;
}

}  // namespace pix
