/*
 * Builds a cursor, animated cursor or X cursor file from picture files named on the command line.
 * parseMakeCursor turns the arguments into a MakeCursorRequest of frames holding PictureItems and
 * throws UsageProblem at the first bad argument. MakeCursor::run picks the output format, reads
 * each item's source (a drawing, a decoded picture, or an icon's largest image), renders or
 * resamples it to each wanted size with its hot spot, orders and de-duplicates each frame's images
 * by nominal size, and encodes them with pointerFileBytes. The file is written with
 * writeFileSafely only after all of that has succeeded, and runMakeCursorCommand turns any
 * UsageProblem into kConvertUsage.
 */
#include "cli/MakeCursorCommand.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <ostream>
#include <set>

#include "document/HotspotScale.h"
#include "document/IconImage.h"
#include "document/Resample.h"
#include "cli/ConvertCommand.h"
#include "io/FileRead.h"
#include "formats/ico/IconSizes.h"
#include "formats/picture/PictureLoader.h"
#include "io/SafeFileWrite.h"
#include "formats/ico/IconReader.h"
#include "cli/PointerConvert.h"
#include "formats/xcursor/XcursorFile.h"

namespace pix {
namespace {

constexpr const char* kMakeCursorFlag = "--make-cursor";

// Thrown only while parsing and caught only in runMakeCursorCommand, which prints its text as a
// single usage line.
struct UsageProblem {
    std::string text;
};

// The whole text must be a decimal number in [low, high]: "12px" stops from_chars before the end,
// and "-3" parses but fails the range check, so both throw.
int numberInRange(const std::string& text, int low, int high, const std::string& what) {
    int value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw UsageProblem{what + " must be a whole number from " + std::to_string(low) + " to " +
                           std::to_string(high) + ", not \"" + text + "\""};
    return value;
}

// Splits at the first comma, so "3,4,5" gives a Y text of "4,5", which fails the end check; each
// coordinate must lie from 0 to kMaxXcursorSide - 1.
CursorHotspot hotspotOf(const std::string& text) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) throw UsageProblem{"a hot spot is X,Y, not \"" + text + "\""};
    return {numberInRange(text.substr(0, comma), 0, kMaxXcursorSide - 1, "a hot spot's X"),
            numberInRange(text.substr(comma + 1), 0, kMaxXcursorSide - 1, "a hot spot's Y")};
}

// SIZE:FILE:X,Y, or a FILE alone.
struct PictureItem {
    std::optional<int> nominalSize;
    std::string file;
    CursorHotspot hotspot;
};

// Returns nothing, meaning the argument is a plain FILE, unless it has two distinct colons, only
// digits before the first one, and a comma after the last one. The file is everything between the
// first and last colon, so "32:a:b.png:1,2" names "a:b.png". Once the shape matches, a size out of
// range or a bad hot spot throws instead of falling back to a plain FILE.
std::optional<PictureItem> sizedItemOf(const std::string& argument) {
    const auto first = argument.find(':');
    const auto last = argument.rfind(':');
    if (first == std::string::npos || first == last || first == 0) return std::nullopt;
    const std::string size = argument.substr(0, first);
    const std::string spot = argument.substr(last + 1);
    if (!std::ranges::all_of(size, [](char c) { return c >= '0' && c <= '9'; }) ||
        spot.find(',') == std::string::npos)
        return std::nullopt;
    return PictureItem{numberInRange(size, 1, kMaxXcursorSide, "a nominal size"), argument.substr(first + 1, last - first - 1),
                       hotspotOf(spot)};
}

// delayMs 0 marks the implicit frame opened by pictures given before any --frame; --frame only
// accepts 1 or more, so 0 cannot come from the command line.
struct FramePlan {
    std::uint32_t delayMs = 0;
    std::vector<PictureItem> items;
};

struct MakeCursorRequest {
    std::string output;
    std::optional<std::string> format;
    // Passed unchanged to PngStorage when the file is encoded.
    int pngFrom = 0;
    std::vector<int> sizes;
    // Used for every plain FILE item when run() executes, so the last --hotspot on the command
    // line applies to all of them, wherever they appear.
    CursorHotspot hotspot;
    std::vector<FramePlan> frames;
};

