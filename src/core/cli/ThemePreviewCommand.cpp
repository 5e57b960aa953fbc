/*
 * Runs --theme-preview: takes the theme folder and output path from fixed positions, reads any
 * --size pairs after them, builds the sheet with themePreview, encodes it as PNG and writes it
 * with writeFileSafely. Each failure prints one "pixalon:" line and returns --convert's usage or
 * failure status.
 */
#include "cli/ThemePreviewCommand.h"

#include <charconv>
#include <ostream>

#include "cli/ConvertCommand.h"
#include "formats/pointer/ThemePreview.h"
#include "formats/xcursor/XcursorFile.h"
#include "io/SafeFileWrite.h"
#include "ports/PictureEncoder.h"

namespace pix {
namespace {
constexpr int kDefaultPreviewSize = 32;
}  // namespace

bool isThemePreviewCommand(const std::vector<std::string>& arguments) {
    return !arguments.empty() && arguments.front() == "--theme-preview";
}

int runThemePreviewCommand(const std::vector<std::string>& arguments, const PictureEncoder& encoder,
                           std::ostream& errors) {
    const auto usage = [&](const std::string& text) {
        errors << "pixalon: " << text << " (see pixalon --help)\n";
        return kConvertUsage;
    };
    // Neither positional argument may start with "-", so an option put in their place is a usage
    // error, not a path.
    if (arguments.size() < 3 || arguments[1].starts_with("-") || arguments[2].starts_with("-"))
        return usage("--theme-preview needs a theme folder and an output file");
    int size = kDefaultPreviewSize;
    // Options come as pairs from index 3. A later --size replaces an earlier one, and a missing
    // value is read as "" and refused.
    for (std::size_t i = 3; i < arguments.size(); i += 2) {
        if (arguments[i] != "--size") return usage("unknown option " + arguments[i] + " for --theme-preview");
        const std::string value = i + 1 < arguments.size() ? arguments[i + 1] : "";
        const auto [end, problem] = std::from_chars(value.data(), value.data() + value.size(), size);
        if (problem != std::errc() || end != value.data() + value.size() || size < 8 || size > kMaxXcursorSide)
            return usage("--size must be a whole number from 8 to " + std::to_string(kMaxXcursorSide) + ", not \"" +
                         value + "\"");
    }
    std::string error;
    const auto sheet = themePreview(arguments[1], size, error);
    // When themePreview fails, encoding is skipped and `error` keeps its message for the one
    // report below.
    const auto png = sheet ? encoder.encodePng(*sheet, error) : std::nullopt;
    if (!png) {
        errors << "pixalon: " << error << '\n';
        return kConvertFailed;
    }
    if (!writeFileSafely(arguments[2], *png, error)) {
        errors << "pixalon: cannot write " << arguments[2] << ": " << error << '\n';
        return kConvertFailed;
    }
    return kConvertOk;
}

}  // namespace pix
