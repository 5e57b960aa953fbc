/*
 * Parses and formats settings text by the same line rules as the INI helpers, but owns copies of
 * every section name, key and value. find returns a pointer into the document, and a later set may
 * invalidate it because set can grow the vectors.
 */
#include "shell/SettingsDocument.h"

#include "shell/IniText.h"

namespace pix {

SettingsDocument SettingsDocument::parse(std::string_view text) {
    SettingsDocument document;
    auto& sections = document.sections_;
    for (const auto line : splitIniLines(text)) {
        IniLine parsed = parseIniLine(line);
        if (parsed.kind == IniLine::Kind::Section)
            sections.push_back({std::move(parsed.name), {}});
        else if (parsed.kind == IniLine::Kind::Entry && !sections.empty())
            sections.back().entries.push_back({std::move(parsed.name), std::move(parsed.value)});
    }
    return document;
}

std::string SettingsDocument::format() const {
    std::string text = "; Pixalon settings\n";
    for (const Section& s : sections_) {
        text += "\n[" + s.name + "]\n";
        for (const Entry& e : s.entries) text += e.key + "=\"" + e.value + "\"\n";
    }
    return text;
}

// Returns nullptr when no section with this name holds the key.
const std::string* SettingsDocument::find(const std::string& section, const std::string& key) const {
    for (const Section& s : sections_) {
        if (!equalsIgnoringCase(s.name, section)) continue;
        for (const Entry& e : s.entries)
            if (equalsIgnoringCase(e.key, key)) return &e.value;
    }
    return nullptr;
}

void SettingsDocument::set(const std::string& section, const std::string& key, const std::string& value) {
    // A missing key is added to the first section with this name even when a later duplicate
    // section exists, and that section keeps its own spelling.
    Section* firstMatch = nullptr;
    for (Section& s : sections_) {
        if (!equalsIgnoringCase(s.name, section)) continue;
        if (!firstMatch) firstMatch = &s;
        for (Entry& e : s.entries) {
            if (equalsIgnoringCase(e.key, key)) {
                e.value = value;
                return;
            }
        }
    }
    if (firstMatch) {
        firstMatch->entries.push_back({key, value});
        return;
    }
    // For example, set("View", "Zoom", "4") with no [View] section appends [View] holding Zoom=4.
    sections_.push_back({section, {{key, value}}});
}

}  // namespace pix