// Walks the arguments once; each option consumes its value by advancing `i`.
MakeCursorRequest parseMakeCursor(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2 || arguments[1].starts_with("-")) throw UsageProblem{"--make-cursor needs an output file"};
    MakeCursorRequest request;
    request.output = arguments[1];
    bool framed = false;
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool option = argument == "--format" || argument == "--sizes" || argument == "--hotspot" ||
                            argument == "--frame" || argument == "--png-from";
        // One check covers the value of all five options, so an option at the very end fails here
        // rather than reading past the vector.
        if (option && i + 1 >= arguments.size()) throw UsageProblem{argument + " needs a value"};
        if (argument == "--format") {
            request.format = arguments[++i];
        } else if (argument == "--png-from") {
            std::string error;
            const auto side = pngFromSide(arguments[++i], error);
            if (!side) throw UsageProblem{error};
            request.pngFrom = *side;
        } else if (argument == "--sizes") {
            const std::string& list = arguments[++i];
            // The loop runs while `at` is at most the size, so an empty last piece is still
            // parsed: "16,32," ends with "", which numberInRange rejects, and an empty list is
            // rejected the same way.
            for (std::size_t at = 0; at <= list.size();) {
                const auto comma = std::min(list.find(',', at), list.size());
                request.sizes.push_back(numberInRange(list.substr(at, comma - at), 1, kMaxXcursorSide, "a size"));
                at = comma + 1;
            }
        } else if (argument == "--hotspot") {
            request.hotspot = hotspotOf(arguments[++i]);
        } else if (argument == "--frame") {
            framed = true;
            // A frame's delay must lie from 1 to 3600000 milliseconds.
            request.frames.push_back({static_cast<std::uint32_t>(numberInRange(arguments[++i], 1, 3600000, "--frame")), {}});
        } else if (argument.starts_with("-")) {
            throw UsageProblem{"unknown option " + argument + " for --make-cursor"};
        } else {
            // Pictures given before any --frame open an implicit first frame with delay 0.
            if (request.frames.empty()) request.frames.push_back({});
            auto item = sizedItemOf(argument);
            // A SIZE:FILE:X,Y item is refused when --sizes has already been given, because the two
            // ways of choosing sizes do not combine.
            if (item && !request.sizes.empty())
                throw UsageProblem{argument + " gives its own size: with --sizes, give the picture alone"};
            request.frames.back().items.push_back(item ? *item : PictureItem{std::nullopt, argument, {}});
        }
    }
    if (request.frames.empty()) throw UsageProblem{"--make-cursor needs at least one picture"};
    // With any --frame present, a first frame of delay 0 can only be the implicit one, so pictures
    // came before the first --frame.
    if (framed && request.frames.front().delayMs == 0) throw UsageProblem{"a picture before the first --frame"};
    // For example "--frame 100 --frame 200 a.png" leaves the first frame with no pictures.
    for (const FramePlan& frame : request.frames)
        if (frame.items.empty()) throw UsageProblem{"a --frame without a picture"};
    return request;
}

// A picture file with each pixel's alpha: a drawing (kept to be rendered at each size), a
// picture the decoder reads, or an icon or cursor (its largest image).
struct SourcePicture {
    std::shared_ptr<const Drawing> drawing;
    RgbaImage pixels;
    int width = 0;
    int height = 0;
};

// Drawings are tried first, and only when a drawings port exists; a drawing is kept unrendered,
// with its natural size as the source size. Anything else goes through readPictureSource: an icon
// or cursor contributes the pixels of its largest image, and any other picture is decoded with
// alpha.
std::optional<SourcePicture> readSourcePicture(const std::string& path, const ConvertPorts& ports, std::string& error) {
    auto bytes = readWholeFile(path, error);
    if (!bytes) return std::nullopt;
    SourcePicture picture;
    if (ports.drawings && ports.drawings->isDrawing(*bytes)) {
        picture.drawing = ports.drawings->read(*bytes, error);
        if (!picture.drawing) return std::nullopt;
        const auto natural = picture.drawing->naturalSize();
        if (!natural || natural->width < 1 || natural->height < 1) {
            error = "a drawing without a size";
            return std::nullopt;
        }
        picture.width = natural->width;
        picture.height = natural->height;
        return picture;
    }
    const auto source = readPictureSource(path, ports.decoder, error);
    if (!source) return std::nullopt;
    if (source->icon) {
        auto read = readIconDocument(std::make_shared<const Bytes>(source->bytes), &ports.decoder, error);
        if (!read || read->document.images.empty()) return std::nullopt;
        picture.pixels = largestImage(read->document).pixels();
    } else {
        auto pixels = ports.decoder.decodeWithAlpha(source->bytes, error);
        if (!pixels) return std::nullopt;
        picture.pixels = std::move(*pixels);
    }
    picture.width = picture.pixels.width;
    picture.height = picture.pixels.height;
    return picture;
}

