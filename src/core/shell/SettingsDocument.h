#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pix {

// The settings file's content: sections of key/value entries in file order, so that a
// rewrite keeps everything it did not change where it was.
class SettingsDocument {
public:
    // Reads by the private-profile line rules; entries before the first section are dropped.
    static SettingsDocument parse(std::string_view text);
    // Text that parses back to this document. Values are quoted so blanks and quotes at
    // their ends survive the reading rules.
    std::string format() const;

    const std::string* find(const std::string& section, const std::string& key) const;
    // Replaces the first matching entry or appends one, creating the section as needed.
    void set(const std::string& section, const std::string& key, const std::string& value);

    struct Entry {
        std::string key;
        std::string value;
        bool operator==(const Entry&) const = default;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        bool operator==(const Section&) const = default;
    };
    const std::vector<Section>& sections() const { return sections_; }

private:
    std::vector<Section> sections_;
};

}  // namespace pix
