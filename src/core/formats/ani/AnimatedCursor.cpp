/*
 * Reads an animated cursor file into an AnimatedCursor without decoding any picture.
 * readAnimatedCursor walks the top-level RIFF chunks with forEachChunk, collectPart gathers the
 * header, rate, sequence, frame list and INFO texts in any order, checkHeader and readSteps
 * validate them, and readFrames takes each "icon" frame's size, depth and hot spot from its
 * headers. decodeAnimatedCursorFrames is a separate, later step that decodes every frame's picture
 * after holding their total pixels to a limit. The chunk views point into the caller's bytes while
 * parsing; each frame keeps a copy of its own data.
 */
#include "formats/ani/AnimatedCursor.h"

#include <algorithm>
#include <string_view>

#include "formats/ico/IconReader.h"
#include "io/FileKind.h"

namespace pix {

namespace {

constexpr std::size_t kChunkHeader = 8;
constexpr std::uint32_t kAnihSize = 36;
// Bits of the header's flags field: frames stored as icons or cursors, and a "seq " chunk to be
// followed.
constexpr std::uint32_t kIconFlag = 1;
constexpr std::uint32_t kSequenceFlag = 2;
// Title and artist texts are cut to this many characters.
constexpr std::size_t kMaxInfoText = 254;

// A chunk: its four-letter tag and its body, within the bytes read.
struct Chunk {
    std::string_view id;
    std::span<const std::uint8_t> body;
};

std::string_view tagAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // Fewer than four remaining bytes give an empty tag, which matches no chunk name.
    if (offset + 4 > bytes.size()) return {};
    return {reinterpret_cast<const char*>(bytes.data() + offset), 4};
}

std::string printableTag(std::string_view tag) {
    std::string text;
    // Non-printable characters show as '?' so a broken tag can appear in an error message.
    for (char c : tag) text += (c >= 0x20 && c < 0x7F) ? c : '?';
    return "\"" + text + "\"";
}

// Walks the chunks of `area`, handing each to `visit` until it says to stop or fail. An
// odd-length chunk is followed by a pad byte, which some writers leave out; a tag never
// starts with a zero byte, so a zero there is the pad. A trailing piece too short for a chunk header is
// ignored; a chunk that claims more bytes than remain is refused. Nothing is collected, so
// a file of millions of tiny chunks costs time in proportion to its size and no memory.
enum class Walk { Next, Stop, Fail };

template <class Visit>
bool forEachChunk(std::span<const std::uint8_t> area, std::string& error, Visit visit) {
    std::size_t at = 0;
    // The subtraction cannot wrap, since `at` never passes the end of the area.
    while (area.size() - at >= kChunkHeader) {
        const std::string_view id = tagAt(area, at);
        const std::uint64_t length = readU32(area, at + 4);
        const std::size_t bodyStart = at + kChunkHeader;
        // Compared with what remains rather than added to bodyStart, so a huge length cannot
        // overflow.
        if (length > area.size() - bodyStart) {
            error = "The " + printableTag(id) + " chunk runs past the end of the file.";
            return false;
        }
        const Walk next = visit(Chunk{id, area.subspan(bodyStart, static_cast<std::size_t>(length))});
        // Stop ends the walk with success, Fail with failure; a visitor returning Fail must set
        // `error` itself.
        if (next != Walk::Next) return next == Walk::Stop;
        at = bodyStart + static_cast<std::size_t>(length);
        if (length % 2 != 0 && at < area.size() && area[at] == 0) ++at;
    }
    return true;
}

std::string infoText(std::span<const std::uint8_t> body) {
    // The text runs to its first zero byte, or to the chunk's end without one.
    std::string text(body.begin(), std::find(body.begin(), body.end(), 0));
    if (text.size() > kMaxInfoText) text.resize(kMaxInfoText);
    return text;
}

// The four header fields used, read from the "anih" body at offsets 4, 8, 28 and 32.
struct Header {
    std::uint32_t frames = 0;
    std::uint32_t steps = 0;
    std::uint32_t rate = 0;
    std::uint32_t flags = 0;
};

// The chunks that matter, found at the top level in any order.
struct Parts {
    std::optional<Header> header;
    std::optional<std::span<const std::uint8_t>> rate;
    std::optional<std::span<const std::uint8_t>> sequence;
    std::optional<std::span<const std::uint8_t>> frameList;
    std::string title;
    std::string artist;
};

bool readInfo(std::span<const std::uint8_t> list, Parts& parts, std::string& error) {
    // Unknown sub-chunks are passed over; only an overrunning one fails the INFO list.
    return forEachChunk(list, error, [&](const Chunk& text) {
        if (text.id == "INAM") parts.title = infoText(text.body);
        if (text.id == "IART") parts.artist = infoText(text.body);
        return Walk::Next;
    });
}

// A chunk already seen fails with a message naming it.
bool noteOnce(bool seen, std::string_view id, std::string& error) {
    if (seen) error = "The file holds a second " + printableTag(id) + " chunk.";
    return !seen;
}

// A second "anih", "rate", "seq " or frame list fails; INFO lists may repeat, a later text
// replacing an earlier one, and unknown chunks or a LIST under 4 bytes are ignored.
bool collectPart(const Chunk& chunk, Parts& parts, std::string& error) {
    if (chunk.id == "anih") {
        if (!noteOnce(parts.header.has_value(), chunk.id, error)) return false;
        if (chunk.body.size() != kAnihSize) {
            error = "The \"anih\" header is " + std::to_string(chunk.body.size()) + " bytes long instead of " +
                    std::to_string(kAnihSize) + ".";
            return false;
        }
        parts.header = Header{readU32(chunk.body, 4), readU32(chunk.body, 8), readU32(chunk.body, 28),
                              readU32(chunk.body, 32)};
    } else if (chunk.id == "rate") {
        if (!noteOnce(parts.rate.has_value(), chunk.id, error)) return false;
        parts.rate = chunk.body;
    } else if (chunk.id == "seq ") {
        if (!noteOnce(parts.sequence.has_value(), chunk.id, error)) return false;
        parts.sequence = chunk.body;
    } else if (chunk.id == "LIST" && chunk.body.size() >= 4) {
        const std::string_view type = tagAt(chunk.body, 0);
        if (type == "fram") {
            if (!noteOnce(parts.frameList.has_value(), "LIST fram", error)) return false;
            parts.frameList = chunk.body.subspan(4);
        } else if (type == "INFO" && !readInfo(chunk.body.subspan(4), parts, error)) {
            return false;
        }
    }
    return true;
}

bool checkHeader(const Parts& parts, std::string& error) {
    if (!parts.header) {
        error = "The file has no \"anih\" header.";
        return false;
    }
    const Header& header = *parts.header;
    if ((header.flags & kIconFlag) == 0) {
        error = "The frames are raw bitmaps; only frames stored as icons or cursors can be shown.";
        return false;
    }
    if (header.frames == 0 || header.steps == 0) {
        error = "The header names no frames or no steps.";
        return false;
    }
    if (header.frames > kMaxAniFrames || header.steps > kMaxAniSteps) {
        error = "The header names " + std::to_string(header.frames) + " frames and " + std::to_string(header.steps) +
                " steps; at most " + std::to_string(kMaxAniFrames) + " frames and " + std::to_string(kMaxAniSteps) +
                " steps are shown.";
        return false;
    }
    if (!parts.frameList) {
        error = "The file has no frame list.";
        return false;
    }
    return true;
}

bool readSteps(const Parts& parts, AnimatedCursor& cursor, std::string& error) {
    const Header& header = *parts.header;
    const std::size_t steps = header.steps;
    // Without the header's flag the system shows the frames in order, whatever "seq " says.
    const auto sequence = (header.flags & kSequenceFlag) != 0 ? parts.sequence : std::nullopt;
    // The sequence needs 4 bytes per step and may hold more: five steps need 20 bytes.
    if (sequence && sequence->size() < 4 * steps) {
        error = "The \"seq \" chunk holds fewer than the header's " + std::to_string(steps) + " steps.";
        return false;
    }
    // Without a sequence, step i shows frame i, so more steps than frames would point past the
    // last frame.
    if (!sequence && steps > header.frames) {
        error = "The header names " + std::to_string(steps) + " steps but only " + std::to_string(header.frames) +
                " frames, and there is no sequence.";
        return false;
    }
    if (parts.rate && parts.rate->size() < 4 * steps) {
        error = "The \"rate\" chunk holds fewer than the header's " + std::to_string(steps) + " steps.";
        return false;
    }
    cursor.steps.reserve(steps);
    for (std::size_t i = 0; i < steps; ++i) {
        const std::uint32_t frame = sequence ? readU32(*sequence, 4 * i) : static_cast<std::uint32_t>(i);
        // A "rate" chunk times each step, whatever the flags say; without one every step takes the
        // header's rate.
        const std::uint32_t jiffies = parts.rate ? readU32(*parts.rate, 4 * i) : header.rate;
        if (frame >= header.frames) {
            // The frame number is shown counting from 1, widened first so that the largest value
            // cannot wrap.
            error = "Step " + std::to_string(i + 1) + " shows frame " + std::to_string(frame + 1ull) +
                    ", past the last frame " + std::to_string(header.frames) + ".";
            return false;
        }
        if (jiffies == 0) {
            error = "Step " + std::to_string(i + 1) + " has a display rate of 0.";
            return false;
        }
        cursor.steps.push_back({frame, jiffies});
    }
    // True only when the flag made the sequence count; a "seq " chunk without the flag reads as
    // false here.
    cursor.hasSequenceChunk = sequence.has_value();
    return true;
}

// The frame as its headers describe it; an icon has no hot spot, the system takes its centre.
bool describeFrame(AniFrame& frame, const PictureDecoder* pngDecoder, std::string& error) {
    const auto layout = iconLayout(frame.data, pngDecoder, error);
    if (!layout) return false;
    frame.width = layout->size.width;
    frame.height = layout->size.height;
    frame.depth = layout->entry.depth;
    frame.hotspot = layout->hotspot.value_or(CursorHotspot{frame.width / 2, frame.height / 2});
    return true;
}

bool readFrames(const Parts& parts, const PictureDecoder* pngDecoder, AnimatedCursor& cursor, std::string& error) {
    const std::size_t wanted = parts.header->frames;
    // Chunks other than "icon" are skipped, and the walk stops once the header's number of frames
    // is read, so anything after them is never looked at.
    const bool walked = forEachChunk(*parts.frameList, error, [&](const Chunk& chunk) {
        if (chunk.id != "icon") return Walk::Next;
        AniFrame frame;
        frame.data.assign(chunk.body.begin(), chunk.body.end());
        std::string frameError;
        if (!describeFrame(frame, pngDecoder, frameError)) {
            error = "Frame " + std::to_string(cursor.frames.size() + 1) + ": " + frameError + ".";
            return Walk::Fail;
        }
        cursor.frames.push_back(std::move(frame));
        return cursor.frames.size() < wanted ? Walk::Next : Walk::Stop;
    });
    if (!walked) return false;
    // Fewer "icon" chunks than the header names fails.
    if (cursor.frames.size() < wanted) {
        error = "The header names " + std::to_string(wanted) + " frames but the frame list holds " +
                std::to_string(cursor.frames.size()) + ".";
        return false;
    }
    return true;
}

}  // namespace

