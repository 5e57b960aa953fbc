/*
 * Runs the --convert command. It sends the standard-stream, pointer and batch forms to their own
 * runners and performs the one-file conversion itself. `parseArguments` turns IN, OUT and the
 * option pairs into a ConvertRequest and throws UsageError for anything wrong, which callers turn
 * into kConvertUsage. A Conversion reads IN into one ConvertSource: an icon document, a drawing,
 * or a picture with an optional copy that keeps opacity. It then builds OUT's bytes for the
 * OutputKind named by OUT's extension, drops the source and its decode hold, and writes OUT only
 * once the bytes are complete. The usage and help texts live here as well.
 */
#include "cli/ConvertCommand.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <ostream>

#include "canvas/ImportFit.h"
#include "cli/BatchConvert.h"
#include "document/HotspotScale.h"
#include "formats/bmp/BmpWriter.h"
#include "formats/pe/FileIcon.h"
#include "io/FileRead.h"
#include "formats/ico/IconSizes.h"
#include "formats/picture/OpenedPicture.h"
#include "io/SafeFileWrite.h"
#include "formats/ico/IconReader.h"
#include "formats/ico/IconWriter.h"
#include "cli/PointerConvert.h"
#include "cli/StandardStreams.h"
#include "formats/icns/IcnsFile.h"
#include "io/FileKind.h"