// Packs each pixel into one 32-bit word with alpha in the top byte, then red, green and blue,
// keeping the pixel order.
std::vector<std::uint32_t> argbOfPixels(const RgbaImage& pixels) {
    std::vector<std::uint32_t> argb;
    argb.reserve(pixels.pixels.size());
    for (const Rgba& p : pixels.pixels)
        argb.push_back(std::uint32_t{p.a} << 24 | std::uint32_t{p.r} << 16 | std::uint32_t{p.g} << 8 | p.b);
    return argb;
}

// A side that means "keep the picture's own size"; every requested size is at least 1, so 0 cannot
// clash with one.
constexpr int kOwnSide = 0;

// The picture with its longer side `side` (its own size for kOwnSide).
std::optional<RgbaImage> pictureAtSide(const SourcePicture& picture, int side, std::string& error) {
    int width = picture.width;
    int height = picture.height;
    if (side != kOwnSide) {
        const int longer = std::max(width, height);
        // Scales both sides by side / longer, rounding to nearest, with a minimum of 1: 100 x 50
        // at side 32 gives (3200+50)/100 = 32 and (1600+50)/100 = 16.
        width = std::max(1, (width * side + longer / 2) / longer);
        height = std::max(1, (height * side + longer / 2) / longer);
    }
    // This check comes after scaling, so a picture taken at its own size that is too large fails
    // here, and the message asks for --sizes.
    if (width > kMaxXcursorSide || height > kMaxXcursorSide) {
        error = std::to_string(width) + " x " + std::to_string(height) + " pixels is larger than a cursor (" +
                std::to_string(kMaxXcursorSide) + " a side); give --sizes";
        return std::nullopt;
    }
    // A drawing is rendered at exactly this size; pixels are returned as they are when the size
    // already matches, and resampled otherwise.
    if (picture.drawing) return picture.drawing->render(width, height, error);
    if (width == picture.pixels.width && height == picture.pixels.height) return picture.pixels;
    return resampled(picture.pixels, width, height);
}

CursorImage cursorImageOf(const RgbaImage& pixels, int nominalSize, CursorHotspot hotspot) {
    return {nominalSize, pixels.width, pixels.height, hotspot.x, hotspot.y, argbOfPixels(pixels)};
}

// One run over a parsed request; `ports_` is a reference, so the ports must outlive this object.
class MakeCursor {
public:
    MakeCursor(MakeCursorRequest request, const ConvertPorts& ports, std::ostream& errors)
        : request_(std::move(request)), ports_(ports), errors_(errors) {}

