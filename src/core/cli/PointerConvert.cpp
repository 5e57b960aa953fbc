#include "cli/PointerConvert.h"

#include <algorithm>
#include <cctype>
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
constexpr std::size_t kSniffBytes = 16;

std::optional<PointerFormat> pointerFormatNamed(const std::string& name) {
    if (name == "xcursor") return PointerFormat::Xcursor;
    if (name == "ani") return PointerFormat::Ani;
    if (name == "cur") return PointerFormat::Cursor;
    return std::nullopt;
}

std::optional<PointerFormat> sniffPointerFile(const std::string& path) {
    std::string ignored;
    const auto head = readFileHead(path, kSniffBytes, ignored);
    if (!head) return std::nullopt;
    const auto format = sniffPointerFormat(*head);
    return format == PointerFormat::Cursor ? std::nullopt : format;
}

}  // namespace

bool isPointerConvert(const std::vector<std::string>& arguments) {
    if (!isConvertCommand(arguments) || arguments.size() < 3) return false;
    if (std::ranges::find(arguments, "--out-dir") != arguments.end()) return false;
    return std::ranges::find(arguments, kPointerFormatFlag) != arguments.end() ||
           fileKindOfName(arguments[2]) == FileKind::AnimatedCursor || sniffPointerFile(arguments[1]).has_value();
}

int runPointerConvert(const std::vector<std::string>& arguments, const PictureDecoder& decoder, std::ostream& errors) {
    const auto usage = [&](const std::string& text) {
        errors << "pixalon: " << text << " (see pixalon --help)\n";
        return kConvertUsage;
    };
    if (arguments.size() < 3) return usage("--convert needs an input and an output file");
    const std::string& input = arguments[1];
    const std::string& output = arguments[2];
    std::optional<PointerFormat> format;
    for (std::size_t i = 3; i < arguments.size(); i += 2) {
        if (arguments[i] != kPointerFormatFlag) return usage("unknown option " + arguments[i] + " for cursor files");
        if (i + 1 >= arguments.size()) return usage("--format needs a value");
        format = pointerFormatNamed(arguments[i + 1]);
        if (!format) return usage("--format must be xcursor, cur or ani, not \"" + arguments[i + 1] + "\"");
    }
    if (!format && fileKindOfName(output) == FileKind::AnimatedCursor) format = PointerFormat::Ani;
    if (!format && fileKindOfName(output) == FileKind::Cursor) format = PointerFormat::Cursor;
    if (!format) return usage("give --format xcursor, cur or ani for " + output);

    std::string error;
    const auto bytes = readWholeFile(input, error);
    auto frames = bytes ? readPointerFrames(*bytes, &decoder, error) : std::nullopt;
    if (!frames) {
        errors << "pixalon: cannot read " << input << ": " << error << '\n';
        return kConvertFailed;
    }
    std::optional<Bytes> written;
    switch (*format) {
    case PointerFormat::Xcursor:
        if (giveEveryFrameEverySize(*frames, error)) written = xcursorFileBytes(*frames, error);
        break;
    case PointerFormat::Ani: written = aniFileOfFrames(*frames, error); break;
    case PointerFormat::Cursor: written = cursorFileOfFrame(frames->frames.front(), error); break;
    }
    if (!written) {
        errors << "pixalon: cannot convert " << input << ": " << error << '\n';
        return kConvertFailed;
    }
    if (!writeFileSafely(output, *written, error)) {
        errors << "pixalon: cannot write " << output << ": " << error << '\n';
        return kConvertFailed;
    }
    return kConvertOk;
}

}  // namespace pix