namespace pix {

namespace {

// Compared against the first argument only; the later arguments are read by position.
constexpr const char* kConvertFlag = "--convert";
// The depth a picture becomes when no --depth is given and it has no see-through pixels in the
// path that keeps opacity.
constexpr int kDefaultIconDepth = 8;

// Chosen from OUT's file name alone, never from its contents.
enum class OutputKind { Icon, Cursor, Bitmap, Png, Icns };

// Filled by `parseArguments`. Each optional field stays empty when its option was not given, and a
// repeated option keeps its last value.
struct ConvertRequest {
    std::string input;
    std::string output;
    OutputKind kind = OutputKind::Icon;
    // Set only for .ico or .cur output; `parseArguments` refuses --depth for other outputs.
    std::optional<int> depth;
    // Set only for .cur output. Both coordinates are at least 0 here, and the upper bounds are
    // checked against the images in `placeHotspots`.
    std::optional<std::pair<int, int>> hotspot;
    std::optional<ImageSize> size;  // the document a larger picture is fitted to
    bool fitAspect = false;
    // Empty means --sizes was not given. When given, the sides are kept in the order written, with
    // no repeats.
    std::vector<int> sizes;  // one image per side
    // Set only for .png output. It has no upper bound yet; `pngPicture` checks it against the
    // images IN holds.
    std::optional<int> image;  // counted from 1
};

// Thrown by the parse helpers and caught by `runSingleConvert` and `convertArgumentsError`, which
// turn the text into a message.
struct UsageError {
    std::string text;
};

// The whole text must be consumed, so "12a", "" and " 12" all fail. `from_chars` accepts a leading
// "-" but not "+", so "-3" is read as -3 and "+3" fails. A value too large for int fails too, with
// result_out_of_range.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Any other kind of name, such as .svg, .jpg or no extension, has no output kind, and
// `parseArguments` turns that into a usage error.
std::optional<OutputKind> outputKind(const std::string& path) {
    switch (fileKindOfName(path)) {
    case FileKind::Icon: return OutputKind::Icon;
    case FileKind::Cursor: return OutputKind::Cursor;
    case FileKind::Bitmap: return OutputKind::Bitmap;
    case FileKind::Png: return OutputKind::Png;
    case FileKind::Icns: return OutputKind::Icns;
    default: return std::nullopt;
    }
}

// Whether a depth is allowed is decided by IconImage::validDepth; the message names the depths it
// is expected to accept.
int parseDepth(const std::string& text) {
    const auto depth = wholeNumber(text);
    if (!depth || !IconImage::validDepth(*depth))
        throw UsageError{"--depth must be 1, 4, 8, 24 or 32, not \"" + text + "\""};
    return *depth;
}

// Two whole numbers either side of the first of the separators ("X,Y", "WxH").
std::optional<std::pair<int, int>> numberPair(std::string_view text, std::string_view separators) {
    // Only the first separator splits, so "3,4,5" reads "3" and then "4,5", which is not a whole
    // number, and the pair fails. A text with no separator fails at once.
    const auto at = text.find_first_of(separators);
    if (at == std::string_view::npos) return std::nullopt;
    const auto first = wholeNumber(text.substr(0, at));
    const auto second = wholeNumber(text.substr(at + 1));
    if (!first || !second) return std::nullopt;
    return std::pair{*first, *second};
}

std::pair<int, int> parseHotspot(const std::string& text) {
    const auto point = numberPair(text, ",");
    // Negative coordinates are refused here, while the image bounds are checked later. For
    // example, "-1,5" and "5" fail, and "7,9" is kept.
    if (!point || point->first < 0 || point->second < 0)
        throw UsageError{"--hotspot must be X,Y with whole numbers, not \"" + text + "\""};
    return *point;
}

// "WxH" with sides of 4 to 256, the width a multiple of 4, as the size dialog allows.
ImageSize parseSize(const std::string& text) {
    // Both "x" and "X" separate. For example, "32x32" is kept, "30x32" fails because 30 is not a
    // multiple of 4, and "32x2" fails its range.
    const auto sides = numberPair(text, "xX");
    const auto inRange = [](int side) { return side >= 4 && side <= kMaxDocumentSide; };
    if (!sides || !inRange(sides->first) || !inRange(sides->second) || sides->first % 4 != 0)
        throw UsageError{"--size must be WxH with sides of 4 to 256 and a width that is a multiple of 4, not \"" +
                         text + "\""};
    return {sides->first, sides->second};
}

// The largest image side OUT holds.
int largestSide(OutputKind kind) { return kind == OutputKind::Icns ? IconImage::kMaxSide : IconImage::kMaxIconFileSide; }

// "16,24,32": each side 1 to `largest`, none twice.
std::vector<int> parseSizes(const std::string& text, int largest) {
    // The loop runs while `start <= text.size()`, so an empty text, a trailing comma or two commas
    // in a row produce an empty piece, which fails. For example, "16,24": the first comma is at 2,
    // giving "16"; start becomes 3, find gives npos, clamped to 5, giving "24"; start becomes 6
    // and the loop ends. "16,16" fails as a repeat.
    std::vector<int> sides;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const auto side = wholeNumber(std::string_view(text).substr(start, comma - start));
        if (!side || *side < 1 || *side > largest || std::ranges::find(sides, *side) != sides.end())
            throw UsageError{"--sizes must be different sides of 1 to " + std::to_string(largest) +
                             " separated by commas, not \"" + text + "\""};
        sides.push_back(*side);
        start = comma + 1;
    }
    return sides;
}

// Only numbers below 1 are refused here; whether an image of that number exists is known only
// after IN is read.
int parseImageNumber(const std::string& text) {
    const auto number = wholeNumber(text);
    if (!number || *number < 1) throw UsageError{"--image must be a number from 1, not \"" + text + "\""};
    return *number;
}

// The match is case-sensitive: "fill" stretches (false) and "aspect" keeps proportions (true),
// while "Fill" is a usage error.
bool parseFit(const std::string& text) {
    if (text == "fill") return false;
    if (text == "aspect") return true;
    throw UsageError{"--fit must be fill or aspect, not \"" + text + "\""};
}

ConvertRequest parseArguments(const std::vector<std::string>& arguments) {
    // arguments[0] is "--convert", so at least IN and OUT must follow it.
    if (arguments.size() < 3) throw UsageError{"--convert needs an input and an output file"};
    ConvertRequest request;
    request.input = arguments[1];
    request.output = arguments[2];
    // The output kind must be known before the options are read, because which options apply
    // depends on it.
    const auto kind = outputKind(request.output);
    if (!kind) throw UsageError{"the output file must end in .ico, .cur, .icns, .bmp or .png: " + request.output};
    request.kind = *kind;
    // Options are read in pairs from index 3, and a later repeat of an option overwrites the
    // earlier value.
    for (std::size_t i = 3; i < arguments.size(); i += 2) {
        const std::string& option = arguments[i];
        // An option left without a value at the end is refused rather than read past the end of
        // the list.
        if (i + 1 >= arguments.size()) throw UsageError{option + " needs a value"};
        const std::string& value = arguments[i + 1];
        const bool iconOutput = request.kind == OutputKind::Icon || request.kind == OutputKind::Cursor;
        if (option == "--depth" && iconOutput)
            request.depth = parseDepth(value);
        else if (option == "--sizes" && (iconOutput || request.kind == OutputKind::Icns))
            request.sizes = parseSizes(value, largestSide(request.kind));
        else if (option == "--image" && request.kind == OutputKind::Png)
            request.image = parseImageNumber(value);
        else if (option == "--hotspot" && request.kind == OutputKind::Cursor)
            request.hotspot = parseHotspot(value);
        else if (option == "--size")
            request.size = parseSize(value);
        else if (option == "--fit")
            request.fitAspect = parseFit(value);
        else if (option == "--depth" || option == "--hotspot" || option == "--sizes" || option == "--image")
            throw UsageError{option + " does not apply to " + request.output};
        else
            throw UsageError{"unknown option " + option};
    }
    // Checked after the loop, so the two options are refused together in either order.
    if (!request.sizes.empty() && request.size) throw UsageError{"--sizes and --size do not go together"};
    return request;
}

// Used as a fallback when the drawing port does not recognise the file's first bytes: a .svg or
// .svgz name is enough.
bool namesDrawing(const std::string& path) {
    const FileKind kind = fileKindOfName(path);
    return kind == FileKind::Svg || kind == FileKind::Svgz;
}

// Strips leading spaces only and keeps trailing ones; a text of nothing but spaces becomes empty.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

// Only the first argument decides, so every --convert variant matches here and is told apart in
// `runConvertCommand`.
bool isConvertCommand(const std::vector<std::string>& arguments) {
    return !arguments.empty() && arguments.front() == kConvertFlag;
}

// The order of checks matters. Standard streams come first, and the callback re-enters
// `runConvertCommand` with the file arguments it is given, so a pointer or batch form read through
// "-" still reaches its own runner. The pointer form is checked before the batch form, and
// anything else is a one-file conversion.
int runConvertCommand(const std::vector<std::string>& arguments, const ConvertPorts& ports, std::ostream& errors) {
    if (usesStandardStreams(arguments))
        return convertThroughStandardStreams(arguments, errors, [&](const std::vector<std::string>& files, std::ostream& e) {
            return runConvertCommand(files, ports, e);
        });
    if (isPointerConvert(arguments)) return runPointerConvert(arguments, ports.decoder, ports.encoder, errors);
    if (isBatchConvert(arguments)) return runBatchConvert(arguments, ports, errors);
    return runSingleConvert(arguments, ports, errors);
}

// Only parses the arguments, reading no file. It returns the usage text, or nothing when the
// arguments would be accepted.
std::optional<std::string> convertArgumentsError(const std::vector<std::string>& arguments) {
    try {
        parseArguments(arguments);
    } catch (const UsageError& usage) {
        return usage.text;
    }
    return std::nullopt;
}

namespace {

// What IN gave: every image of an icon or cursor, a drawing, or one picture.
struct ConvertSource {
    // After a successful `readSource`, exactly one of document, drawing and picture is set.
    // `withAlpha` is set only alongside a picture.
    std::optional<IconDocument> document;
    std::unique_ptr<Drawing> drawing;
    std::optional<OpenedPicture> picture;
    // The picture with each pixel's opacity, when it is small enough to hold twice.
    std::optional<RgbaImage> withAlpha;
};

// Pictures up to this many pixels are decoded a second time with their opacity (16 MB):
// every picture an icon is made from at its own size, and most that --sizes shrinks.
constexpr std::int64_t kMaxAlphaPicturePixels = 4 * 1024 * 1024;

// True as soon as one pixel has an opacity below 255, so a fully opaque picture keeps the
// non-alpha path.
bool hasSeeThroughPixels(const RgbaImage& pixels) {
    return std::any_of(pixels.pixels.begin(), pixels.pixels.end(), [](const Rgba& p) { return p.a < 255; });
}

// Runs one request once. State flows from `readSource` into `source_`, then through `outputBytes`
// into a byte buffer, and then to `writeFileSafely`. Any step that fails records its message and
// status through `fail`.
class Conversion {
public:
    Conversion(ConvertRequest request, const ConvertPorts& ports, std::ostream& errors, DecodeBudget* budget)
        : request_(std::move(request)), ports_(ports), errors_(errors), budget_(budget) {}

