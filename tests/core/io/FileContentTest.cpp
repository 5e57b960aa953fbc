/*
 * Checks that fileContentOf names a file's kind from its first bytes alone. Near misses fall to
 * Other: an icon header with no entries, a RIFF file that is not ACON, and text that merely
 * mentions <svg.
 */
#include <gtest/gtest.h>

#include <string>

#include "io/FileContent.h"

namespace pix {
namespace {

using namespace std::string_literals;

// Copies the string byte for byte, so the embedded zeros kept by the s literals reach the
// function.
std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(FileContent, TheFirstBytesTellTheKindWhateverTheName) {
    // A byte-order mark, an XML declaration, a comment and a doctype ahead of <svg still count as
    // a drawing.
    const struct {
        std::string head;
        FileContent expected;
    } cases[] = {
        {"\0\0\1\0\2\0"s, FileContent::IconOrCursor},
        {"\0\0\2\0\1\0"s, FileContent::IconOrCursor},
        {"\0\0\1\0\0\0"s, FileContent::Other},  // no entry: no icon
        {"RIFF\x10\0\0\0ACONanih"s, FileContent::AnimatedCursor},
        {"RIFF\x10\0\0\0WAVEfmt "s, FileContent::Other},
        {"Xcur\x10\0\0\0"s, FileContent::Xcursor},
        {"BM\x36\0\0\0"s, FileContent::Bitmap},
        {"\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, FileContent::Png},
        {"\xFF\xD8\xFF\xE0\0\x10JFIF"s, FileContent::Jpeg},
        {"GIF89a\x10\0"s, FileContent::Gif},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- a comment -->\n<!DOCTYPE svg>\n<svg width=\"16\">",
         FileContent::Drawing},
        {"\x1F\x8B\x08\0"s, FileContent::CompressedDrawing},
        {"MZ\x90\0"s, FileContent::Program},
        {"plain text that mentions <svg but starts otherwise", FileContent::Other},
        {"", FileContent::Other},
    };
    for (const auto& c : cases) EXPECT_EQ(fileContentOf(bytes(c.head)), c.expected) << c.head;
}

}  // namespace
}  // namespace pix
