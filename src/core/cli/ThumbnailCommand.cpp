/*
 * Runs --thumbnail. It parses IN, OUT and an optional --size, refuses an IN larger than
 * kMaxThumbnailFileBytes before reading it, and reads at most that many bytes. It picks and scales
 * the picture with thumbnailPicture, encodes it as PNG and writes OUT. It also builds the
 * thumbnailer entry text that calls this command. Each failure prints one "pixalon:" line and
 * returns kThumbnailUsage or kThumbnailFailed.
 */
#include "cli/ThumbnailCommand.h"

#include <charconv>
#include <filesystem>
#include <ostream>

#include "cli/ThumbnailPicture.h"
#include "io/FileRead.h"
#include "io/SafeFileWrite.h"
#include "settings/DesktopFileTypes.h"

namespace pix {
namespace {

constexpr const char* kThumbnailFlag = "--thumbnail";
constexpr int kDefaultThumbnailSize = 128;

struct ThumbnailArguments {
    std::string in;
    std::string out;
    int size = kDefaultThumbnailSize;
};

// Only text that is wholly a number from 1 to kMaxThumbnailSize is accepted: "12a", "" and "0"
// give nothing.
std::optional<int> sizeValue(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxThumbnailSize)
        return std::nullopt;
    return value;
}

std::optional<ThumbnailArguments> parse(const std::vector<std::string>& arguments, std::string& problem) {
    ThumbnailArguments parsed;
    std::vector<std::string> files;
    // --size may come anywhere after the flag. Anything else counts as a file, so an unknown
    // option becomes an extra file and fails the count of two below.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--size") {
            const auto size = i + 1 < arguments.size() ? sizeValue(arguments[i + 1]) : std::nullopt;
            if (!size) {
                problem = "--size needs a number of pixels from 1 to " + std::to_string(kMaxThumbnailSize);
                return std::nullopt;
            }
            parsed.size = *size;
            ++i;
        } else {
            files.push_back(arguments[i]);
        }
    }
    if (files.size() != 2) {
        problem = "--thumbnail needs IN and OUT.png (see pixalon --help)";
        return std::nullopt;
    }
    parsed.in = files[0];
    parsed.out = files[1];
    return parsed;
}

}  // namespace

bool isThumbnailCommand(const std::vector<std::string>& arguments) {
    return !arguments.empty() && arguments.front() == kThumbnailFlag;
}

int runThumbnailCommand(const std::vector<std::string>& arguments, const PictureDecoder& decoder,
                        const PictureEncoder& encoder, std::ostream& errors) {
    std::string error;
    const auto parsed = parse(arguments, error);
    if (!parsed) {
        errors << "pixalon: " << error << '\n';
        return kThumbnailUsage;
    }
    std::error_code sizeError;
    // When file_size fails it returns the largest value with `sizeError` set. The second test
    // keeps a missing file from being called too large, and readFileHead then reports it.
    if (std::filesystem::file_size(parsed->in, sizeError) > kMaxThumbnailFileBytes && !sizeError) {
        errors << "pixalon: " << parsed->in << ": larger than any icon or cursor, not read\n";
        return kThumbnailFailed;
    }
    // readFileHead is given the same limit as the size check.
    const auto bytes = readFileHead(parsed->in, kMaxThumbnailFileBytes, error);
    if (!bytes) {
        errors << "pixalon: cannot read " << parsed->in << ": " << error << '\n';
        return kThumbnailFailed;
    }
    const auto picture = thumbnailPicture(*bytes, parsed->size, &decoder, error);
    if (!picture) {
        errors << "pixalon: " << parsed->in << ": " << error << '\n';
        return kThumbnailFailed;
    }
    const auto png = encoder.encodePng(*picture, error);
    // A PNG encoding failure is reported as OUT not written, with the encoder's message.
    if (!png || !writeFileSafely(parsed->out, *png, error)) {
        errors << "pixalon: cannot write " << parsed->out << ": " << error << '\n';
        return kThumbnailFailed;
    }
    return kThumbnailOk;
}

std::string thumbnailerEntryText(const std::string& executable) {
    std::string types;
    // Every MIME type is followed by ";", the last one included, as a desktop entry list is
    // written.
    for (const auto& type : thumbnailedMimeTypes()) types += type + ";";
    // The file manager fills in %i, %o and %s with the input file, the output file and the wanted
    // size.
    return "[Thumbnailer Entry]\n"
           "TryExec=" + executable + "\n"
           "Exec=" + executable + " --thumbnail %i %o --size %s\n"
           "MimeType=" + types + "\n";
}

}  // namespace pix
