#pragma once
#include <cstdint>
#include <span>

namespace pix {

// What a file holds, told by its first bytes whatever its name: the kinds the window opens
// as pictures or pointers, programs whose icon it extracts, and the rest.
enum class FileContent {
    IconOrCursor,
    AnimatedCursor,
    Xcursor,
    Bitmap,
    Png,
    Jpeg,
    Gif,
    Drawing,            // SVG text
    CompressedDrawing,  // gzip, as an .svgz is
    Program,            // MZ: a Windows program or library
    Other,
};

// The content of a file from its head; 4096 bytes find an SVG root after a long preamble.
FileContent fileContentOf(std::span<const std::uint8_t> head);

// A picture or drawing the window opens (not a pointer, a program or anything else).
bool isPictureContent(FileContent content);

}  // namespace pix
