/*
 * Tells a file's content from its head by testing fixed signatures in order, where the first match
 * wins, with an SVG text check last. isPictureContent then picks out the kinds opened as pictures.
 */
#include "io/FileContent.h"

#include <algorithm>
#include <string_view>

namespace pix {
namespace {

bool startsWith(std::span<const std::uint8_t> head, std::string_view magic) {
    return head.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), head.begin(), [](char m, std::uint8_t b) {
               return static_cast<std::uint8_t>(m) == b;
           });
}

// An XML preamble, comments or a doctype may come before the root element, after a BOM.
bool looksLikeSvg(std::span<const std::uint8_t> head) {
    // Skips spaces, tabs, line ends and the UTF-8 byte order mark. The first other byte must be
    // '<', and "<svg" may appear anywhere after it.
    const std::string_view text(reinterpret_cast<const char*>(head.data()), head.size());
    const std::size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    return first != std::string_view::npos && text[first] == '<' && text.find("<svg", first) != std::string_view::npos;
}

}  // namespace

FileContent fileContentOf(std::span<const std::uint8_t> head) {
    // Little-endian; only reached once the head is known to hold at least 6 bytes.
    const auto u16 = [&](std::size_t at) { return head[at] | head[at + 1] << 8; };
    // An icon or cursor directory: reserved 0, type 1 or 2, and at least one entry, so six zero
    // bytes do not match.
    if (head.size() >= 6 && u16(0) == 0 && (u16(2) == 1 || u16(2) == 2) && u16(4) > 0) return FileContent::IconOrCursor;
    if (startsWith(head, "RIFF") && head.size() >= 12 && startsWith(head.subspan(8), "ACON"))
        return FileContent::AnimatedCursor;
    if (startsWith(head, "Xcur")) return FileContent::Xcursor;
    if (startsWith(head, "BM")) return FileContent::Bitmap;
    if (startsWith(head, "\x89PNG\r\n\x1A\n")) return FileContent::Png;
    if (startsWith(head, "\xFF\xD8\xFF")) return FileContent::Jpeg;
    if (startsWith(head, "GIF87a") || startsWith(head, "GIF89a")) return FileContent::Gif;
    if (startsWith(head, "\x1F\x8B")) return FileContent::CompressedDrawing;
    if (startsWith(head, "MZ")) return FileContent::Program;
    if (looksLikeSvg(head)) return FileContent::Drawing;
    return FileContent::Other;
}

bool isPictureContent(FileContent content) {
    switch (content) {
    case FileContent::IconOrCursor:
    case FileContent::Bitmap:
    case FileContent::Png:
    case FileContent::Jpeg:
    case FileContent::Gif:
    case FileContent::Drawing:
    // Animated and X cursors, programs and Other are not pictures; icons and plain cursors are,
    // since they share one kind.
    case FileContent::CompressedDrawing: return true;
    default: return false;
    }
}

}  // namespace pix
