#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/ani/AnimatedCursor.h"
#include "io/Bytes.h"

namespace pix {

class PictureDecoder;

// How long a step typed in milliseconds shows in an animated cursor, which counts sixtieths
// of a second (jiffiesOfMilliseconds). Nothing when the text reads as a number below 1
// (text that is not a number reads as 0).
std::optional<std::uint32_t> aniJiffiesOfMilliseconds(const std::string& millisecondsText);

// A frame's bytes made even in length, as the system's loader needs every "icon" chunk: an
// odd frame gains a zero byte, counted in the data size of the image that ends the file so
// the byte lies inside the icon data. Even frames come back unchanged.
Bytes evenLengthFrame(Bytes frame);

// The animated cursor file: an "anih" header naming every frame once in list order at
// `displayRate`, the INFO texts, and one "icon" chunk per frame holding its bytes, each made even
// in length (evenLengthFrame).
Bytes aniFileBytes(const std::vector<Bytes>& frames, std::uint32_t displayRate);

// The same with steps of their own: a "rate" chunk when their durations differ, a "seq "
// chunk (and the header's sequence flag) unless they show each frame once in list order.
Bytes timedAniFileBytes(const std::vector<Bytes>& frames, const std::vector<AniStep>& steps);

// Whether a frame file's bytes read as a cursor: a cursor directory whose picture the icon
// reader decodes (PNG images through `pngDecoder`, which may be null). Otherwise false with
// a description in `error`. Both the window and --make-ani hold their frames to it.
bool readsAsCursor(const Bytes& bytes, const PictureDecoder* pngDecoder, std::string& error);

// Every frame file read whole and held to readsAsCursor, none of them `path` itself (the file
// about to be written), all of them together within the 32-bit sizes of an animated cursor.
// On failure nothing, with a one-line description naming the file at fault in `error`.
std::optional<std::vector<Bytes>> readAniFrameFiles(const std::string& path, const std::vector<std::string>& framePaths,
                                                    const PictureDecoder* pngDecoder, std::string& error);

// Reads every frame file whole, refuses one that does not read as a cursor or that is the
// output file itself, and writes the animated cursor to `path` through a temporary file, so
// a failure leaves any old file untouched. On failure returns false with a one-line
// description naming the file at fault in `error`.
bool writeAniFile(const std::string& path, const std::vector<std::string>& framePaths, std::uint32_t displayRate,
                  const PictureDecoder* pngDecoder, std::string& error);

// One step of an animated cursor made from files: the frame file shown and for how long.
struct AniFileStep {
    std::string framePath;
    std::uint32_t jiffies = 1;
};

// The same from steps: each distinct frame file once as a frame, in the order of its first
// step, and the steps (order, repeats and durations) in "seq " and "rate" where they need them.
bool writeTimedAniFile(const std::string& path, const std::vector<AniFileStep>& steps,
                       const PictureDecoder* pngDecoder, std::string& error);

}  // namespace pix
