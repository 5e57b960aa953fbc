/*
 * Turns the bytes of a one-image icon into a cursor by copying its directory and image bytes. It
 * then sets the type field to 2 and stores the hotspot in the two fields an icon uses for planes
 * and bit count. cursorWrite writes the result to a file.
 */
#include "formats/ico/CursorWrite.h"

#include "io/SafeFileWrite.h"

namespace pix {
namespace {

// A 6-byte header plus one 16-byte directory entry.
constexpr std::size_t kDirectorySize = 22;

// Little-endian, low 16 bits of `value` only.
void putU16(Bytes& bytes, std::size_t offset, int value) {
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

std::optional<Bytes> cursorBytes(const Bytes& icon, int hotspotX, int hotspotY, std::string& error) {
    // The icon must have reserved 0, type 1 and count 1, and its image must start right after the
    // directory at offset 22.
    const bool iconDirectory = icon.size() >= kDirectorySize && readU16(icon, 0) == 0 && readU16(icon, 2) == 1 &&
                               readU16(icon, 4) == 1 && readU32(icon, 18) == kDirectorySize;
    const std::size_t imageBytes = readU32(icon, 14);
    // Written as a subtraction so a large image size cannot overflow. Bytes after the image are
    // not copied into the cursor.
    if (!iconDirectory || imageBytes > icon.size() - kDirectorySize) {
        error = "Invalid icon";
        return std::nullopt;
    }
    Bytes cursor(icon.begin(), icon.begin() + static_cast<std::ptrdiff_t>(kDirectorySize + imageBytes));
    putU16(cursor, 2, 2);
    putU16(cursor, 10, hotspotX);
    putU16(cursor, 12, hotspotY);
    return cursor;
}

bool cursorWrite(const std::string& path, const Bytes& icon, int hotspotX, int hotspotY, std::string& error) {
    const auto cursor = cursorBytes(icon, hotspotX, hotspotY, error);
    return cursor && writeFileSafely(path, *cursor, error);
}

}  // namespace pix
