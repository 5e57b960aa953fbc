/*
 * Registers the program with the desktop for icon and cursor MIME types. It builds a desktop entry
 * whose Exec line quotes the executable, and it rewrites mimeapps.list so each associated type
 * defaults to that entry while other lines stay. userDesktopFolders picks the paths from the
 * environment. associateIconFiles creates the folders, writes the entry, then reads, merges and
 * writes mimeapps.list.
 */
#include "shell/FileAssociation.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "fileio/SafeFileWrite.h"
#include "shell/IniText.h"

namespace pix {
namespace {

constexpr std::string_view kDefaultsSection = "[Default Applications]";

std::string environmentOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    // A value is used only if it starts with '/'; an empty or relative value gives the fallback.
    return value && *value == '/' ? std::string(value) : fallback;
}

// The string escapes every value of a desktop entry goes through.
std::string escapeStringValue(std::string_view text) {
    // Each character is escaped once, so a backslash that is already there becomes two and is not
    // processed again: a\b becomes a\\b.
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

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // A carriage return at the end is dropped along with the blanks, so lines from CRLF files
    // compare equal.
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool isSectionLine(std::string_view line) { return trimmed(line).starts_with('['); }

std::string_view keyOf(std::string_view line) {
    const auto equals = line.find('=');
    return equals == std::string_view::npos ? std::string_view{} : trimmed(line.substr(0, equals));
}

// For example, "image/x-icon" gives "image/x-icon=pixalon.desktop;".
std::string defaultLine(const std::string& type) { return type + "=" + kDesktopEntryName + ";"; }

}  // namespace

DesktopFolders userDesktopFolders() {
    const std::string home = environmentOr("HOME", "/");
    const std::string data = environmentOr("XDG_DATA_HOME", home + "/.local/share");
    const std::string config = environmentOr("XDG_CONFIG_HOME", home + "/.config");
    return {data + "/applications", config + "/mimeapps.list"};
}

const std::vector<std::string>& associatedMimeTypes() {
    static const std::vector<std::string> types = {"image/vnd.microsoft.icon", "image/x-icon",
                                                   "image/x-win-bitmap"};
    return types;
}

std::string quoteExecArgument(const std::string& argument) {
    static constexpr std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string percentSafe;
    // '%' begins an Exec field code, so a literal one is doubled: "50%.exe" becomes "50%%.exe".
    for (const char c : argument) percentSafe += c == '%' ? std::string("%%") : std::string(1, c);
    // An argument with no reserved character goes unquoted. An empty argument is always quoted as
    // "" so it still counts as one argument.
    if (!percentSafe.empty() && percentSafe.find_first_of(reserved) == std::string::npos)
        return escapeStringValue(percentSafe);
    std::string quoted = "\"";
    for (const char c : percentSafe) {
        // There are two layers of escaping. Inside the quotes, these four characters get a
        // backslash, and escapeStringValue then doubles every backslash. For example, a"b becomes
        // "a\"b" and then "a\\"b".
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return escapeStringValue(quoted);
}

std::string desktopEntryText(const std::string& executable, const std::string& iconPath) {
    std::string mimeTypes;
    for (const auto& type : associatedMimeTypes()) mimeTypes += type + ";";
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.5\n"
           "Name=Pixalon\n"
           "GenericName=Icon Editor\n"
           "Comment=Paint Windows icons and cursors\n"
           "Exec=" + quoteExecArgument(executable) + " /open %f\n"
           "Icon=" + escapeStringValue(iconPath.empty() ? "pixalon" : iconPath) + "\n"
           "Terminal=false\n"
           "Categories=Graphics;2DGraphics;RasterGraphics;\n"
           "MimeType=" + mimeTypes + "\n";
}

std::string mimeappsWithDefaults(const std::string& original) {
    std::vector<std::string> lines;
    for (const auto line : splitIniLines(original)) lines.emplace_back(line);

    // This records which types had an existing line rewritten; the rest are added later as
    // missing.
    std::vector<bool> written(associatedMimeTypes().size(), false);
    // If no section header follows [Default Applications], the section runs to the end of the
    // file.
    std::size_t sectionEnd = lines.size();
    bool inDefaults = false;
    bool sawDefaults = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (isSectionLine(lines[i])) {
            if (inDefaults) sectionEnd = i;
            // The header must match exactly after trimming, case included.
            inDefaults = trimmed(lines[i]) == kDefaultsSection;
            sawDefaults = sawDefaults || inDefaults;
            continue;
        }
        if (!inDefaults) continue;
        for (std::size_t t = 0; t < associatedMimeTypes().size(); ++t) {
            // keyOf trims the key before comparing. Every line in the section with the type's key
            // is rewritten, so duplicate keys all end up alike.
            if (keyOf(lines[i]) != associatedMimeTypes()[t]) continue;
            lines[i] = defaultLine(associatedMimeTypes()[t]);
            written[t] = true;
        }
    }

    std::vector<std::string> missing;
    for (std::size_t t = 0; t < written.size(); ++t)
        if (!written[t]) missing.push_back(defaultLine(associatedMimeTypes()[t]));
    if (!sawDefaults) {
        // A blank line is added before the new section unless the file already ends in one.
        if (!lines.empty() && !trimmed(lines.back()).empty()) lines.emplace_back();
        lines.emplace_back(kDefaultsSection);
        lines.insert(lines.end(), missing.begin(), missing.end());
    } else {
        // New defaults go after the section's last entry, before any blank lines.
        std::size_t at = sectionEnd;
        while (at > 0 && trimmed(lines[at - 1]).empty()) --at;
        // For example, take the lines "[Default Applications]", "a=b", "", "[Added Associations]".
        // sectionEnd is 3, at steps back to 2, and the missing lines go in before the blank line.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), missing.begin(), missing.end());
    }

    std::string text;
    // Every line ends in "\n", the last one included.
    for (const auto& line : lines) text += line + "\n";
    return text;
}

bool associateIconFiles(const DesktopFolders& folders, const std::string& executable,
                        const std::string& iconPath) {
    // Errors in creating the folders are ignored; the writes that follow then fail and report it
    // through their results.
    std::error_code ignored;
    std::filesystem::create_directories(folders.applications, ignored);
    std::filesystem::create_directories(std::filesystem::path(folders.mimeappsList).parent_path(), ignored);

    const std::string entry = desktopEntryText(executable, iconPath);
    std::string error;
    const bool entryWritten = writeFileSafely(folders.applications + "/" + kDesktopEntryName,
                                              Bytes(entry.begin(), entry.end()), error);
    // A missing or unreadable mimeapps.list counts as empty, which gives a file holding only the
    // defaults section.
    const std::string defaults = mimeappsWithDefaults(readWholeFile(folders.mimeappsList).value_or(""));
    // This runs even if the entry write failed. The message in error is not used; only the two
    // results decide the return value.
    const bool defaultsWritten = writeFileSafely(folders.mimeappsList, Bytes(defaults.begin(), defaults.end()), error);
    return entryWritten && defaultsWritten;
}

}  // namespace pix
