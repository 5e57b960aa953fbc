/*
 * Keeps settings in an INI file that is read and rewritten whole on each call. readSetting parses
 * the file and looks up one entry. writeSetting parses it, changes or adds one entry, formats
 * every section again, and writes through a temporary file that is renamed over the original. Only
 * the path is kept between calls, so each call sees the file as it is now. Comments and layout in
 * the file do not survive a write, because formatting emits only sections and entries.
 */
#include "shell/IniSettingsStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "shell/IniText.h"

namespace pix {
namespace {

struct Entry {
    std::string key;
    std::string value;
};

struct Section {
    std::string name;
    std::vector<Entry> entries;
};

using Document = std::vector<Section>;

Document parseDocument(const std::string& text) {
    Document document;
    for (const auto line : splitIniLines(text)) {
        IniLine parsed = parseIniLine(line);
        // Entries before the first section are not kept, so the next write drops them from the
        // file.
        if (parsed.kind == IniLine::Kind::Section)
            document.push_back({std::move(parsed.name), {}});
        else if (parsed.kind == IniLine::Kind::Entry && !document.empty())
            document.back().entries.push_back({std::move(parsed.name), std::move(parsed.value)});
    }
    return document;
}

Document loadDocument(const std::string& path) {
    const auto text = readWholeFile(path);
    // A missing or unreadable file gives an empty document, so a write then creates a file holding
    // only the new setting.
    return text ? parseDocument(*text) : Document{};
}

// The first matching key wins, with same-named sections searched in file order.
Entry* findEntry(Document& document, const std::string& section, const std::string& key) {
    for (Section& s : document) {
        if (!equalsIgnoringCase(s.name, section)) continue;
        for (Entry& e : s.entries)
            if (equalsIgnoringCase(e.key, key)) return &e;
    }
    return nullptr;
}

void setEntry(Document& document, const std::string& section, const std::string& key, const std::string& value) {
    if (Entry* existing = findEntry(document, section, key)) {
        existing->value = value;
        return;
    }
    // A key found nowhere goes into the first section with that name and keeps the section's
    // existing spelling. Only a brand-new section takes the caller's spelling.
    for (Section& s : document) {
        if (equalsIgnoringCase(s.name, section)) {
            s.entries.push_back({key, value});
            return;
        }
    }
    document.push_back({section, {{key, value}}});
}

// Values are written in quotes so blanks and quotes at their ends survive the reading rules.
std::string formatDocument(const Document& document) {
    std::string text = "; Pixalon settings\n";
    for (const Section& s : document) {
        text += "\n[" + s.name + "]\n";
        for (const Entry& e : s.entries) text += e.key + "=\"" + e.value + "\"\n";
    }
    return text;
}

std::string withoutLineBreaks(const std::string& text) {
    std::string result;
    // A value must fit on one line: "a\r\nb" is stored as "ab".
    for (char c : text)
        if (c != '\r' && c != '\n') result += c;
    return result;
}

// A name the file could not give back unchanged would corrupt the store.
bool storableName(const std::string& name, char forbidden) {
    // forbidden is ']' for sections and '=' for keys, because parseIniLine ends the name at them.
    // Blanks at either end would be trimmed, a leading '[' would read as a section, and a leading
    // ';' as a comment. For example, the key " size" is refused.
    return !name.empty() && name.find_first_of(std::string("\r\n") + forbidden) == std::string::npos &&
           name.front() != ' ' && name.front() != '\t' && name.back() != ' ' && name.back() != '\t' &&
           name.front() != '[' && name.front() != ';';
}

void writeFileAtomically(const std::filesystem::path& path, const std::string& text) {
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    // The temporary sits beside the target, as "Pixalon.ini.tmp" for example, so the rename stays
    // within one folder.
    temporary += ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out << text;
    out.close();
    // The rename happens only after a successful close, so a partial write never replaces the
    // file. The error_code overloads do not throw.
    if (out) std::filesystem::rename(temporary, path, error);
    // The temporary is removed when either the write or the rename fails.
    if (!out || error) std::filesystem::remove(temporary, error);
}

}  // namespace

std::string defaultSettingsPath() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    // An empty XDG_CONFIG_HOME counts as unset. With HOME unset as well, the folder becomes
    // "/.config".
    if (configHome && *configHome) {
        folder = configHome;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::string(home ? home : "") + "/.config";
    }
    return folder + "/Pixalon/Pixalon.ini";
}

IniSettingsStore::IniSettingsStore(std::string filePath) : filePath_(std::move(filePath)) {}

std::string IniSettingsStore::readSetting(const std::string& section, const std::string& key,
                                          const std::string& defaultValue) const {
    // Any std::exception from reading or parsing gives the caller's default.
    try {
        Document document = loadDocument(filePath_);
        const Entry* entry = findEntry(document, section, key);
        return entry ? entry->value : defaultValue;
    } catch (const std::exception&) {
        return defaultValue;
    }
}

void IniSettingsStore::writeSetting(const std::string& section, const std::string& key, const std::string& value) {
    // Names the file could not give back unchanged are ignored, and nothing is written.
    if (!storableName(section, ']') || !storableName(key, '=')) return;
    try {
        Document document = loadDocument(filePath_);
        setEntry(document, section, key, withoutLineBreaks(value));
        writeFileAtomically(filePath_, formatDocument(document));
    } catch (const std::exception&) {
        // Nothing to report to: the setting is simply not kept.
    }
}

}  // namespace pix