    int run() {
        std::string error;
        const auto format = pointerOutputFormat(request_.format, request_.output, error);
        if (!format) {
            errors_ << "pixalon: " << error << " (see pixalon --help)\n";
            return kConvertUsage;
        }
        // A .cur with several frames is refused before any picture is read.
        if (*format == PointerFormat::Cursor && request_.frames.size() > 1) {
            errors_ << "pixalon: a .cur holds one frame; write an .ani or an X cursor for an animation (see pixalon "
                       "--help)\n";
            return kConvertUsage;
        }
        CursorFrames cursor;
        for (const FramePlan& plan : request_.frames) {
            CursorFrame frame;
            frame.delayMs = plan.delayMs;
            for (const PictureItem& item : plan.items)
                if (!addImages(item, frame)) return kConvertFailed;
            // Sorting by nominal size puts equal sizes next to each other, so adjacent_find
            // catches any repeat. Examples are two plain FILEs of the same longer side with no
            // --sizes, or two FILEs both taken at the same --sizes.
            std::ranges::sort(frame.images, {}, &CursorImage::nominalSize);
            const auto twice = std::ranges::adjacent_find(frame.images, {}, &CursorImage::nominalSize);
            if (twice != frame.images.end()) {
                errors_ << "pixalon: the size " << twice->nominalSize << " is given twice in a frame\n";
                return kConvertUsage;
            }
            cursor.frames.push_back(std::move(frame));
        }
        // Nothing touches OUT until the whole file has been built in memory.
        const auto bytes = pointerFileBytes(cursor, *format, error, PngStorage{ports_.encoder, request_.pngFrom});
        if (!bytes) {
            errors_ << "pixalon: cannot make " << request_.output << ": " << error << '\n';
            return kConvertFailed;
        }
        if (!writeFileSafely(request_.output, *bytes, error)) {
            errors_ << "pixalon: cannot write " << request_.output << ": " << error << '\n';
            return kConvertFailed;
        }
        return kConvertOk;
    }

private:
    bool fail(const std::string& file, const std::string& why) {
        errors_ << "pixalon: cannot read " << file << ": " << why << '\n';
        return false;
    }

    bool addImages(const PictureItem& item, CursorFrame& frame) {
        std::string error;
        const auto source = readSourcePicture(item.file, ports_, error);
        if (!source) return fail(item.file, error);
        // A sized item carries its own hot spot; a plain FILE uses --hotspot, which defaults to
        // 0,0.
        const CursorHotspot given = item.nominalSize ? item.hotspot : request_.hotspot;
        // This branch handles sized items, and plain FILEs when --sizes was not given.
        if (item.nominalSize || request_.sizes.empty()) {
            // The picture at its own size (a drawing at the nominal size).
            const int side = source->drawing && item.nominalSize ? *item.nominalSize : kOwnSide;
            const auto pixels = pictureAtSide(*source, side, error);
            if (!pixels) return fail(item.file, error);
            // The hot spot is checked against the pixels actually stored; here it is not scaled.
            if (given.x >= pixels->width || given.y >= pixels->height)
                return fail(item.file, "the hot spot " + std::to_string(given.x) + "," + std::to_string(given.y) +
                                           " lies outside its " + std::to_string(pixels->width) + " x " +
                                           std::to_string(pixels->height) + " pixels");
            frame.images.push_back(
                cursorImageOf(*pixels, item.nominalSize.value_or(std::max(pixels->width, pixels->height)), given));
            return true;
        }
        // With --sizes, the hot spot is given in the source's own pixels, so it is checked there,
        // once, before any scaling.
        if (given.x >= source->width || given.y >= source->height)
            return fail(item.file, "the hot spot " + std::to_string(given.x) + "," + std::to_string(given.y) +
                                       " lies outside its " + std::to_string(source->width) + " x " +
                                       std::to_string(source->height) + " pixels");
        // The set drops repeated sizes and visits them in ascending order: --sizes 48,32,48 makes
        // 32 and then 48.
        for (int size : std::set<int>(request_.sizes.begin(), request_.sizes.end())) {
            const auto pixels = pictureAtSide(*source, size, error);
            if (!pixels) return fail(item.file, error);
            // Each coordinate is mapped from the source side to the scaled side, x by width and y
            // by height.
            const CursorHotspot scaled{scaledHotspotCoordinate(given.x, source->width, pixels->width),
                                       scaledHotspotCoordinate(given.y, source->height, pixels->height)};
            frame.images.push_back(cursorImageOf(*pixels, size, scaled));
        }
        return true;
    }

    MakeCursorRequest request_;
    const ConvertPorts& ports_;
    std::ostream& errors_;
};

}  // namespace

bool isMakeCursorCommand(const std::vector<std::string>& arguments) {
    return !arguments.empty() && arguments.front() == kMakeCursorFlag;
}

int runMakeCursorCommand(const std::vector<std::string>& arguments, const ConvertPorts& ports, std::ostream& errors) {
    // Only parsing throws UsageProblem; failures inside run() come back as exit codes.
    try {
        return MakeCursor(parseMakeCursor(arguments), ports, errors).run();
    } catch (const UsageProblem& problem) {
        errors << "pixalon: " << problem.text << " (see pixalon --help)\n";
        return kConvertUsage;
    }
}

}  // namespace pix
