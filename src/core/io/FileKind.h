#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace pix {

enum class FileKind { Other, Icon, Cursor, AnimatedCursor, Xcursor, Icns, Png, Jpeg, Gif, Bitmap, Metafile, Svg, Svgz };

// The bytes at the start of a file that tell its kind: a drawing's root element lies within them.
constexpr std::size_t kFileKindHeadBytes = 4096;

// A file's kind from its first bytes: an icon or cursor directory (reserved 0, type 1 or 2,
// at least one entry), RIFF "ACON", "Xcur", "icns", the PNG, JPEG and GIF signatures, "BM", gzip (a
// compressed drawing) or an "<svg" element; Other when they are none of these.
FileKind fileKindOfBytes(std::span<const std::uint8_t> head);

// A file's kind from its name: the extension after the file name's last ".", of any length
// and in any case (".ico", ".JPEG", ".svgz", ".wmf", ".icns"); Other for any other or none.
FileKind fileKindOfName(const std::string& path);

// The kind the bytes tell, else the kind the name gives.
FileKind fileKind(const std::string& path, std::span<const std::uint8_t> head);

}  // namespace pix