bool looksLikeAnimatedCursor(std::span<const std::uint8_t> bytes) {
    return fileKindOfBytes(bytes) == FileKind::AnimatedCursor;
}

std::optional<AnimatedCursor> readAnimatedCursor(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                                 std::string& error) {
    if (!looksLikeAnimatedCursor(bytes)) {
        error = "This is not an animated cursor file.";
        return std::nullopt;
    }
    // Writers disagree about the RIFF size; the chunks may not reach past it or the file.
    const std::uint64_t declaredEnd = 8ull + readU32(bytes, 4);
    const std::size_t end = static_cast<std::size_t>(std::min<std::uint64_t>(declaredEnd, bytes.size()));
    Parts parts;
    // A declared end below 12 leaves no chunks at all, which then fails for lack of an "anih"
    // header.
    const auto body = bytes.subspan(12, end < 12 ? 0 : end - 12);
    if (!forEachChunk(body, error, [&](const Chunk& chunk) {
            return collectPart(chunk, parts, error) ? Walk::Next : Walk::Fail;
        }) ||
        !checkHeader(parts, error))
        return std::nullopt;

    AnimatedCursor cursor;
    // The header's rate is kept even when a "rate" chunk times every step.
    cursor.displayRate = parts.header->rate;
    cursor.hasRateChunk = parts.rate.has_value();
    cursor.title = parts.title;
    cursor.artist = parts.artist;
    // Steps are checked before frames are read, so a bad sequence or rate is reported before any
    // frame is described.
    if (!readSteps(parts, cursor, error) || !readFrames(parts, pngDecoder, cursor, error)) return std::nullopt;
    return cursor;
}

