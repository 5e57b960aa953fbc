/*
 * Provides the pieces shared by cursor-family output: choosing the output PointerFormat, parsing
 * --png-from, and turning CursorFrames into file bytes. It also runs the one-file --convert
 * between cursors, animated cursors and X cursor files. runPointerConvert parses its options,
 * reads IN with readPointerFrames, builds the output bytes, and writes OUT with writeFileSafely
 * only once those bytes exist. MakeCursorCommand reuses pointerOutputFormat, pngFromSide and
 * pointerFileBytes.
 */
#include "cli/PointerConvert.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <ostream>

#include "cli/ConvertCommand.h"
#include "io/FileRead.h"
#include "io/SafeFileWrite.h"
#include "formats/pointer/CursorConversion.h"
#include "formats/xcursor/XcursorFile.h"
#include "io/FileKind.h"

namespace pix {
namespace {

constexpr const char* kPointerFormatFlag = "--format";
constexpr const char* kPngFromFlag = "--png-from";
// Only this many bytes from the start of IN are read to tell its kind.
constexpr std::size_t kSniffBytes = 16;

std::optional<PointerFormat> pointerFormatNamed(const std::string& name) {
    if (name == "xcursor") return PointerFormat::Xcursor;
    if (name == "ani") return PointerFormat::Ani;
    if (name == "cur") return PointerFormat::Cursor;
    return std::nullopt;
}

// A file that cannot be read, or that sniffs as a plain cursor, gives nothing; only an animated
// cursor or an X cursor input selects the pointer path on its own.
std::optional<PointerFormat> sniffPointerFile(const std::string& path) {
    std::string ignored;
    const auto head = readFileHead(path, kSniffBytes, ignored);
    if (!head) return std::nullopt;
    const auto format = sniffPointerFormat(*head);
    return format == PointerFormat::Cursor ? std::nullopt : format;
}

}  // namespace

// An explicit format name wins even when OUT's extension disagrees; an X cursor has no extension,
// so it can only be chosen through --format.
std::optional<PointerFormat> pointerOutputFormat(const std::optional<std::string>& formatName, const std::string& output,
                                                 std::string& error) {
    if (formatName) {
        const auto format = pointerFormatNamed(*formatName);
        if (!format) error = "--format must be xcursor, cur or ani, not \"" + *formatName + "\"";
        return format;
    }
    if (fileKindOfName(output) == FileKind::AnimatedCursor) return PointerFormat::Ani;
    if (fileKindOfName(output) == FileKind::Cursor) return PointerFormat::Cursor;
    error = "give --format xcursor, cur or ani for " + output;
    return std::nullopt;
}

// The whole text must be a number from 1 to 256; trailing characters such as "32x" are rejected.
std::optional<int> pngFromSide(const std::string& value, std::string& error) {
    int side = 0;
    const auto [end, problem] = std::from_chars(value.data(), value.data() + value.size(), side);
    if (problem != std::errc() || end != value.data() + value.size() || side < 1 || side > 256) {
        error = "--png-from must be a side from 1 to 256, not \"" + value + "\"";
        return std::nullopt;
    }
    return side;
}

std::optional<Bytes> pointerFileBytes(CursorFrames& frames, PointerFormat format, std::string& error,
                                      const PngStorage& png) {
    switch (format) {
    case PointerFormat::Xcursor:
        // Takes `frames` by non-const reference because giveEveryFrameEverySize may fill in sizes
        // before the X cursor is built.
        if (!giveEveryFrameEverySize(frames, error)) return std::nullopt;
        return xcursorFileBytes(frames, error);
    case PointerFormat::Ani: return aniFileOfFrames(frames, error, png);
    case PointerFormat::Cursor: break;
    }
    // A .cur keeps only the first frame, so an empty frame list is reported as an error here
    // instead.
    if (frames.frames.empty()) {
        error = "The cursor has no frame";
        return std::nullopt;
    }
    return cursorFileOfFrame(frames.frames.front(), error, png);
}

bool isPointerConvert(const std::vector<std::string>& arguments) {
    if (!isConvertCommand(arguments) || arguments.size() < 3) return false;
    // --out-dir means the many-file form, which never takes this path.
    if (std::ranges::find(arguments, "--out-dir") != arguments.end()) return false;
    // The checks stop at the first match, so IN is only read for sniffing when there is no
    // --format and OUT does not name an .ani.
    return std::ranges::find(arguments, kPointerFormatFlag) != arguments.end() ||
           fileKindOfName(arguments[2]) == FileKind::AnimatedCursor || sniffPointerFile(arguments[1]).has_value();
}

int runPointerConvert(const std::vector<std::string>& arguments, const PictureDecoder& decoder,
                      const PictureEncoder* encoder, std::ostream& errors) {
    const auto usage = [&](const std::string& text) {
        errors << "pixalon: " << text << " (see pixalon --help)\n";
        return kConvertUsage;
    };
    if (arguments.size() < 3) return usage("--convert needs an input and an output file");
    const std::string& input = arguments[1];
    const std::string& output = arguments[2];
    std::optional<std::string> formatName;
    PngStorage png{encoder, 0};
    std::string formatError;
    // Options are read in pairs from index 3; when an option is repeated, the later value
    // overrides the earlier one.
    for (std::size_t i = 3; i < arguments.size(); i += 2) {
        if (arguments[i] != kPointerFormatFlag && arguments[i] != kPngFromFlag)
            return usage("unknown option " + arguments[i] + " for cursor files");
        if (i + 1 >= arguments.size()) return usage(arguments[i] + " needs a value");
        if (arguments[i] == kPointerFormatFlag) {
            formatName = arguments[i + 1];
            continue;
        }
        const auto side = pngFromSide(arguments[i + 1], formatError);
        if (!side) return usage(formatError);
        png.fromSide = *side;
    }
    const auto format = pointerOutputFormat(formatName, output, formatError);
    if (!format) return usage(formatError);

    std::string error;
    const auto bytes = readWholeFile(input, error);
    // readPointerFrames runs only if the file was read, so either failure leaves its reason in
    // `error` for the single message below.
    auto frames = bytes ? readPointerFrames(*bytes, &decoder, error) : std::nullopt;
    if (!frames) {
        errors << "pixalon: cannot read " << input << ": " << error << '\n';
        return kConvertFailed;
    }
    const auto written = pointerFileBytes(*frames, *format, error, png);
    if (!written) {
        errors << "pixalon: cannot convert " << input << ": " << error << '\n';
        return kConvertFailed;
    }
    if (!writeFileSafely(output, *written, error)) {
        errors << "pixalon: cannot write " << output << ": " << error << '\n';
        return kConvertFailed;
    }
    // A .cur holds one frame: the others are not dropped without a word.
    if (*format == PointerFormat::Cursor && frames->frames.size() > 1)
        errors << "pixalon: " << output << " holds the first of the " << frames->frames.size() << " frames of " << input
               << "; --format ani or xcursor keeps them all\n";
    return kConvertOk;
}

}  // namespace pix