    // Returns kConvertOk only when OUT was written. Every other path returns kConvertFailed or,
    // for a hotspot outside the image, kConvertUsage.
    int run() {
        std::string error;
        if (!readSource(error)) {
            if (!error.empty()) errors_ << "pixalon: cannot read " << request_.input << ": " << trimmed(error) << '\n';
            // An empty error means the failing step already printed its own line, as `needsSize`
            // does, so nothing more is printed. `status_` then holds whatever `fail` set, or
            // kConvertFailed by default.
            return status_;
        }
        Bytes bytes;
        // `outputBytes` prints its own failures through `fail`, so only the status is passed on.
        if (!outputBytes(bytes)) return status_;
        // The large picture is gone before another may be decoded.
        source_ = {};
        // Gives back the hold `readSource` took on the decode budget, so another decode can be
        // granted while this conversion writes.
        decoded_.release();
        // No write is attempted until every byte has been built, so any earlier failure leaves OUT
        // as it was.
        if (!writeFileSafely(request_.output, bytes, error)) {
            errors_ << "pixalon: cannot write " << request_.output << ": " << error << '\n';
            return kConvertFailed;
        }
        return kConvertOk;
    }

private:
    // Both prints the line and records the status that `run` returns. It returns the status, so
    // callers write `return fail(...), false` in the bool helpers.
    int fail(const std::string& line, int status = kConvertFailed) {
        errors_ << "pixalon: " << line << '\n';
        status_ = status;
        return status;
    }

    // The largest side a picture converts at unchanged: the window's document size for a
    // bitmap, an icon image's for the rest.
    int ownSizeLimit() const {
        return request_.kind == OutputKind::Bitmap ? kMaxDocumentSide
               : request_.kind == OutputKind::Png  ? IconImage::kMaxIconFileSide
                                                   : largestSide(request_.kind);
    }
    // Both sides must fit. For example, a picture that is wide but only a few pixels tall still
    // fails when its width is over the limit.
    bool fitsOwnSize(ImageSize size) const { return size.width <= ownSizeLimit() && size.height <= ownSizeLimit(); }

    // Records kConvertFailed and names the picture's size together with the options that would let
    // it convert.
    int needsSize(ImageSize natural) {
        return fail(request_.input + " is " + std::to_string(natural.width) + " x " + std::to_string(natural.height) +
                    " pixels; give --size WxH (4 to 256) and --fit fill|aspect to fit it into an icon");
    }

    // Tried in this order: a program file; then an .icns recognised by its bytes; then a drawing,
    // recognised by its bytes or its name; then anything the general opener reads. For a program
    // and any output except .bmp, the whole first icon group is used. Without a group, or for
    // .bmp, one icon is extracted at kExtractedIconSide.
    bool readSource(std::string& error) {
        const ConvertRequest& r = request_;
        if (isProgramFile(r.input)) {
            // The program's whole first icon group, as the window's extraction takes it; a
            // bitmap is the one picture the editor opens.
            if (r.kind != OutputKind::Bitmap) {
                if (auto group = programIconDocumentOf(r.input, ports_.decoder)) {
                    source_.document = std::move(*group);
                    return true;
                }
            }
            source_.picture = readProgramIcon(r.input, kExtractedIconSide, ports_.decoder, error);
            return source_.picture.has_value();
        }
        std::string headError;
        // The .icns test looks at content, whatever the name. A head that cannot be read only
        // skips this test; `headError` is never reported.
        if (const auto head = readFileHead(r.input, kIcnsHeadBytes, headError); head && looksLikeIcnsFile(*head))
            return readIcnsSource(error);
        // A drawing is told by its start before any picture reader sees it.
        if (ports_.drawings) {
            const auto head = readFileHead(r.input, kFileKindHeadBytes, error);
            if (head && (ports_.drawings->isDrawing(*head) || namesDrawing(r.input))) return readDrawing(error);
            // Clears any head-read error so it does not prefix the opener's own message below.
            error.clear();
        }
        const auto source = readSourceForOpening(r.input, ports_.decoder, error);
        if (!source) return false;
        // An icon or cursor becomes a document for every output except .bmp. A .bmp instead takes
        // the picture the opener makes of it, as the editor opens it.
        if (source->icon && r.kind != OutputKind::Bitmap) {
            auto read = readIconDocument(std::make_shared<const Bytes>(source->bytes), &ports_.decoder, error);
            if (!read) return false;
            // Every image goes out, or none: an image left behind would be lost without a word.
            if (read->passedOver > 0) {
                error = std::to_string(read->passedOver) + " of its images cannot be read: " + read->firstProblem;
                return false;
            }
            // Entries beyond what any reader reads are named, not dropped without a word.
            if (read->leftOut > 0) errors_ << "pixalon: " << r.input << ": " << leftOutEntriesLine(read->leftOut) << '\n';
            source_.document = std::move(read->document);
            return true;
        }
        // A picture that would be refused anyway is not decoded.
        const auto header = source->headerSize;
        // The early refusal applies only without --size and --sizes, and only when the header told
        // the size. For example, a 1000 x 800 PNG converted to .ico with no options fails here
        // before any decode. The error is cleared so `run` prints only the `needsSize` line, and
        // the status is 1.
        if (!r.size && r.sizes.empty() && header && !fitsOwnSize(*header)) {
            needsSize(*header);
            error.clear();
            return false;
        }
        // The hold reserves the decoded size before decoding starts. It stays in `decoded_` until
        // `run` releases it, and is taken only when a budget was given.
        if (budget_) decoded_ = budget_->hold(source->decodeBytes);
        source_.picture = openPictureSource(*source, ports_.decoder, error);
        if (!source_.picture) return false;
        const OpenedPicture& opened = *source_.picture;
        // The product is taken in 64 bits so large sides cannot overflow int. For example, 2048 x
        // 2048 is 4194304 pixels, exactly the limit, and gets the alpha copy; 2049 x 2048 does
        // not. Icons never take this path, because their documents already carry opacity.
        if (!source->icon && std::int64_t{opened.picture.width} * opened.picture.height <= kMaxAlphaPicturePixels) {
            std::string ignored;
            // The second decode's error is ignored. If that decode fails or its size differs from
            // the opened picture, the conversion goes on without opacity.
            auto pixels = ports_.decoder.decodeWithAlpha(source->bytes, ignored);
            if (pixels && pixels->width == opened.picture.width && pixels->height == opened.picture.height)
                source_.withAlpha = std::move(pixels);
        }
        return true;
    }