bool decodeAnimatedCursorFrames(AnimatedCursor& cursor, const PictureDecoder* pngDecoder, std::string& error) {
    std::uint64_t pixels = 0;
    // The total uses the sizes describeFrame read from the headers, before any picture is decoded.
    for (const AniFrame& frame : cursor.frames)
        pixels += static_cast<std::uint64_t>(frame.width) * static_cast<std::uint64_t>(frame.height);
    if (pixels > kMaxAniPixels) {
        constexpr std::uint64_t kMega = 1'000'000;
        // The count is rounded up to whole millions: 2,500,001 pixels read as 3 million.
        error = "The frames come to " + std::to_string((pixels + kMega - 1) / kMega) +
                " million pixels; at most " + std::to_string(kMaxAniPixels / kMega) + " million are shown.";
        return false;
    }
    for (std::size_t i = 0; i < cursor.frames.size(); ++i) {
        AniFrame& frame = cursor.frames[i];
        std::string frameError;
        auto picture = decodeIcon(frame.data, pngDecoder, frameError, true);
        if (!picture) {
            error = "Frame " + std::to_string(i + 1) + ": " + frameError + ".";
            return false;
        }
        frame.picture = std::move(picture->image);
        // The size and hot spot now come from the decoded picture, replacing what the headers
        // said.
        frame.width = frame.picture.width;
        frame.height = frame.picture.height;
        frame.hotspot = picture->hotspot.value_or(CursorHotspot{frame.width / 2, frame.height / 2});
    }
    return true;
}

}  // namespace pix
