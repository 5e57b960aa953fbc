/*
 * Backs the settings port with one INI file. The constructor loads the whole file into a
 * SettingsDocument once, and every read is answered from that in-memory copy. Each write checks
 * the section and key names, strips line breaks from the value, updates the document and then
 * rewrites the whole file.
 */
#include "settings/IniSettingsStore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "settings/IniText.h"

namespace pix {
namespace {

// A missing or unreadable file gives an empty document, so every read falls back to its default.
SettingsDocument loadDocument(const std::string& path) {
    auto text = readWholeFile(path);
    return text ? SettingsDocument::parse(std::move(*text)) : SettingsDocument{};
}

// A break inside a value would start a new line in the file, so "a\r\nb" is stored as "ab".
std::string withoutLineBreaks(const std::string& text) {
    std::string result;
    for (char c : text)
        if (c != '\r' && c != '\n') result += c;
    return result;
}

// A name the file could not give back unchanged would corrupt the store.
bool storableName(const std::string& name, char forbidden) {
    // By the INI line rules, a name starting with '[' reads back as a section and one starting
    // with ';' as a comment. Blanks at either end are trimmed away, and a key holding '=' is split
    // there.
    return !name.empty() && name.find_first_of(std::string("\r\n") + forbidden) == std::string::npos &&
           name.front() != ' ' && name.front() != '\t' && name.back() != ' ' && name.back() != '\t' &&
           name.front() != '[' && name.front() != ';';
}

void writeFileAtomically(const std::filesystem::path& path, const std::string& text) {
    std::error_code error;
    // The settings folder may not exist yet on the first write.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    const bool closed = std::fclose(out) == 0;
    // The rename takes place only once the temporary file is complete, so the old file is replaced
    // whole or not at all.
    if (written && closed) std::filesystem::rename(temporary, path, error);
    if (!written || !closed || error) std::filesystem::remove(temporary, error);
}

}  // namespace

std::string defaultSettingsPath() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    // An empty XDG_CONFIG_HOME counts as unset; with HOME unset as well, the path starts at
    // "/.config".
    if (configHome && *configHome) {
        folder = configHome;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::string(home ? home : "") + "/.config";
    }
    return folder + "/Pixalon/Pixalon.ini";
}

IniSettingsStore::IniSettingsStore(std::string filePath) : filePath_(std::move(filePath)) {
    try {
        document_ = loadDocument(filePath_);
    } catch (const std::exception&) {
        // A file that cannot be parsed leaves the store empty rather than stopping the program.
        document_ = {};
    }
}

std::string IniSettingsStore::readSetting(const std::string& section, const std::string& key,
                                          const std::string& defaultValue) const {
    const auto value = document_.find(section, key);
    return value ? std::string(*value) : defaultValue;
}

void IniSettingsStore::writeSetting(const std::string& section, const std::string& key, const std::string& value) {
    // Names that would not survive a round trip are dropped silently, like any failed write.
    if (!storableName(section, ']') || !storableName(key, '=')) return;
    try {
        document_.set(section, key, withoutLineBreaks(value));
        // Every call formats and rewrites the whole document, not just the changed entry.
        writeFileAtomically(filePath_, document_.format());
    } catch (const std::exception&) {
        // Nothing to report to: the setting is simply not kept.
    }
}

}  // namespace pix
