#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "document/IconDocument.h"
#include "io/Bytes.h"
#include "formats/xcursor/CursorFrames.h"

namespace pix {

class PictureDecoder;
class PictureEncoder;

// Which images of a .cur or .ani go in as PNG (Windows reads them since Vista; a large image
// takes a fraction of a bitmap's bytes): those whose longer side is `fromSide` or more, none
// without an encoder.
struct PngStorage {
    const PictureEncoder* encoder = nullptr;
    int fromSide = 0;
    bool stores(int width, int height) const { return encoder && fromSide > 0 && std::max(width, height) >= fromSide; }
};

// The three pointer formats, told apart by their bytes: X cursor ("Xcur"), animated cursor
// (RIFF "ACON") and cursor or icon directory.
enum class PointerFormat { Xcursor, Ani, Cursor };
std::optional<PointerFormat> sniffPointerFormat(std::span<const std::uint8_t> bytes);

// Any of the three formats as frames: a cursor or icon file is one still frame with one
// image per size (the deepest entry of each), an animated cursor one frame per step with
// the step's duration and every size of its picture, an X cursor as readXcursorFile gives
// it. PNG entries go through `pngDecoder` (may be null). All images together are held to
// the X cursor bounds before any is decoded.
std::optional<CursorFrames> readPointerFrames(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                              std::string& error);

// A cursor document of every image of the frame, each 32 bits with its hot spot and nominal
// size (kept only where it is not the image's side); nothing,
// with why in `error`, for a frame without images or with one too large for a cursor.
std::optional<IconDocument> cursorDocumentOfFrame(const CursorFrame& frame, std::string& error,
                                                  const PngStorage& png = {});

// The document's images as one frame of a pointer, each with its hot spot and its nominal
// size as read (else its larger side), the deepest of each size, showing for `delayMs`.
CursorFrame cursorFrameOfDocument(const IconDocument& document, std::uint32_t delayMs);

// A cursor file of every image of the frame, each with its hot spot, at 32 bits with its
// alpha (and a mask of its fully see-through pixels).
std::optional<Bytes> cursorFileOfFrame(const CursorFrame& frame, std::string& error, const PngStorage& png = {});

// An X cursor animates each nominal size on its own, so every frame needs every size: a
// frame without one of the sizes the others have gets its image nearest in size (the larger
// on a tie) scaled to it, hot spot included. When the images would then be too many or too
// large together for an X cursor, nothing is scaled and false comes back with why in `error`.
bool giveEveryFrameEverySize(CursorFrames& cursor, std::string& error);

// An animated cursor of the frames: each distinct picture once as a frame (cursorFileOfFrame),
// each frame of `cursor` a step with its delay in sixtieths (at least one); "rate" and "seq "
// are written only when needed.
std::optional<Bytes> aniFileOfFrames(const CursorFrames& cursor, std::string& error, const PngStorage& png = {});

}  // namespace pix
