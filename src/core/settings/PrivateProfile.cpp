/*
 * Reads language files by the private-profile rules. parse walks the text with IniLines and
 * parseIniLine and stores entries in a map keyed by the ASCII-folded section name, then the folded
 * key. read folds its arguments the same way and cuts the result. Entries before any section
 * header are dropped, and a section that appears twice merges into one.
 */
#include "settings/PrivateProfile.h"

#include "settings/IniText.h"

namespace pix {
namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Cuts after profileValueLimit UTF-8 characters, so no character is ever split.
std::string cutToLimit(const std::string& value) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (isContinuationByte(value[i])) continue;
        // Only lead bytes are counted, so 254 ASCII letters followed by "é" are cut at the lead
        // byte of "é".
        if (characters == profileValueLimit) return value.substr(0, i);
        ++characters;
    }
    return value;
}

}  // namespace

ProfileFile::ProfileFile(const std::string& filePath) {
    if (const auto text = readWholeFile(filePath)) parse(*text);
}

ProfileFile ProfileFile::fromText(std::string_view text) {
    ProfileFile file;
    file.parse(text);
    return file;
}

void ProfileFile::parse(std::string_view text) {
    Entries* current = nullptr;
    IniLines lines(text);
    for (std::string_view line; lines.next(line);) {
        const IniLine parsed = parseIniLine(line);
        if (parsed.kind == IniLine::Kind::Section) {
            // A repeated header reopens the existing section rather than replacing it.
            current = &sections_[foldCase(parsed.name)];
        } else if (parsed.kind == IniLine::Kind::Entry && current) {
            // try_emplace keeps the first value when a key repeats.
            current->try_emplace(foldCase(parsed.name), parsed.value);
        }
    }
}

std::string ProfileFile::read(const std::string& section, const std::string& key,
                              const std::string& defaultValue) const {
    const auto foundSection = sections_.find(foldCase(section));
    // Defaults are cut to the same limit as stored values.
    if (foundSection == sections_.end()) return cutToLimit(defaultValue);
    const auto found = foundSection->second.find(foldCase(key));
    return cutToLimit(found == foundSection->second.end() ? defaultValue : found->second);
}

void ProfileFile::fillMissingFrom(const ProfileFile& other) {
    for (const auto& [section, entries] : other.sections_) {
        // Names in both maps are already folded, so they match without folding again.
        Entries& own = sections_[section];
        for (const auto& [key, value] : entries) own.try_emplace(key, value);
    }
}

std::string readProfileString(const std::string& section, const std::string& key,
                              const std::string& defaultValue, const std::string& filePath) {
    // The whole file is read and parsed on every call; ProfileFile serves repeated reads better.
    return ProfileFile(filePath).read(section, key, defaultValue);
}

}  // namespace pix
