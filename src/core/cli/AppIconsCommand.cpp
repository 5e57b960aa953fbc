/*
 * Parses the --app-icons arguments, reads SOURCE as an icon-set source, then makes and writes the
 * icon files. Each step that fails prints one line and returns its status before the next step
 * runs. readIconSetSource tries, in order: an .icns signature, then a file the decoder can open
 * (kept as an icon document, or else decoded to pixels), then a drawing recognised by the drawings
 * port.
 */
#include "cli/AppIconsCommand.h"

#include <memory>
#include <optional>
#include <ostream>

#include "io/FileRead.h"
#include "formats/picture/OpenedPicture.h"
#include "formats/ico/IconReader.h"
#include "formats/ico/IconWriter.h"
#include "formats/icns/IcnsFile.h"
#include "formats/iconset/IconSet.h"

namespace pix {
namespace {

struct AppIconsRequest {
    std::string source;
    std::string name;
    std::string folder;
};

std::optional<AppIconsRequest> parseAppIcons(const std::vector<std::string>& arguments, std::string& problem) {
    // The source must come right after the flag; an option in its place counts as a missing
    // source.
    if (arguments.size() < 2 || arguments[1].starts_with("--")) {
        problem = "--app-icons needs a drawing, icon or picture to make the icons from";
        return std::nullopt;
    }
    AppIconsRequest request{arguments[1], {}, {}};
    // Options come as flag-value pairs from the third argument on; a repeated flag keeps its last
    // value.
    for (std::size_t i = 2; i < arguments.size(); i += 2) {
        const std::string& option = arguments[i];
        if (i + 1 >= arguments.size()) {
            problem = option + " needs a value";
            return std::nullopt;
        }
        if (option == "--name")
            request.name = arguments[i + 1];
        else if (option == "--out-dir")
            request.folder = arguments[i + 1];
        else {
            problem = "unknown option " + option;
            return std::nullopt;
        }
    }
    // This runs even when --name was never given, so validIconSetName decides whether an empty
    // name passes.
    if (!validIconSetName(request.name)) {
        problem = "--name must be a file name without \"/\", such as myapp";
        return std::nullopt;
    }
    if (request.folder.empty()) {
        problem = "--app-icons needs --out-dir DIR for the files";
        return std::nullopt;
    }
    return request;
}

std::optional<IconSetSource> readIconSetSource(const std::string& path, const ConvertPorts& ports, std::string& error) {
    std::string headError;
    // Only the first kIcnsHeadBytes are read to check the .icns signature. A failed head read is
    // not reported and falls through to the other forms.
    if (const auto head = readFileHead(path, kIcnsHeadBytes, headError); head && looksLikeIcnsFile(*head)) {
        auto bytes = readWholeFile(path, error);
        auto read = bytes ? readIcnsDocument(std::make_shared<const Bytes>(std::move(*bytes)), &ports.decoder, error)
                          : std::nullopt;
        if (!read) return std::nullopt;
        return IconSetSource::ofDocument(std::move(read->document));
    }
    const auto source = readSourceForOpening(path, ports.decoder, error);
    if (!source) {
        // Drawings are no picture the decoder knows.
        auto bytes = readWholeFile(path, error);
        if (bytes && ports.drawings && ports.drawings->isDrawing(*bytes)) {
            error.clear();
            return IconSetSource::ofDrawing(std::move(*bytes), *ports.drawings, error);
        }
        return std::nullopt;
    }
    // A file the decoder can open may still be a drawing, which is then rendered rather than
    // decoded as a picture.
    if (ports.drawings && !source->icon && ports.drawings->isDrawing(source->bytes))
        return IconSetSource::ofDrawing(source->bytes, *ports.drawings, error);
    if (source->icon) {
        auto read = readIconDocument(std::make_shared<const Bytes>(source->bytes), &ports.decoder, error);
        if (!read) return std::nullopt;
        return IconSetSource::ofDocument(std::move(read->document));
    }
    auto pixels = ports.decoder.decodeWithAlpha(source->bytes, error);
    if (!pixels) return std::nullopt;
    return IconSetSource::ofPicture(std::move(*pixels));
}

}  // namespace

bool isAppIconsCommand(const std::vector<std::string>& arguments) {
    return !arguments.empty() && arguments.front() == kAppIconsFlag;
}

int runAppIconsCommand(const std::vector<std::string>& arguments, const ConvertPorts& ports, std::ostream& out,
                       std::ostream& errors) {
    std::string problem;
    const auto request = parseAppIcons(arguments, problem);
    if (!request) {
        errors << "pixalon: " << problem << " (see pixalon --help)\n";
        return kConvertUsage;
    }
    std::string error;
    const auto source = readIconSetSource(request->source, ports, error);
    if (!source) {
        // Leading spaces of the error are dropped; an error made only of spaces is printed whole.
        const auto text = error.find_first_not_of(' ');
        errors << "pixalon: cannot read " << request->source << ": " << error.substr(text == std::string::npos ? 0 : text)
               << '\n';
        return kConvertFailed;
    }
    if (!ports.encoder) {
        errors << "pixalon: no PNG encoder\n";
        return kConvertFailed;
    }
    const auto files = makeIconSet(*source, request->name, *ports.encoder, error);
    if (!files) {
        errors << "pixalon: cannot make the icons of " << request->source << ": " << error << '\n';
        return kConvertFailed;
    }
    if (!writeIconSet(request->folder, *files, error)) {
        errors << "pixalon: cannot write " << error << '\n';
        return kConvertFailed;
    }
    // One line per written file, as folder/name, in the order makeIconSet returned them.
    for (const auto& file : *files) out << request->folder << '/' << file.first << '\n';
    return kConvertOk;
}

}  // namespace pix
