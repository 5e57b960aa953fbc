/*
 * Turns a "--convert" argument list into one file conversion without a window. parseArguments and
 * its helpers check every option and throw UsageError, which the public entry points turn into an
 * error text or the exit status kConvertUsage. runSingleConvert then reads IN, fits a too-large
 * picture to --size, drops the decoded picture before encoding, and writes OUT as an icon, cursor
 * or bitmap through writeFileSafely. runConvertCommand picks between the pointer, batch and
 * one-file forms before any of this runs, and the usage and help texts are kept alongside.
 */
#include "fileio/ConvertCommand.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <ostream>

#include "canvas/EditorState.h"
#include "dialogs/ImportFit.h"
#include "fileio/BatchConvert.h"
#include "fileio/BmpWriter.h"
#include "fileio/CursorWrite.h"
#include "fileio/FileIcon.h"
#include "fileio/IconWriter.h"
#include "fileio/OpenedPicture.h"
#include "fileio/SafeFileWrite.h"
#include "formats/PointerConvert.h"

namespace pix {

namespace {

// Must be the first argument; the program name is not part of the list.
constexpr const char* kConvertFlag = "--convert";
// Bits per pixel of .ico and .cur output when no --depth is given.
constexpr int kDefaultIconDepth = 8;

// Chosen only from OUT's extension, never from an option.
enum class OutputKind { Icon, Cursor, Bitmap };

// The checked result of parseArguments. depth is only set for icons and cursors, and hotspot only
// for cursors. An unset size means a picture over the document side is refused. fitAspect false is
// the "fill" default.
struct ConvertRequest {
    std::string input;
    std::string output;
    OutputKind kind = OutputKind::Icon;
    std::optional<int> depth;
    std::optional<std::pair<int, int>> hotspot;
    std::optional<ImageSize> size;  // the document a larger picture is fitted to
    bool fitAspect = false;
};

// Thrown by the parsing helpers and caught in runSingleConvert and convertArgumentsError, so one
// message reaches the user and no conversion starts.
struct UsageError {
    std::string text;
};

// The whole text must be a decimal int. from_chars stops at the first non-digit, so "12a" leaves
// end short and fails, and "" or "+5" fail outright. "-3" parses and is left for the caller to
// refuse.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Compares the last four characters lowercased, so "A.ICO" is an icon. A path under four
// characters gets an empty extension and no kind.
std::optional<OutputKind> outputKind(const std::string& path) {
    std::string extension = path.size() >= 4 ? path.substr(path.size() - 4) : std::string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (extension == ".ico") return OutputKind::Icon;
    if (extension == ".cur") return OutputKind::Cursor;
    if (extension == ".bmp") return OutputKind::Bitmap;
    return std::nullopt;
}

// Any other number, or a non-number, ends parsing with a usage error that quotes the text.
int parseDepth(const std::string& text) {
    const auto depth = wholeNumber(text);
    if (!depth || (*depth != 1 && *depth != 4 && *depth != 8 && *depth != 24))
        throw UsageError{"--depth must be 1, 4, 8 or 24, not \"" + text + "\""};
    return *depth;
}

// Two whole numbers either side of the first of the separators ("X,Y", "WxH").
std::optional<std::pair<int, int>> numberPair(std::string_view text, std::string_view separators) {
    // Splits at the first separator only: "16x32" gives 16 and 32, while "16x32x5" fails because
    // "32x5" is not a whole number.
    const auto at = text.find_first_of(separators);
    if (at == std::string_view::npos) return std::nullopt;
    const auto first = wholeNumber(text.substr(0, at));
    const auto second = wholeNumber(text.substr(at + 1));
    if (!first || !second) return std::nullopt;
    return std::pair{*first, *second};
}

// Negative coordinates are refused here. The upper bound needs the image size and is checked after
// the picture is read.
std::pair<int, int> parseHotspot(const std::string& text) {
    const auto point = numberPair(text, ",");
    if (!point || point->first < 0 || point->second < 0)
        throw UsageError{"--hotspot must be X,Y with whole numbers, not \"" + text + "\""};
    return *point;
}

// "WxH" with sides of 4 to 64, the width a multiple of 4, as the size dialog allows.
ImageSize parseSize(const std::string& text) {
    // Both "x" and "X" separate. "32x30" passes, "30x30" fails because 30 is not a multiple of 4,
    // and "2x8" fails on range.
    const auto sides = numberPair(text, "xX");
    // The upper bound is kMaxDocumentSide, the same limit that decides whether a picture needs
    // fitting at all.
    const auto inRange = [](int side) { return side >= 4 && side <= kMaxDocumentSide; };
    if (!sides || !inRange(sides->first) || !inRange(sides->second) || sides->first % 4 != 0)
        throw UsageError{"--size must be WxH with sides of 4 to 64 and a width that is a multiple of 4, not \"" +
                         text + "\""};
    return {sides->first, sides->second};
}

// The returned flag becomes ConvertRequest::fitAspect; true keeps the picture's proportions.
bool parseFit(const std::string& text) {
    if (text == "fill") return false;
    if (text == "aspect") return true;
    throw UsageError{"--fit must be fill or aspect, not \"" + text + "\""};
}

// arguments[0] is "--convert", then IN and OUT; everything after is read as option/value pairs.
// The kind is set before the loop because which options apply depends on it.
ConvertRequest parseArguments(const std::vector<std::string>& arguments) {
    if (arguments.size() < 3) throw UsageError{"--convert needs an input and an output file"};
    ConvertRequest request;
    request.input = arguments[1];
    request.output = arguments[2];
    const auto kind = outputKind(request.output);
    if (!kind) throw UsageError{"the output file must end in .ico, .cur or .bmp: " + request.output};
    request.kind = *kind;
    // Steps by two: in "--convert a.png b.cur --hotspot 3,4", i is 3 for "--hotspot" and its value
    // is arguments[4]. A trailing option without a value is an error.
    for (std::size_t i = 3; i < arguments.size(); i += 2) {
        const std::string& option = arguments[i];
        if (i + 1 >= arguments.size()) throw UsageError{option + " needs a value"};
        const std::string& value = arguments[i + 1];
        // Order matters here. "--depth" with a .bmp OUT, or "--hotspot" with a non-cursor OUT,
        // falls past the first two branches and reaches the "does not apply" error rather than
        // "unknown option". A repeated option keeps its last value.
        if (option == "--depth" && request.kind != OutputKind::Bitmap)
            request.depth = parseDepth(value);
        else if (option == "--hotspot" && request.kind == OutputKind::Cursor)
            request.hotspot = parseHotspot(value);
        else if (option == "--size")
            request.size = parseSize(value);
        else if (option == "--fit")
            request.fitAspect = parseFit(value);
        else if (option == "--depth" || option == "--hotspot")
            throw UsageError{option + " does not apply to " + request.output};
        else
            throw UsageError{"unknown option " + option};
    }
    return request;
}

// Drops leading spaces only; text made only of spaces becomes empty.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

// An empty list is never a convert command.
bool isConvertCommand(const std::vector<std::string>& arguments) {
    return !arguments.empty() && arguments.front() == kConvertFlag;
}

// The pointer form (between .cur, .ani and X cursor files) is tested first, then the batch form.
// Only what is left is parsed as IN OUT.
int runConvertCommand(const std::vector<std::string>& arguments, const PictureDecoder& decoder, std::ostream& errors) {
    if (isPointerConvert(arguments)) return runPointerConvert(arguments, decoder, errors);
    if (isBatchConvert(arguments)) return runBatchConvert(arguments, decoder, errors);
    return runSingleConvert(arguments, decoder, errors);
}

// Runs the full parse and throws the request away. It reports exactly what runSingleConvert would
// refuse with kConvertUsage, but says nothing about unreadable files.
std::optional<std::string> convertArgumentsError(const std::vector<std::string>& arguments) {
    try {
        parseArguments(arguments);
    } catch (const UsageError& usage) {
        return usage.text;
    }
    return std::nullopt;
}

int runSingleConvert(const std::vector<std::string>& arguments, const PictureDecoder& decoder, std::ostream& errors,
                     DecodeBudget* budget) {
    // A caller that comes straight here, not through runConvertCommand, still reaches the pointer
    // form.
    if (isPointerConvert(arguments)) return runPointerConvert(arguments, decoder, errors);
    ConvertRequest request;
    try {
        request = parseArguments(arguments);
    } catch (const UsageError& usage) {
        // The usage error goes to errors with a pointer to --help; nothing has been read yet.
        errors << "pixalon: " << usage.text << " (see pixalon --help)\n";
        return kConvertUsage;
    }

    // Reports a picture too large for a document when no --size was given. It yields
    // kConvertFailed, not the usage status, because the arguments themselves were valid.
    const auto needsSize = [&](ImageSize natural) {
        errors << "pixalon: " << request.input << " is " << natural.width << " x " << natural.height
               << " pixels; give --size WxH (4 to 64) and --fit fill|aspect to fit it into an icon\n";
        return kConvertFailed;
    };
    std::string error;
    std::optional<OpenedPicture> opened;
    DecodeBudget::Hold decoded;
    // A program file gives its icon at kExtractedIconSide. Every other input goes through the same
    // source reading the editor uses.
    if (isProgramFile(request.input)) {
        opened = readProgramIcon(request.input, kExtractedIconSide, decoder, error);
    } else if (const auto source = readSourceForOpening(request.input, decoder, error)) {
        // A picture that would be refused anyway is not decoded.
        const auto header = source->headerSize;
        // Uses the header's size before any pixels are decoded. Without --size, a picture wider or
        // taller than kMaxDocumentSide would be refused after decoding anyway, so it is refused
        // now and no budget is held for it.
        if (!request.size && header && (header->width > kMaxDocumentSide || header->height > kMaxDocumentSide))
            return needsSize(*header);
        // With a budget, the decode's bytes are held from it until decoded.release() below;
        // without one the hold stays empty.
        if (budget) decoded = budget->hold(source->decodeBytes);
        opened = openPictureSource(*source, decoder, error);
    }
    if (!opened) {
        // The reader's error text may start with spaces, which trimmed removes before the text
        // follows the colon.
        errors << "pixalon: cannot read " << request.input << ": " << trimmed(error) << '\n';
        return kConvertFailed;
    }
    // The hot spot is checked against size, so size is replaced by the fitted image's size
    // whenever the picture is fitted.
    ImageSize size = opened->size;
    // Copied out now because opened is reset before the cursor is built.
    const std::optional<CursorHotspot> inputHotspot = opened->hotspot;
    Image image;
    // A picture that fits is used at its own size even when --size is given; --size only applies
    // to larger pictures.
    if (opened->fitsDocument()) {
        image = documentImage(opened->picture, size.width, size.height, kStartTransparentColor);
    } else if (request.size) {
        // Example: a 128 x 64 picture with --size 32x32 --fit fill is stretched to 32 x 32. With
        // aspect the result can differ from the requested size, so size is taken from the result.
        image = fitWholePicture(opened->picture, request.size->width, request.size->height, request.fitAspect,
                                kStartTransparentColor);
        size = {image.width, image.height};
    } else {
        return needsSize({opened->picture.width, opened->picture.height});
    }
    // The large picture is gone before another may be decoded.
    opened.reset();
    decoded.release();

    Bytes bytes;
    // Only the final image is encoded, and all three kinds reach the same writeFileSafely call, so
    // OUT is not touched before its bytes are ready.
    switch (request.kind) {
    case OutputKind::Icon:
        bytes = writeIconFile(image, request.depth.value_or(kDefaultIconDepth), kStartTransparentColor);
        break;
    case OutputKind::Cursor: {
        // A cursor read as IN keeps its hot spot unless the command names one.
        const std::pair<int, int> fromInput =
            inputHotspot ? std::pair{inputHotspot->x, inputHotspot->y} : std::pair{0, 0};
        // A --hotspot option wins over the input's hot spot, which wins over 0,0. Example: IN is a
        // cursor with hot spot 5,7 and no --hotspot is given, so the result is 5,7.
        const auto [x, y] = request.hotspot.value_or(fromInput);
        // Both coordinates are already non-negative, so only the upper side is tested. In a 32 x
        // 32 image, 31,31 is accepted and 32,0 is refused with kConvertUsage.
        if (x >= size.width || y >= size.height) {
            errors << "pixalon: the hotspot " << x << "," << y << " lies outside the " << size.width << " x "
                   << size.height << " image\n";
            return kConvertUsage;
        }
        // The cursor is built from the icon encoding at the same depth, with cursorBytes placing
        // the hot spot into it.
        const Bytes icon = writeIconFile(image, request.depth.value_or(kDefaultIconDepth), kStartTransparentColor);
        bytes = cursorBytes(icon, x, y, error).value_or(Bytes{});
        break;
    }
    case OutputKind::Bitmap:
        bytes = writeBmpFile(image);
        break;
    }
    // Any write failure reports the writer's error and returns kConvertFailed.
    if (!writeFileSafely(request.output, bytes, error)) {
        errors << "pixalon: cannot write " << request.output << ": " << error << '\n';
        return kConvertFailed;
    }
    return kConvertOk;
}

// Printed first in the help text and after a usage error.
std::string commandLineUsage() {
    return "Usage: pixalon [FILE]\n"
           "       pixalon /open FILE\n"
           "       pixalon -- FILE\n"
           "       pixalon --convert IN OUT [--depth 1|4|8|24] [--hotspot X,Y]\n"
           "                                [--size WxH] [--fit fill|aspect]\n"
           "       pixalon --convert --out-dir DIR --format ico|cur|bmp [--depth 1|4|8|24]\n"
           "               [--hotspot X,Y] [--size WxH] [--fit fill|aspect] FILE...\n"
           "       pixalon --convert IN OUT --format xcursor|cur|ani\n"
           "       pixalon --make-cursor-theme DIR --name NAME [--inherits THEME|none]\n"
           "               ROLE=FILE...\n"
           "       pixalon --info FILE...\n"
           "       pixalon --make-ani OUT.ani [--interval N] FRAME.cur...\n"
           "       pixalon --help | -h\n"
           "       pixalon --version\n";
}

// The usage synopsis followed by a description of each form and its exit statuses.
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
           "--version prints the program's version, --help this text.\n"
           "\n"
           "--convert reads IN (an icon, cursor, bitmap, PNG, JPEG or GIF picture) as the\n"
           "editor opens it and writes OUT in the format its extension names, without opening\n"
           "a window. IN may also be a Windows program or library (.exe, .dll and the like,\n"
           "whatever its name): its icon is taken at 32 x 32 as the editor's Extract Icon\n"
           "takes it. OUT is written as:\n"
           "  .ico  an icon of --depth bits per pixel (8 when not given)\n"
           "  .cur  a cursor of --depth bits per pixel whose hot spot is --hotspot X,Y\n"
           "        (pixels from the top-left corner); when not given, the hot spot of\n"
           "        IN if IN is a cursor, else 0,0\n"
           "  .bmp  a 24-bit bitmap\n"
           "A picture larger than 64 pixels on a side needs --size WxH (sides of 4 to 64, the\n"
           "width a multiple of 4): the whole picture is fitted to it as the import window\n"
           "does, stretched (--fit fill, the default) or at its own proportions from the\n"
           "top-left corner (--fit aspect). A side of the picture shorter than the size is\n"
           "kept, not enlarged. Smaller pictures convert at their own size.\n"
           "With --out-dir, every FILE is converted into DIR (made when missing) under its\n"
           "own name with the extension --format names, using all processor cores. Each\n"
           "FILE is read and converted as in the one-file form, with the same options:\n"
           "programs give their icon, larger pictures are fitted to --size. A file that\n"
           "fails gets its line on standard error and the others go on.\n"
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
           "are the same sixtieths, with \"rate\" and \"seq \" as needed. A .cur keeps one\n"
           "image, the size nearest 32 x 32 (of an animation, the first frame), at 24 bits:\n"
           "pixels under half opacity are transparent.\n"
           "\n"
           "--make-cursor-theme writes a pointer theme into DIR: DIR/index.theme (Name=NAME,\n"
           "Inherits=THEME, \"default\" when not given, left out for \"none\") and\n"
           "DIR/cursors/ROLE as an X cursor file for each ROLE=FILE (FILE a .cur, .ani or\n"
           "X cursor file), with the older names desktops ask for (left_ptr, hand2, xterm,\n"
           "watch and others) as links to it. ROLE is one of default, pointer, text, wait,\n"
           "progress, crosshair, move, not-allowed, help, n-resize, s-resize, e-resize,\n"
           "w-resize, ne-resize, nw-resize, se-resize, sw-resize, ns-resize, ew-resize,\n"
           "nesw-resize, nwse-resize, col-resize, row-resize, grab, grabbing, context-menu,\n"
           "copy, alias, no-drop, cell, vertical-text, zoom-in, zoom-out, all-scroll.\n"
           "DIR must be new, empty, or a theme this command wrote (its cursors are then\n"
           "replaced); DIR may not be a link, and nothing is written through a link. Copy\n"
           "DIR into ~/.icons to choose the theme. Exit status 1 when a FILE cannot be read\n"
           "(DIR is then untouched) or DIR cannot be written, 2 for wrong arguments.\n"
           "\n"
           "--info prints what each icon, cursor or animated cursor holds: one line per\n"
           "entry or frame (size, bits per pixel, hot spot) and, for animated cursors, one\n"
           "line per step with its frame and how long it shows, in sixtieths of a second.\n"
           "For a Windows program or library it lists the icon groups, the first being the\n"
           "one Extract Icon takes, with the images of each.\n"
           "Exit status 1 when a file cannot be read or is damaged (a damaged program\n"
           "file is still listed as far as it can be read).\n"
           "\n"
           "--make-ani writes an animated cursor showing each FRAME.cur once, in the order\n"
           "given, as the editor's Create Animated Cursor window does. Each frame shows for\n"
           "N/10 sixtieths of a second, dropping the fraction and at least one (N = 600 is\n"
           "one second; 10 when not given). Exit status 1 when a frame does not read as a\n"
           "cursor, OUT is one of the frames or OUT cannot be written (OUT is then left\n"
           "untouched), 2 for wrong arguments.\n";
}

}  // namespace pix
