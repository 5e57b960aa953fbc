#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "canvas/Image.h"
#include "fileio/Bytes.h"
#include "ports/PictureDecoder.h"

namespace pix {

// One picture of an animated cursor: its icon or cursor bytes as stored, the picture the
// icon reader makes of them (kNoColor where transparent) and the hot spot in its pixels.
struct AniFrame {
    Bytes data;
    Image picture;
    int hotspotX = 0;
    int hotspotY = 0;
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
    bool hasSequenceChunk = false;
    std::string title;   // INFO "INAM"
    std::string artist;  // INFO "IART"
};

// Bounds well above any real cursor; larger counts are refused before anything is allocated.
inline constexpr std::size_t kMaxAniFrames = 1024;
inline constexpr std::size_t kMaxAniSteps = 4096;

// Reads a RIFF "ACON" file: the "anih" header, optional "rate" and "seq " chunks and the
// "LIST fram" of "icon" chunks, each an icon or cursor file read by the icon reader (PNG
// entries through `pngDecoder`, which may be null). INFO lists and unknown chunks are
// skipped wherever they stand. A file that cannot be shown safely gives nothing, with a
// sentence saying why in `error`.
std::optional<AnimatedCursor> readAnimatedCursor(std::span<const std::uint8_t> bytes,
                                                 const PictureDecoder* pngDecoder, std::string& error);

// True when the bytes start like a RIFF "ACON" file.
bool looksLikeAnimatedCursor(std::span<const std::uint8_t> bytes);

}  // namespace pix