    // An .icns may become any output except .bmp. As with .ico input, one unreadable image refuses
    // the whole file.
    bool readIcnsSource(std::string& error) {
        if (request_.kind == OutputKind::Bitmap) {
            error = "an .icns converts to .ico, .cur, .icns or .png";
            return false;
        }
        auto bytes = readWholeFile(request_.input, error);
        if (!bytes) return false;
        auto read = readIcnsDocument(std::make_shared<const Bytes>(std::move(*bytes)), &ports_.decoder, error);
        if (!read) return false;
        if (read->passedOver > 0) {
            error = std::to_string(read->passedOver) + " of its images cannot be read: " + read->firstProblem;
            return false;
        }
        source_.document = std::move(read->document);
        return true;
    }

    // Prints nothing when every image fit. Otherwise one line names the sizes left out, in
    // singular or plural, and what OUT's format holds.
    void noteLeftOut(const std::vector<ImageSize>& leftOut, const char* holds) {
        if (leftOut.empty()) return;
        errors_ << "pixalon: " << request_.output << " leaves out the " << sizesText(leftOut)
                << (leftOut.size() == 1 ? " image" : " images") << ": " << holds << '\n';
    }

    // The decode budget is passed to the drawing reader too. The reader's notes go to standard
    // error as "note" lines, and the conversion carries on after them.
    bool readDrawing(std::string& error) {
        const auto bytes = readWholeFile(request_.input, error);
        if (!bytes) return false;
        source_.drawing = ports_.drawings->read(*bytes, error, budget_);
        if (!source_.drawing) return false;
        for (const std::string& note : source_.drawing->notes())
            errors_ << "pixalon: note: " << request_.input << ": " << note << '\n';
        return true;
    }

    // The one picture of IN as it converts without --sizes.
    std::optional<Image> onePicture() {
        const OpenedPicture& opened = *source_.picture;
        const ImageSize natural{opened.picture.width, opened.picture.height};
        if (fitsOwnSize(natural)) {
            const bool ownSize = request_.kind != OutputKind::Bitmap;
            const ImageSize size = ownSize ? natural : opened.size;
            return documentImage(opened.picture, size.width, size.height, kStartTransparentColor);
        }
        if (request_.size)
            return fitWholePicture(opened.picture, request_.size->width, request_.size->height, request_.fitAspect,
                                   kStartTransparentColor);
        needsSize(natural);
        return std::nullopt;
    }

    // Needs the drawing's natural size to be valid within `ownSizeLimit`. A drawing with no size,
    // or one too large, fails with a hint to use --sizes. A render failure is also reported
    // through `fail`, and the empty result is returned.
    std::optional<RgbaImage> drawingAtOwnSize() {
        const auto natural = source_.drawing->naturalSize();
        if (!natural || !IconImage::validSize(natural->width, natural->height, ownSizeLimit())) {
            fail(request_.input + " is a drawing " +
                 (natural ? std::to_string(natural->width) + " x " + std::to_string(natural->height) + " pixels large"
                          : std::string("without a size")) +
                 "; give --sizes to render it at the sizes an icon holds");
            return std::nullopt;
        }
        std::string error;
        auto pixels = source_.drawing->render(natural->width, natural->height, error);
        if (!pixels) fail("cannot read " + request_.input + ": " + error);
        return pixels;
    }

