#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "io/Bytes.h"
#include "formats/xcursor/CursorFrames.h"

namespace pix {

// Bounds well above any real pointer theme, checked against the file's table of contents
// before libXcursor allocates anything: a side of 256 pixels, 1024 images, and 8 megapixels
// (32 MB) of all images together, which a table naming one image many times could reach.
inline constexpr int kMaxXcursorSide = 256;
inline constexpr std::size_t kMaxXcursorImages = 1024;
inline constexpr std::size_t kMaxXcursorTableEntries = 4096;
inline constexpr std::uint64_t kMaxXcursorPixels = 8ull << 20;

// True when the bytes start with the X cursor magic "Xcur".
bool looksLikeXcursorFile(std::span<const std::uint8_t> bytes);

// Reads an X cursor file through libXcursor. Images of one nominal size follow each other in
// the file as the frames of its animation: the n-th image of each size belongs to frame n,
// whose delay is that of its first image. A file outside the bounds above, or that
// libXcursor refuses, gives nothing with a sentence saying why in `error`.
std::optional<CursorFrames> readXcursorFile(std::span<const std::uint8_t> bytes, std::string& error);

// The X cursor file of `cursor` made by libXcursor: frame by frame, each frame's images in
// order, every image carrying its frame's delay. Nothing, with a description in `error`,
// for no frames, an empty frame or an image outside the bounds above or whose hot spot
// lies outside it.
std::optional<Bytes> xcursorFileBytes(const CursorFrames& cursor, std::string& error);

}  // namespace pix
