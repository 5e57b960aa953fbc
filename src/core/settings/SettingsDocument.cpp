/*
 * Parses settings text into sections of entries that store offsets and lengths into the document's
 * own text instead of copies of each name and value. parse takes the text in first, then turns
 * each parsed view into an offset with pieceOf. find and set match names without regard to case.
 * set puts new strings at the end of that text, so existing offsets stay valid. format writes
 * everything back with quoted values, and equality compares the viewed text rather than the
 * offsets.
 */
#include "settings/SettingsDocument.h"

#include <algorithm>

#include "settings/IniText.h"

namespace pix {

SettingsDocument SettingsDocument::parse(std::string text) {
    SettingsDocument document;
    // The text must be moved in before IniLines reads it, so every parsed name and value is a view
    // into text_ and pieceOf can subtract text_'s start from it.
    document.text_ = std::move(text);
    IniLines lines(document.text_);
    for (std::string_view line; lines.next(line);) {
        const IniLine parsed = parseIniLine(line);
        if (parsed.kind == IniLine::Kind::Section)
            document.sections_.push_back({document.pieceOf(parsed.name), {}});
        else if (parsed.kind == IniLine::Kind::Entry && !document.sections_.empty())
            document.sections_.back().entries.push_back({document.pieceOf(parsed.name), document.pieceOf(parsed.value)});
    }
    return document;
}

std::string SettingsDocument::format() const {
    std::string text = "; Pixalon settings\n";
    for (const Section& s : sections_) {
        text.append("\n[").append(view(s.name)).append("]\n");
        for (const Entry& e : s.entries) text.append(view(e.key)).append("=\"").append(view(e.value)).append("\"\n");
    }
    return text;
}

std::optional<std::string_view> SettingsDocument::find(std::string_view section, std::string_view key) const {
    for (const Section& s : sections_) {
        // A section that matches but lacks the key does not end the search: a later section with
        // the same name is still searched.
        if (!equalsIgnoringCase(view(s.name), section)) continue;
        for (const Entry& e : s.entries)
            if (equalsIgnoringCase(view(e.key), key)) return view(e.value);
    }
    return std::nullopt;
}

void SettingsDocument::set(std::string_view section, std::string_view key, std::string_view value) {
    // A new key goes into the first section with this name. For example, with [view] and then
    // [View], and Zoom in neither, set("View", "Zoom", "4") adds Zoom to [view].
    Section* firstMatch = nullptr;
    for (Section& s : sections_) {
        if (!equalsIgnoringCase(view(s.name), section)) continue;
        if (!firstMatch) firstMatch = &s;
        for (Entry& e : s.entries) {
            if (equalsIgnoringCase(view(e.key), key)) {
                e.value = append(value);
                return;
            }
        }
    }
    // The key and value are appended with the spelling the caller gave, while an existing section
    // keeps its own spelling of the name.
    const Entry entry{append(key), append(value)};
    if (firstMatch) {
        firstMatch->entries.push_back(entry);
        return;
    }
    sections_.push_back({append(section), {entry}});
}

// The comparison uses text, not Pieces, because the same content can sit at different offsets: one
// document may be parsed and another built by set. Names are compared here with regard to case.
bool SettingsDocument::operator==(const SettingsDocument& other) const {
    const auto sameEntry = [&](const Entry& a, const Entry& b) {
        return view(a.key) == other.view(b.key) && view(a.value) == other.view(b.value);
    };
    return std::ranges::equal(sections_, other.sections_, [&](const Section& a, const Section& b) {
        return view(a.name) == other.view(b.name) && std::ranges::equal(a.entries, b.entries, sameEntry);
    });
}

SettingsDocument::Piece SettingsDocument::pieceOf(std::string_view part) const {
    // The subtraction gives a real offset only when part lies inside text_.
    return Piece{static_cast<std::size_t>(part.data() - text_.data()), part.size()};
}

SettingsDocument::Piece SettingsDocument::append(std::string_view part) {
    // The offset is text_.size() taken before the append, because that is where part will start.
    const Piece piece{text_.size(), part.size()};
    text_.append(part);
    return piece;
}

}  // namespace pix