    // The icon or cursor OUT holds, before hot spots.
    std::optional<IconDocument> outputDocument() {
        const ConvertRequest& r = request_;
        if (!r.sizes.empty()) {
            if (source_.drawing) {
                std::string error;
                auto document = drawingAtSizes(*source_.drawing, r.sizes, r.depth, error);
                if (!document) fail("cannot read " + r.input + ": " + error);
                return document;
            }
            // The one picture every size is scaled from: an icon's largest image, else the copy
            // decoded with opacity, else the picture converted to 32 bits, with the transparent
            // colour made clear.
            const RgbaImage picture = source_.document    ? largestImage(*source_.document).pixels()
                                      : source_.withAlpha ? *source_.withAlpha
                                                          : IconImage::fromImage(source_.picture->picture,
                                                                                 kStartTransparentColor, 32)
                                                                .pixels();
            return imagesAtSizes(picture, r.sizes, r.depth);
        }
        if (source_.document) {
            IconDocument document = *source_.document;
            // With --depth other than 32, each image's storage is switched to Bitmap before its
            // depth changes. At --depth 32 each image keeps its storage, so PNG images stay PNG.
            // `setDepth` is called only where the depth differs.
            if (r.depth)
                for (IconImage& image : document.images) {
                    if (*r.depth != 32) image.setStorage(IconStorage::Bitmap);
                    if (image.depth() != *r.depth) image.setDepth(*r.depth);
                }
            return document;
        }
        IconDocument document;
        if (source_.drawing) {
            auto pixels = drawingAtOwnSize();
            if (!pixels) return std::nullopt;
            const int depth = r.depth.value_or(32);
            const IconStorage storage = IconImage::defaultStorage(pixels->width, pixels->height, depth);
            document.images.emplace_back(std::move(*pixels), depth, storage);
            return document;
        }
        // A picture with any opacity below full keeps it: 32 bits unless --depth says otherwise.
        const OpenedPicture& opened = *source_.picture;
        // Taken only for a picture within its own size. For example, a 64 x 64 PNG with
        // half-transparent pixels becomes 32 bits, while an opaque 64 x 64 PNG goes on to the
        // 8-bit path below. A larger picture fitted by --size loses its opacity on that path.
        if (source_.withAlpha && r.kind != OutputKind::Bitmap && hasSeeThroughPixels(*source_.withAlpha) &&
            fitsOwnSize({opened.picture.width, opened.picture.height})) {
            const int depth = r.depth.value_or(32);
            const RgbaImage& pixels = *source_.withAlpha;
            document.images.emplace_back(pixels, depth, IconImage::defaultStorage(pixels.width, pixels.height, depth));
            return document;
        }
        const auto image = onePicture();
        if (!image) return std::nullopt;
        // Applies only to the last path, a picture with no see-through pixels or with a size that
        // needs fitting.
        const int depth = r.depth.value_or(kDefaultIconDepth);
        document.images.push_back(IconImage::fromImage(*image, kStartTransparentColor, depth,
                                                       IconImage::defaultStorage(image->width, image->height, depth)));
        return document;
    }

    // The picture --sizes scales from, whose pixels --hotspot counts: nothing without --sizes.
    std::optional<ImageSize> scaledFrom() {
        if (request_.sizes.empty()) return std::nullopt;
        if (source_.drawing) {
            return source_.drawing->naturalSize();
        }
        if (source_.document) {
            const RgbaImage& largest = largestImage(*source_.document).pixels();
            return ImageSize{largest.width, largest.height};
        }
        return ImageSize{source_.picture->picture.width, source_.picture->picture.height};
    }

    // A cursor source converted without --sizes keeps each image's own hot spot unless --hotspot
    // is given. Every other case uses one point: --hotspot if given, else the picture's own hot
    // spot, else CursorHotspot's default.
    bool placeHotspots(IconDocument& document) {
        const bool fromCursor = source_.document && source_.document->kind == IconKind::Cursor && request_.sizes.empty();
        CursorHotspot pictureSpot;
        if (source_.picture && source_.picture->hotspot) pictureSpot = *source_.picture->hotspot;
        if (request_.hotspot) pictureSpot = {request_.hotspot->first, request_.hotspot->second};
        const std::optional<ImageSize> from = scaledFrom();
        // Only the upper bounds are tested. A point at or beyond the width or height fails with
        // kConvertUsage, the status for wrong arguments.
        const auto outside = [&](CursorHotspot spot, int width, int height) {
            if (spot.x < width && spot.y < height) return false;
            fail("the hotspot " + std::to_string(spot.x) + "," + std::to_string(spot.y) + " lies outside the " +
                     std::to_string(width) + " x " + std::to_string(height) + " image",
                 kConvertUsage);
            return true;
        };
        // With --sizes the point is first checked against the source it counts in, before it is
        // scaled down to each image.
        if (from && outside(pictureSpot, from->width, from->height)) return false;
        for (IconImage& image : document.images) {
            // Each size of --sizes has the hot spot where it falls in the picture scaled to it.
            if (from)
                image.hotspot = {scaledHotspotCoordinate(pictureSpot.x, from->width, image.width()),
                                 scaledHotspotCoordinate(pictureSpot.y, from->height, image.height())};
            else if (request_.hotspot || !fromCursor)
                image.hotspot = pictureSpot;
            // Every image is checked after placement, so a point that fits the source but falls
            // outside a scaled image still fails, and so does a source cursor's own hot spot.
            if (outside(image.hotspot, image.width(), image.height())) return false;
        }
        return true;
    }

    // Image numbers start at 1, and 1 is the default. For example, an icon of 3 images with
    // --image 5 fails with "holds 3 images, not an image 5". A drawing or picture holds only image
    // 1.
    std::optional<RgbaImage> pngPicture() {
        if (source_.document) {
            const std::size_t count = source_.document->images.size();
            const std::size_t number = static_cast<std::size_t>(request_.image.value_or(1));
            if (number > count) {
                fail(request_.input + " holds " + std::to_string(count) + (count == 1 ? " image" : " images") +
                     ", not an image " + std::to_string(number));
                return std::nullopt;
            }
            return source_.document->images[number - 1].pixels();
        }
        if (request_.image.value_or(1) != 1) {
            // `request_.image` is set here, since `value_or(1)` differed from 1.
            fail(request_.input + " holds one image, not an image " + std::to_string(*request_.image));
            return std::nullopt;
        }
        if (source_.drawing) return drawingAtOwnSize();
        const auto image = onePicture();
        if (!image) return std::nullopt;
        return IconImage::fromImage(*image, kStartTransparentColor, 32).pixels();
    }

