#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "canvas/Image.h"
#include "document/IconImage.h"
#include "io/Bytes.h"
#include "ports/PictureDecoder.h"

namespace pix {

// One picture of an animated cursor: its icon or cursor bytes as stored, the size and depth
// its headers give the picture the icon reader makes of them, the hot spot in its pixels,
// and that picture itself once the frames are decoded: every pixel with its alpha, as the
// pointer shows a 32-bit frame, and kNoColor where fully see-through.
struct AniFrame {
    Bytes data;
    int width = 0;
    int height = 0;
    int depth = 0;
    CursorHotspot hotspot;
    Image picture;
};

// One step of the animation: the frame shown and for how long, in sixtieths of a second.
struct AniStep {
    std::size_t frame = 0;
    std::uint32_t jiffies = 0;
};

struct AnimatedCursor {
    std::vector<AniFrame> frames;
    std::vector<AniStep> steps;
    std::uint32_t displayRate = 0;  // the header's rate, used by steps without a rate entry
    bool hasRateChunk = false;
    bool hasSequenceChunk = false;  // a "seq " chunk the header's flag tells to apply
    bool still = false;             // a plain cursor or icon file, shown as its one frame
    std::string title;   // INFO "INAM"
    std::string artist;  // INFO "IART"
};

// Bounds well above any real cursor; larger counts are refused before anything is allocated.
inline constexpr std::size_t kMaxAniFrames = 1024;
inline constexpr std::size_t kMaxAniSteps = 4096;
// The pixels of all frames together when decoded: 128 frames of 256 x 256, or thousands of
// everyday sizes, about 32 MB as pictures.
inline constexpr std::uint64_t kMaxAniPixels = 8ull << 20;

// Reads a RIFF "ACON" file: the "anih" header, optional "rate" and "seq " chunks (the latter
// only when the header's sequence flag is set) and the "LIST fram" of "icon" chunks, each an
// icon or cursor file whose headers the icon reader must accept (PNG entries only with a
// `pngDecoder`, which may be null and is not called). No frame is decoded: the pictures stay
// empty. INFO lists and unknown chunks are skipped wherever they stand; an odd-length chunk
// may lack its pad byte. A file that cannot be shown safely gives nothing, with a sentence
// saying why in `error`.
std::optional<AnimatedCursor> readAnimatedCursor(std::span<const std::uint8_t> bytes,
                                                 const PictureDecoder* pngDecoder, std::string& error);

// Decodes every frame's picture, refusing before any decoding when all frames together
// would exceed kMaxAniPixels.
bool decodeAnimatedCursorFrames(AnimatedCursor& cursor, const PictureDecoder* pngDecoder, std::string& error);

// True when the bytes start like a RIFF "ACON" file.
bool looksLikeAnimatedCursor(std::span<const std::uint8_t> bytes);

}  // namespace pix
