#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "io/Bytes.h"
#include "formats/xcursor/CursorFrames.h"

namespace pix {

// Bounds well above real pointer themes (the largest animations hold some 2,400 images of
// 8.5 megapixels in all), checked against the file's table of contents before libXcursor
// allocates anything: a side of 256 pixels, 8,192 images and 64 megapixels of all images
// together. Every image has bytes of its own in the file (a table naming one image many
// times is refused), so what is decoded never outgrows the file.
inline constexpr int kMaxXcursorSide = 256;
inline constexpr std::size_t kMaxXcursorImages = 8192;
inline constexpr std::size_t kMaxXcursorTableEntries = 16384;
inline constexpr std::uint64_t kMaxXcursorPixels = 64ull << 20;

// True when the bytes start with the X cursor magic "Xcur".
bool looksLikeXcursorFile(std::span<const std::uint8_t> bytes);

// Reads an X cursor file through libXcursor. Images of one nominal size follow each other in
// the file as the frames of its animation: the n-th image of each size belongs to frame n,
// whose delay is that of its first image. A hot spot may lie on the image's right or bottom
// edge (x equal to the width, y to the height), as libXcursor and the X server take it. A file outside the bounds above, or that
// libXcursor refuses, gives nothing with a sentence saying why in `error`.
std::optional<CursorFrames> readXcursorFile(std::span<const std::uint8_t> bytes, std::string& error);

// What a preview needs of a long animation, within the same bounds. The first frame's
// images as the table of contents and their headers give them, one per nominal size,
// without pixels:
std::optional<std::vector<CursorImage>> xcursorFirstFrameSizes(std::span<const std::uint8_t> bytes,
                                                                std::string& error);
// and one of them, its pixels read by libXcursor.
std::optional<CursorImage> readXcursorFirstImage(std::span<const std::uint8_t> bytes, int nominalSize,
                                                 std::string& error);

// The frames and images of an X cursor file as readXcursorFile gives them, from their
// headers alone, held to the same bounds: every image without its pixels (`argb` empty).
std::optional<CursorFrames> readXcursorHeaders(std::span<const std::uint8_t> bytes, std::string& error);

// The first frame of an X cursor file, every size of it, as readXcursorFile gives it, with
// only its own images decoded.
std::optional<CursorFrame> readXcursorFirstFrame(std::span<const std::uint8_t> bytes, std::string& error);

// The X cursor file of `cursor` made by libXcursor: frame by frame, each frame's images in
// order, every image carrying its frame's delay. Nothing, with a description in `error`,
// for no frames, an empty frame or an image outside the bounds above or whose hot spot
// lies beyond its edges.
std::optional<Bytes> xcursorFileBytes(const CursorFrames& cursor, std::string& error);

}  // namespace pix
