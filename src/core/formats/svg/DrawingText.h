#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "io/Bytes.h"

namespace pix {

// The most text a drawing may hold once a .svgz is inflated: sixteen times a 1 MB file,
// far beyond real icon drawings.
constexpr std::size_t kMaxDrawingTextBytes = 16u * 1024u * 1024u;

// True for gzip data (a .svgz).
bool isGzip(const Bytes& bytes);

// The drawing's text: the bytes themselves, or a .svgz inflated once into a buffer of at
// most `limit` bytes. Nothing, with the cause in `error`, when it is damaged or inflates
// beyond the limit.
std::optional<Bytes> drawingText(const Bytes& bytes, std::string& error, std::size_t limit = kMaxDrawingTextBytes);

// The first `count` bytes of the drawing's text (inflated only that far), for telling
// a drawing by its start.
Bytes drawingTextHead(const Bytes& bytes, std::size_t count);

}  // namespace pix