    // Leaves `bytes` untouched when it returns false, and the failure has already been reported
    // through `fail`.
    bool outputBytes(Bytes& bytes) {
        std::string error;
        switch (request_.kind) {
        case OutputKind::Bitmap: {
            // A drawing has no picture for `onePicture` to use, so .bmp output from one is
            // refused.
            if (source_.drawing) return fail(request_.input + " is a drawing; convert it to .ico, .cur or .png"), false;
            const auto image = onePicture();
            if (!image) return false;
            bytes = writeBmpFile(*image);
            return true;
        }
        case OutputKind::Png: {
            const auto picture = pngPicture();
            if (!picture) return false;
            // Without an encoder the failure names the missing encoder instead of an empty error.
            auto png = ports_.encoder ? ports_.encoder->encodePng(*picture, error) : std::nullopt;
            if (!png) return fail("cannot write " + request_.output + ": " + (ports_.encoder ? error : "no PNG encoder")), false;
            bytes = std::move(*png);
            return true;
        }
        case OutputKind::Icon:
        case OutputKind::Cursor: {
            auto document = outputDocument();
            if (!document) return false;
            // The output kind decides the document's kind, whatever IN was: an icon may become a
            // cursor, and a cursor an icon.
            document->kind = request_.kind == OutputKind::Cursor ? IconKind::Cursor : IconKind::Icon;
            std::vector<ImageSize> leftOut;
            // `imagesAnIconFileHolds` splits off the images an .ico or .cur cannot hold. They are
            // named only after the write has succeeded, and when none is left, nothing is written.
            IconDocument held = imagesAnIconFileHolds(*document, leftOut);
            if (held.images.empty())
                return fail("cannot write " + request_.output + ": every image is larger than 256 x 256, the largest " +
                            "an .ico or .cur holds"),
                       false;
            // Hot spots are placed on the images that are kept, so the images left out are never
            // checked.
            if (held.kind == IconKind::Cursor && !placeHotspots(held)) return false;
            auto written = writeIconDocument(held, ports_.encoder, error);
            if (!written) return fail("cannot write " + request_.output + ": " + error), false;
            noteLeftOut(leftOut, "an .ico or .cur holds images up to 256 x 256");
            bytes = std::move(*written);
            return true;
        }
        case OutputKind::Icns: {
            auto document = outputDocument();
            if (!document) return false;
            // The icns writer leaves out, on its own, the sizes the format cannot hold, and
            // reports them in `written->leftOut`.
            document->kind = IconKind::Icon;
            auto written = writeIcnsDocument(*document, ports_.encoder, error);
            if (!written) return fail("cannot write " + request_.output + ": " + error), false;
            noteLeftOut(written->leftOut, "an .icns holds square images of 16, 32, 48, 64, 128, 256, 512 and 1024");
            bytes = std::move(written->bytes);
            return true;
        }
        }
        // Reached only for a kind outside the five that the switch handles.
        return false;
    }

