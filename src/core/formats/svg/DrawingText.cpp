/*
 * Gives a drawing's text from its bytes, inflating gzip (.svgz) data into a buffer that may not
 * grow past a limit. inflateInto does the work and reports whether the stream ended, the buffer
 * filled, or the data was damaged. drawingText turns that report into text or an error, and
 * drawingTextHead keeps whatever was inflated up to its count.
 */
#include "formats/svg/DrawingText.h"
#include "io/FileKind.h"

#include <zlib.h>

#include <algorithm>

namespace pix {

namespace {

// Whole means the stream ended; Full means the buffer reached the limit before the end; Damaged
// covers anything else.
enum class Inflated { Whole, Full, Damaged };

// Inflates gzip data into `out`, which grows to at most `limit` bytes.
Inflated inflateInto(const Bytes& bytes, Bytes& out, std::size_t limit) {
    z_stream stream{};
    // 16 + MAX_WBITS: gzip framing only.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return Inflated::Damaged;
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    // The buffer starts at four times the input size, at least 4096 bytes and at most limit, and
    // doubles while output fills it. Example: a 10 KB file starts with 40 KB of room.
    out.resize(std::min<std::size_t>(limit, std::max<std::size_t>(bytes.size() * 4, 4096)));
    std::size_t written = 0;
    Inflated result = Inflated::Damaged;
    for (;;) {
        // A buffer that is full at the limit, with the stream not yet ended, means more text than
        // allowed.
        if (written == out.size()) {
            if (out.size() == limit) {
                result = Inflated::Full;
                break;
            }
            out.resize(std::min(limit, out.size() * 2));
        }
        stream.next_out = out.data() + written;
        stream.avail_out = static_cast<uInt>(out.size() - written);
        const int status = inflate(&stream, Z_NO_FLUSH);
        written = out.size() - stream.avail_out;
        if (status == Z_STREAM_END) {
            result = Inflated::Whole;
            break;
        }
        // No progress with room left: the input ended early or is damaged.
        if (status != Z_OK || (stream.avail_out > 0 && stream.avail_in == 0)) break;
    }
    inflateEnd(&stream);
    // Trims the buffer to the bytes actually inflated, whatever the outcome.
    out.resize(written);
    return result;
}

}  // namespace

bool isGzip(const Bytes& bytes) { return fileKindOfBytes(bytes) == FileKind::Svgz; }

std::optional<Bytes> drawingText(const Bytes& bytes, std::string& error, std::size_t limit) {
    if (!isGzip(bytes)) {
        if (bytes.size() > limit) {
            error = "the drawing is too large: more than " + std::to_string(limit / (1024 * 1024)) + " MB of text";
            return std::nullopt;
        }
        return bytes;
    }
    Bytes text;
    switch (inflateInto(bytes, text, limit)) {
    case Inflated::Whole:
        return text;
    case Inflated::Full:
        error = "the compressed drawing is too large: it inflates to more than " +
                std::to_string(limit / (1024 * 1024)) + " MB";
        return std::nullopt;
    case Inflated::Damaged:
        break;
    }
    error = "the compressed drawing is damaged";
    return std::nullopt;
}

Bytes drawingTextHead(const Bytes& bytes, std::size_t count) {
    if (!isGzip(bytes)) return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(count, bytes.size())));
    Bytes head;
    // The outcome is ignored: a damaged or oversized stream still gives the bytes inflated before
    // it stopped, at most count.
    inflateInto(bytes, head, count);
    return head;
}

}  // namespace pix
