/*
 * Builds animated cursor files from the bytes of cursor files. readAniFrameFiles reads and checks
 * each frame file, timedAniFileBytes lays out the RIFF "ACON" body with its "anih" header,
 * optional "rate" and "seq " chunks, INFO texts and frame list, and writeAniBytes stores the
 * result through writeFileSafely. aniFileBytes is the single-rate, in-order case of
 * timedAniFileBytes, and writeTimedAniFile first turns file steps into frame indices, naming each
 * distinct file once.
 */
#include "formats/ani/AniWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

#include "canvas/NumberRules.h"
#include "io/FileRead.h"
#include "formats/ico/IconReader.h"
#include "io/SafeFileWrite.h"
#include "formats/ani/AniTiming.h"

namespace pix {

namespace {

constexpr std::string_view kTitleText = "__Animated___Cursur___Created___With___Pixalon___  ";
constexpr std::string_view kArtistText = " Pixalon ";
// The header's size is written twice, once as the chunk size and once as the header's own first
// field.
constexpr std::uint32_t kHeaderSize = 36;
constexpr std::uint32_t kIconFrames = 1;
constexpr std::uint32_t kSequenceFrames = 2;
// The fixed part after "RIFF" and its size: "ACON", the "anih" chunk, the INFO list, the
// frame list's tag, size and type.
constexpr std::uint32_t kFixedBytes = 150;
constexpr std::uint32_t kCursorType = 2;

void appendTag(Bytes& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

void appendText(Bytes& out, std::string_view tag, std::string_view text) {
    appendTag(out, tag);
    // The size counts the terminating zero, so "abc" gets a size of 4.
    appendU32(out, static_cast<std::uint32_t>(text.size() + 1));
    appendTag(out, text);
    out.push_back(0);
}

// A chunk's 8-byte tag and size, its body and a pad byte for an odd body: a 1001-byte frame takes
// 1010 bytes, the same as evenLengthFrame's 1002 bytes plus 8.
std::uint64_t chunkBytes(const Bytes& frame) { return 8 + frame.size() + frame.size() % 2; }

// Both name the same file on disk, links and other spellings of the path included.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    // Any error, such as the output file not existing yet, counts as not the same file.
    return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

std::optional<std::uint32_t> aniJiffiesOfMilliseconds(const std::string& millisecondsText) {
    const double milliseconds = numericValue(millisecondsText);
    // Written as a negated comparison so that NaN is refused too.
    if (!(milliseconds >= 1)) return std::nullopt;
    return jiffiesOfMilliseconds(milliseconds);
}

Bytes evenLengthFrame(Bytes frame) {
    if (frame.size() % 2 == 0) return frame;
    // The image whose offset plus size reaches the end of the file gets its size raised by one,
    // written low byte first: a 1001-byte frame whose entry is at offset 22 with size 979 becomes
    // size 980 and then 1002 bytes.
    if (looksLikeIconFile(frame)) {
        const std::size_t count = readU16(frame, 4);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = kIconDirectoryHeaderSize + i * kIconDirectoryEntrySize;
            // An entry past the end stops the search, and the zero byte is still appended.
            if (at + kIconDirectoryEntrySize > frame.size()) break;
            const std::uint64_t size = readU32(frame, at + 8);
            if (readU32(frame, at + 12) + size == frame.size()) {
                for (int byte = 0; byte < 4; ++byte)
                    frame[at + 8 + byte] = static_cast<std::uint8_t>((size + 1) >> (8 * byte));
                break;
            }
        }
    }
    frame.push_back(0);
    return frame;
}

Bytes aniFileBytes(const std::vector<Bytes>& frames, std::uint32_t displayRate) {
    std::vector<AniStep> steps;
    // Every frame once, in list order, at one rate, which timedAniFileBytes writes without "rate"
    // or "seq " chunks.
    for (std::size_t i = 0; i < frames.size(); ++i) steps.push_back({i, displayRate});
    return timedAniFileBytes(frames, steps);
}

Bytes timedAniFileBytes(const std::vector<Bytes>& frames, const std::vector<AniStep>& steps) {
    bool inOrder = steps.size() == frames.size();
    // Steps 0, 1, 2 over three frames are in order and need no sequence; 0, 1, 0 or 0, 1 over
    // three frames need one.
    for (std::size_t i = 0; inOrder && i < steps.size(); ++i) inOrder = steps[i].frame == i;
    // With no steps the header rate is 0 and the steps count as having one rate.
    const std::uint32_t firstRate = steps.empty() ? 0 : steps.front().jiffies;
    const bool oneRate =
        std::all_of(steps.begin(), steps.end(), [&](const AniStep& step) { return step.jiffies == firstRate; });
    const auto stepCount = static_cast<std::uint32_t>(steps.size());
    // Each optional chunk is its 8-byte header plus 4 bytes per step; three steps make 20 bytes.
    const std::uint64_t rateBytes = oneRate ? 0 : 8 + 4 * std::uint64_t{stepCount};
    const std::uint64_t sequenceBytes = inOrder ? 0 : 8 + 4 * std::uint64_t{stepCount};

    std::uint64_t frameBytes = 0;
    for (const Bytes& frame : frames) frameBytes += chunkBytes(frame);
    const auto count = static_cast<std::uint32_t>(frames.size());

    Bytes out;
    out.reserve(kFixedBytes + 8 + rateBytes + sequenceBytes + frameBytes);
    appendTag(out, "RIFF");
    // The RIFF size counts from "ACON" onward, which is why the reserve above adds 8 for "RIFF"
    // and this field.
    appendU32(out, static_cast<std::uint32_t>(kFixedBytes + rateBytes + sequenceBytes + frameBytes));
    appendTag(out, "ACON");

    appendTag(out, "anih");
    appendU32(out, kHeaderSize);
    appendU32(out, kHeaderSize);
    appendU32(out, count);
    appendU32(out, stepCount);
    for (int field = 0; field < 4; ++field) appendU32(out, 0);  // width, height, bits, planes
    appendU32(out, firstRate);
    // The icon flag is always set; the sequence flag only goes with a "seq " chunk.
    appendU32(out, inOrder ? kIconFrames : kIconFrames | kSequenceFrames);

    if (!oneRate) {
        appendTag(out, "rate");
        appendU32(out, 4 * stepCount);
        for (const AniStep& step : steps) appendU32(out, step.jiffies);
    }
    if (!inOrder) {
        appendTag(out, "seq ");
        appendU32(out, 4 * stepCount);
        for (const AniStep& step : steps) appendU32(out, static_cast<std::uint32_t>(step.frame));
    }

    // The texts after the header: GTK's loader refuses a file whose first chunk is not "anih".
    appendTag(out, "LIST");
    appendU32(out, static_cast<std::uint32_t>(4 + 8 + kTitleText.size() + 1 + 8 + kArtistText.size() + 1));
    appendTag(out, "INFO");
    appendText(out, "INAM", kTitleText);
    appendText(out, "IART", kArtistText);

    appendTag(out, "LIST");
    // frameBytes already counts each frame's pad, which is the zero byte evenLengthFrame appends.
    appendU32(out, static_cast<std::uint32_t>(4 + frameBytes));
    appendTag(out, "fram");
    for (const Bytes& frame : frames) {
        const Bytes even = evenLengthFrame(frame);
        appendTag(out, "icon");
        appendU32(out, static_cast<std::uint32_t>(even.size()));
        out.insert(out.end(), even.begin(), even.end());
    }
    return out;
}

bool readsAsCursor(const Bytes& bytes, const PictureDecoder* pngDecoder, std::string& error) {
    if (!looksLikeIconFile(bytes)) {
        error = "not a cursor file";
        return false;
    }
    // The directory's type field must be the cursor type; an icon directory is refused.
    if (readU16(bytes, 2) != kCursorType) {
        error = "an icon, not a cursor";
        return false;
    }
    std::string decodeError;
    if (!decodeIcon(bytes, pngDecoder, decodeError)) {
        error = "not a readable cursor (" + decodeError + ")";
        return false;
    }
    return true;
}

std::optional<std::vector<Bytes>> readAniFrameFiles(const std::string& path, const std::vector<std::string>& framePaths,
                                                 const PictureDecoder* pngDecoder, std::string& error) {
    std::vector<Bytes> frames;
    // The count starts at the fixed bytes so the running total stays within the RIFF size field.
    std::uint64_t total = kFixedBytes;
    for (const std::string& framePath : framePaths) {
        // Checked before the frame is read, so the output file is refused even when it reads as a
        // cursor.
        if (sameFile(path, framePath)) {
            error = path + ": the animated cursor would replace its own frame " + framePath;
            return std::nullopt;
        }
        std::string readError;
        auto bytes = readWholeFile(framePath, readError);
        if (!bytes || !readsAsCursor(*bytes, pngDecoder, readError)) {
            error = framePath + ": " + readError;
            return std::nullopt;
        }
        total += chunkBytes(*bytes);
        if (total > std::numeric_limits<std::uint32_t>::max()) {
            error = "The frames are too large for one animated cursor file";
            return std::nullopt;
        }
        frames.push_back(std::move(*bytes));
    }
    return frames;
}

namespace {

bool writeAniBytes(const std::string& path, const Bytes& bytes, std::string& error) {
    std::string writeError;
    if (!writeFileSafely(path, bytes, writeError)) {
        error = path + ": " + writeError;
        return false;
    }
    return true;
}

}  // namespace

bool writeAniFile(const std::string& path, const std::vector<std::string>& framePaths, std::uint32_t displayRate,
                  const PictureDecoder* pngDecoder, std::string& error) {
    const auto frames = readAniFrameFiles(path, framePaths, pngDecoder, error);
    return frames && writeAniBytes(path, aniFileBytes(*frames, displayRate), error);
}

bool writeTimedAniFile(const std::string& path, const std::vector<AniFileStep>& steps,
                       const PictureDecoder* pngDecoder, std::string& error) {
    // The step limit is checked before any file is read.
    if (steps.size() > kMaxAniSteps) {
        error = "At most " + std::to_string(kMaxAniSteps) + " steps fit in an animated cursor";
        return false;
    }
    std::vector<std::string> framePaths;
    std::vector<AniStep> timed;
    for (const AniFileStep& step : steps) {
        const auto known = std::find(framePaths.begin(), framePaths.end(), step.framePath);
        // A new file's index is the size of framePaths before it is added, that is, its place in
        // the list: files a, b, a give frames [a, b] and steps 0, 1, 0.
        timed.push_back({static_cast<std::size_t>(known - framePaths.begin()), step.jiffies});
        if (known == framePaths.end()) framePaths.push_back(step.framePath);
    }
    // The frame limit can only be checked once repeated files are merged.
    if (framePaths.size() > kMaxAniFrames) {
        error = "At most " + std::to_string(kMaxAniFrames) + " frames fit in an animated cursor";
        return false;
    }
    const auto frames = readAniFrameFiles(path, framePaths, pngDecoder, error);
    return frames && writeAniBytes(path, timedAniFileBytes(*frames, timed), error);
}

}  // namespace pix