    ConvertRequest request_;
    // A reference: the caller's ports must outlive the Conversion, as they do in
    // `runSingleConvert`, where the Conversion is a temporary.
    const ConvertPorts& ports_;
    std::ostream& errors_;
    DecodeBudget* budget_;
    // Empty until `readSource` takes a hold on the budget, and released in `run` before writing.
    DecodeBudget::Hold decoded_;
    ConvertSource source_;
    // Starts as kConvertFailed, so a read failure that did not call `fail` still returns 1.
    int status_ = kConvertFailed;
};

}  // namespace

// Checks for the pointer form again, so calling this function directly with pointer-form arguments
// also takes that path. Parse errors end with kConvertUsage before any file is read.
int runSingleConvert(const std::vector<std::string>& arguments, const ConvertPorts& ports, std::ostream& errors,
                     DecodeBudget* budget) {
    if (isPointerConvert(arguments)) return runPointerConvert(arguments, ports.decoder, ports.encoder, errors);
    ConvertRequest request;
    try {
        request = parseArguments(arguments);
    } catch (const UsageError& usage) {
        // Adds the pointer to --help on the same line as the problem.
        errors << "pixalon: " << usage.text << " (see pixalon --help)\n";
        return kConvertUsage;
    }
    return Conversion(std::move(request), ports, errors, budget).run();
}

// The same text follows the problem line for every usage error, and it starts the help text.
std::string commandLineUsage() {
    return "Usage: pixalon [FILE]\n"
           "       pixalon /open FILE\n"
           "       pixalon -- FILE\n"
           "       pixalon --convert IN OUT [--depth 1|4|8|24|32] [--hotspot X,Y]\n"
           "                                [--size WxH] [--fit fill|aspect] [--sizes N,N...]\n"
           "                                [--image N]\n"
           "       pixalon --convert --out-dir DIR --format ico|cur|bmp|png|ani|xcursor\n"
           "               [OPTION VALUE]...\n"
           "               FILE...\n"
           "       pixalon --convert IN OUT --format xcursor|cur|ani [--png-from SIDE]\n"
           "       pixalon --make-cursor-theme DIR --name NAME [--comment TEXT]\n"
           "               [--inherits THEME|none] [--windows [--png-from SIDE]]\n"
           "               NAME=FILE... [link:NAME=TARGET]...\n"
           "       pixalon --make-cursor OUT [--format xcursor|cur|ani] [--png-from SIDE]\n"
           "               SIZE:FILE:X,Y...\n"
           "       pixalon --make-cursor OUT [--format ...] --sizes N,N... [--hotspot X,Y] FILE\n"
           "               (either form: [--frame MS PICTURE...]... for an animation)\n"
           "       pixalon --theme-preview THEMEDIR OUT.png [--size N]\n"
           "       pixalon --app-icons SOURCE --name NAME --out-dir DIR\n"
           "       pixalon --info FILE...\n"
           "       pixalon --make-ani OUT.ani [--interval MS] FRAME.cur...\n"
           "       pixalon --thumbnail IN OUT.png [--size N]\n"
           "       pixalon --help | -h\n"
           "       pixalon --version\n";
}

// Returns the usage followed by the prose for each form. It is printed as is by --help.
std::string commandLineHelp() {
    return commandLineUsage() +
           "\n"
           "Without options, opens the editor with FILE: an icon, cursor or picture is opened,\n"
           "and any other file gives its icon (a program's own, else its type's). \"/open\"\n"
           "(as the desktop's file association passes it) and \"--\" take the next argument\n"
           "as the file whatever it looks like, so a name may start with \"-\". Any other\n"
           "argument starting with \"-\", or a second file, is an error: one line naming it\n"
           "and the usage on standard error, exit status 2, no window.\n"
           "\n"
           "--version prints the program's version, --help this text. An option's value\n"
           "may follow it after an equals sign: --depth=4 is --depth 4.\n"
           "\n"
           "--convert reads IN (an icon, cursor, macOS icon (.icns), bitmap, PNG, JPEG, GIF\n"
           "picture or SVG drawing) and writes OUT in the format its extension names,\n"
           "without opening a window. IN may also be a Windows program or library (.exe,\n"
           ".dll and the like, whatever its name): its first icon group is taken whole, as\n"
           "the editor's Extract Icon takes it (for a .bmp, its icon at 32 x 32). IN may be\n"
           "- for standard input (held to the size of a file) and OUT - for standard\n"
           "output, whose kind --format ico|cur|bmp|png|ani|xcursor then names. OUT is\n"
           "written as:\n"
           "  .ico  an icon; from an icon, cursor or program, every image at its own\n"
           "        size, depth and storage (all at --depth bits per pixel when given);\n"
           "        from a picture, one image of --depth bits per pixel (8 when not given;\n"
           "        32 for a drawing)\n"
           "  .cur  the same as a cursor, each image's hot spot --hotspot X,Y (pixels from\n"
           "        the top-left corner); when not given, IN's own if IN is a cursor,\n"
           "        else 0,0\n"
           "  .icns a macOS icon of every image it can hold (square, 16, 32, 48, 64, 128,\n"
           "        256, 512 or 1024; a second image of 32, 256 or 512 as the double of\n"
           "        half its side); the others are named on standard error\n"
           "  .bmp  a 24-bit bitmap of the picture the editor opens IN as\n"
           "  .png  one image with its transparency: image --image N of an icon or cursor\n"
           "        (counted from 1, the first when not given), else the picture\n"
           "--sizes 16,24,32,48,256 makes an icon or cursor of one square image per size\n"
           "(1 to 256, to 1024 for an .icns) from one picture, shrunk by averaging and\n"
           "enlarged by repeating pixels; an SVG drawing is rendered at each size from the\n"
           "vector itself, and an icon gives its largest image. The 256 image is a PNG\n"
           "image, the others 32-bit bitmaps with a mask unless --depth says otherwise. A\n"
           "cursor's --hotspot counts the picture's pixels and lands where its point falls\n"
           "in each size.\n"
           "An .ico or .cur written from images larger than 256 (an .icns) holds the others\n"
           "and names those it left out.\n"
           "Pictures and drawings up to 256 pixels on a side convert at their own size. A\n"
           "larger picture needs --sizes, or --size WxH (sides of 4 to 256, the width a\n"
           "multiple of 4): the whole picture is fitted to it as the import window does,\n"
           "stretched (--fit fill, the default) or at its own proportions from the top-left\n"
           "corner (--fit aspect). A side of the picture shorter than the size is kept, not\n"
           "enlarged. An icon or cursor with an image that cannot be read is not converted.\n"
           "Of an icon of more images, the first 256 within 8 M pixels in all are read, as\n"
           "in the window and --info, and the rest are named in one line.\n"
           "With --out-dir, every FILE is converted into DIR (made when missing) under its\n"
           "own name with the extension --format names (none for xcursor), on every\n"
           "processor the process may use. Each FILE is read and converted as in the\n"
           "one-file form, with the same options (--sizes included): programs give their\n"
           "icon group, larger pictures are fitted to --size; ani and xcursor keep every\n"
           "frame of a cursor, and a .cur made from an animation says that it holds only\n"
           "the first. A file that fails gets its line on standard error and the others\n"
           "go on.\n"
           "Transparent pixels of IN, and pixels of the editor's transparent colour\n"
           "(RGB 197,197,197), are transparent in icons and cursors.\n"
           "Exit status: 0 when OUT was written; otherwise one line on standard error per\n"
           "failed file, its OUT left untouched, and 1 (IN unreadable, too large, OUT not\n"
           "writable) or 2 (wrong arguments, nothing converted).\n"
           "\n"
           "--convert IN OUT --format xcursor|cur|ani converts between cursors (.cur),\n"
           "animated cursors (.ani) and X cursor files, the pointers of Linux desktops. IN's\n"
           "kind is read from its bytes; OUT's is --format, needed for an X cursor file,\n"
           "which has no extension (without it, OUT's .cur or .ani decides; an IN that is an\n"
           "animated or X cursor file always takes this form). Every size and hot spot goes\n"
           "into an X cursor file, and an animated cursor's steps become its frames, each\n"
           "lasting the step's sixtieths of a second in milliseconds; back in an .ani they\n"
           "are the same sixtieths, with \"rate\" and \"seq \" as needed. A .cur keeps every\n"
           "size (of an animation, the first frame's) at 32 bits with its transparency and\n"
           "hot spots; so does each frame of an .ani.\n"
           "\n"
           "--make-cursor-theme writes a pointer theme into DIR: DIR/index.theme (Name=NAME,\n"
           "Comment=TEXT, Inherits=THEME, Adwaita when not given, left out for \"none\"),\n"
           "DIR/cursor.theme and DIR/cursors/NAME as an X cursor file for each NAME=FILE\n"
           "(FILE a .cur, .ani or X cursor file). Every other name desktops ask for is a\n"
           "link to its pointer's picture: the freedesktop and CSS names (default, pointer,\n"
           "text, wait, progress, help, crosshair, move, not-allowed, grab, grabbing,\n"
           "n-resize ... nwse-resize, col-resize, row-resize, zoom-in, ...), the dnd-*\n"
           "names, the X core names (left_ptr, hand2, xterm, watch, fleur, ...) and the\n"
           "hashes GTK 2, Qt and Mozilla programs ask for. Any of these names may be given\n"
           "a file of its own, old names with their own picture in real themes too\n"
           "(X_cursor, pirate, pencil, plus, circle, dotbox, ...); link:NAME=TARGET makes\n"
           "NAME show TARGET's picture instead. A name missing from the table is written\n"
           "as given, with a note. A name no picture reaches is left to the inherited\n"
           "theme.\n"
           "--windows also writes the theme as a Windows cursor scheme into DIR/windows:\n"
           "Arrow, Help, AppStarting, Wait, Crosshair, IBeam, NWPen, No, SizeNS, SizeWE,\n"
           "SizeNWSE, SizeNESW, SizeAll, UpArrow, Hand, Pin and Person, each from the\n"
           "pointer of its freedesktop name (default, help, progress, wait, crosshair,\n"
           "text, pencil, not-allowed, ns-resize, ew-resize, nwse-resize, nesw-resize,\n"
           "move, sb_up_arrow, pointer, pin, person), as a .cur or, animated, an .ani\n"
           "with every size, and install.inf, which installs the scheme under NAME\n"
           "(right-click, Install). A role the theme has no pointer for keeps Windows' own.\n"
           "--png-from SIDE stores images of SIDE pixels and larger as PNG, which Windows\n"
           "reads since Vista (64 when not given); --convert to .cur or .ani and\n"
           "--make-cursor take it too (there no image is PNG without it).\n"
           "DIR must be new, empty, or a theme this command wrote (its cursors are then\n"
           "replaced); DIR may not be a link, and nothing is written through a link. Copy\n"
           "DIR into ~/.icons to choose the theme. Exit status 1 when a FILE cannot be read\n"
           "or a link leads to no picture (DIR is then untouched) or DIR cannot be written,\n"
           "2 for wrong arguments.\n"
           "\n"
           "--app-icons makes every icon a program ships from one SOURCE (an SVG drawing,\n"
           "an icon, an .icns or a picture) in DIR, made when missing: NAME.ico (16, 20, 24,\n"
           "32, 40, 48, 64 and 256), NAME.icns (16 to 1024 with the doubles for high\n"
           "density screens), hicolor/NxN/apps/NAME.png for 16, 22, 24, 32, 48, 64, 128,\n"
           "256 and 512 and hicolor/scalable/apps/NAME.svg for a drawing (the layout of\n"
           "/usr/share/icons), and for the web web/favicon.ico (16, 32, 48),\n"
           "web/apple-touch-icon.png (180), web/icon-192.png, web/icon-512.png and\n"
           "web/manifest-icons.json listing the last two. Each size is rendered from the\n"
           "drawing, taken from the icon's own image of that size where it has one (else\n"
           "shrunk or enlarged from its largest), or resampled from the picture. Every file\n"
           "written is printed. Exit status 1 when SOURCE cannot be read or a file cannot be\n"
           "written, 2 for wrong arguments.\n"
           "\n"
           "--make-cursor builds one pointer from pictures (PNG, BMP, GIF, JPEG, an icon's\n"
           "largest image, or an SVG drawing). SIZE:FILE:X,Y is one image of nominal size\n"
           "SIZE (the size XCURSOR_SIZE asks for; the picture may be larger) with its hot\n"
           "spot X,Y in its own pixels, a drawing rendered at SIZE; give one per size. With\n"
           "--sizes, one FILE is made at every size, its longer side that size (a drawing\n"
           "rendered at it, a picture averaged down or enlarged by repeating pixels), and\n"
           "--hotspot, given in FILE's own pixels, goes to the pixel its point lands in at\n"
           "each size. --frame MS starts a frame of an animation shown MS milliseconds;\n"
           "the pictures after it are that frame's. OUT is an X cursor file (--format\n"
           "xcursor), an animated cursor (.ani, each frame's time in sixtieths of a\n"
           "second) or a cursor (.cur, one frame). Exit status as --convert's.\n"
           "\n"
           "--theme-preview draws a sheet of the theme's pointers (default, pointer, text,\n"
           "wait, progress, help, crosshair, move, ... found by their names or old names)\n"
           "at their images nearest N pixels (32 when not given) into OUT.png, as theme\n"
           "choosers show them. Themes --make-cursor-theme makes carry a thumbnail.png of\n"
           "their main pointers.\n"
           "\n"
           "--info prints what each icon, cursor or animated cursor holds: one line per\n"
           "entry, or per frame with each of its sizes (size, bits per pixel, hot spot)\n"
           "and, for animated cursors, one line per step with its frame and how long it\n"
           "shows, in sixtieths of a second.\n"
           "For an .icns it lists every entry: its type, size, what it holds and its bytes.\n"
           "For a Windows program or library it lists the icon groups, the first being the\n"
           "one Extract Icon takes, with the images of each.\n"
           "Exit status 1 when a file cannot be read or is damaged (a damaged program\n"
           "file is still listed as far as it can be read).\n"
           "\n"
           "--make-ani writes an animated cursor showing each FRAME.cur once, in the order\n"
           "given, as the editor's Create Animated Cursor window does. Each frame shows for\n"
           "--interval MS milliseconds (10 when not given), kept as the nearest sixtieth\n"
           "of a second, at least one. Exit status 1 when a frame does not read as a\n"
           "cursor, OUT is one of the frames or OUT cannot be written (OUT is then left\n"
           "untouched), 2 for wrong arguments.\n"
           "\n"
           "--thumbnail writes the preview of an icon, cursor, animated cursor or X cursor\n"
           "file IN as the PNG picture OUT.png, as file managers ask for it (the package's\n"
           "thumbnailer entry runs it): the largest image of IN not above N pixels a side\n"
           "(128 when not given, at most 1024), else the smallest above it, scaled down to\n"
           "fit; of an animation, the first frame shown. It needs no display. Exit status 1\n"
           "when IN is not such a file or is damaged, or OUT cannot be written, 2 for\n"
           "wrong arguments.\n";
}

}  // namespace pix
