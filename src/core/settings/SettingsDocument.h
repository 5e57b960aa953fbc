#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pix {

// The settings file's content: sections of key/value entries in file order, so that a
// rewrite keeps everything it did not change where it was. The document keeps the text it
// was read from and its entries point into it, so a large file is read in one pass with
// no copy of each name and value.
class SettingsDocument {
public:
    // Reads by the private-profile line rules; entries before the first section are dropped.
    static SettingsDocument parse(std::string text);
    // Text that parses back to this document. Values are quoted so blanks and quotes at
    // their ends survive the reading rules.
    std::string format() const;

    // The first matching entry's value, names matched without regard to case.
    std::optional<std::string_view> find(std::string_view section, std::string_view key) const;
    // Replaces the first matching entry or appends one, creating the section as needed.
    void set(std::string_view section, std::string_view key, std::string_view value);

    // Same sections with the same entries in the same order.
    bool operator==(const SettingsDocument& other) const;

private:
    // A part of text_: copies and moves of the document keep it valid.
    struct Piece {
        std::size_t at = 0;
        std::size_t size = 0;
    };
    struct Entry {
        Piece key;
        Piece value;
    };
    struct Section {
        Piece name;
        std::vector<Entry> entries;
    };

    std::string_view view(Piece piece) const { return std::string_view(text_).substr(piece.at, piece.size); }
    Piece pieceOf(std::string_view part) const;
    // Keeps `part` at the end of text_; what it replaced stays unused until the next parse.
    Piece append(std::string_view part);

    std::string text_;
    std::vector<Section> sections_;
};

}  // namespace pix
