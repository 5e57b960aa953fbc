/*
 * Tests three ways of finding a FileKind. fileKindOfBytes reads a file's first bytes, and
 * fileKindOfName reads the whole extension of a path in any letter case. fileKind takes the answer
 * of the bytes when they give one, and the name's otherwise.
 */
#include "io/FileKind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pix {
namespace {

// Keeps the embedded zero bytes that the s literals below carry.
std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(FileKind, TheBytesTellEveryKindTheProgramReads) {
    using namespace std::string_literals;
    // Icon and cursor directories differ only in the type field, 1 or 2. Any other type, a count
    // of zero, or a header cut before the count's second byte gives Other, and a PNG signature
    // must be whole.
    const struct {
        std::string head;
        FileKind kind;
    } cases[] = {
        {"\0\0\1\0\1\0"s, FileKind::Icon},
        {"\0\0\2\0\3\0"s, FileKind::Cursor},
        {"\0\0\1\0\0\0"s, FileKind::Other},  // a directory of no entries
        {"\0\0\3\0\1\0"s, FileKind::Other},
        {"\0\0\1\0\1"s, FileKind::Other},  // cut short
        {"RIFF\x10\0\0\0ACONanih"s, FileKind::AnimatedCursor},
        {"RIFF\x10\0\0\0WAVEfmt "s, FileKind::Other},
        {"Xcur\x10\0\0\0"s, FileKind::Xcursor},
        {"icns\0\0\x01\0"s, FileKind::Icns},
        {"\x89PNG\r\n\x1A\n"s, FileKind::Png},
        {"\x89PNG\r\n"s, FileKind::Other},
        {"\xFF\xD8\xFF\xE0"s, FileKind::Jpeg},
        {"GIF89a"s, FileKind::Gif},
        {"GIF87a"s, FileKind::Gif},
        {"BM\x36\0\0\0"s, FileKind::Bitmap},
        {"\x1F\x8B\x08\0"s, FileKind::Svgz},
        {"<?xml version=\"1.0\"?>\n<!-- drawn -->\n<svg width=\"16\">"s, FileKind::Svg},
        {"hello"s, FileKind::Other},
        {""s, FileKind::Other},
    };
    for (const auto& c : cases) EXPECT_EQ(fileKindOfBytes(bytesOf(c.head)), c.kind) << '"' << c.head << '"';
}

TEST(FileKind, TheNameGivesTheKindByItsWholeExtensionInAnyCase) {
    // The extension counts only when it is the whole last suffix of the file name. So xico and
    // mpeg do not match, a dotted folder name lends nothing, and a trailing dot gives Other.
    const struct {
        const char* path;
        FileKind kind;
    } cases[] = {
        {"a.ico", FileKind::Icon},          {"A.CUR", FileKind::Cursor},  {"busy.Ani", FileKind::AnimatedCursor},
        {"photo.jpeg", FileKind::Jpeg},     {"photo.JPG", FileKind::Jpeg}, {"logo.svgz", FileKind::Svgz},
        {"logo.svg", FileKind::Svg},        {"old.wmf", FileKind::Metafile}, {"x.bmp", FileKind::Bitmap},
        {"movie.mpeg", FileKind::Other},    {"x.xico", FileKind::Other},   {"notes", FileKind::Other},
        {"dir.ico/busy", FileKind::Other},  {"x.", FileKind::Other},       {"App.ICNS", FileKind::Icns},
    };
    for (const auto& c : cases) EXPECT_EQ(fileKindOfName(c.path), c.kind) << c.path;
}

TEST(FileKind, TheBytesDecideWhereTheyTellAndTheNameOtherwise) {
    // The length of six keeps the zero bytes; the bytes say icon, and that outweighs the .png
    // name.
    EXPECT_EQ(fileKind("icon.png", bytesOf(std::string("\0\0\1\0\1\0", 6))), FileKind::Icon);
    EXPECT_EQ(fileKind("busy", bytesOf("Xcur")), FileKind::Xcursor);
    EXPECT_EQ(fileKind("old.wmf", bytesOf("\xD7\xCD\xC6\x9A")), FileKind::Metafile);
}

}  // namespace
}  // namespace pix
