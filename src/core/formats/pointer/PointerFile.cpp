#include "formats/pointer/PointerFile.h"

#include "formats/ico/IconReader.h"
#include "formats/pointer/CursorConversion.h"
#include "formats/xcursor/XcursorFile.h"

namespace pix {

std::optional<AnimatedCursor> loadPointerFile(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                              std::string& error) {
    std::optional<AnimatedCursor> cursor;
    if (looksLikeXcursorFile(bytes)) {
        // Played as the animated cursor of the same frames, delays rounded to sixtieths.
        const auto frames = readXcursorFile(bytes, error);
        const auto ani = frames ? aniFileOfFrames(*frames, error) : std::nullopt;
        if (!ani) return std::nullopt;
        return loadPointerFile(*ani, pngDecoder, error);
    }
    if (looksLikeAnimatedCursor(bytes)) {
        cursor = readAnimatedCursor(bytes, pngDecoder, error);
    } else if (looksLikeIconFile(bytes)) {
        // The system's loader shows a plain cursor under any name, as a still pointer.
        AniFrame frame;
        frame.data.assign(bytes.begin(), bytes.end());
        cursor.emplace();
        cursor->still = true;
        cursor->frames.push_back(std::move(frame));
        cursor->steps.push_back({0, 0});
    } else {
        error = "This is neither an animated cursor nor a cursor file.";
    }
    if (!cursor || !decodeAnimatedCursorFrames(*cursor, pngDecoder, error)) return std::nullopt;
    return cursor;
}

}  // namespace pix
