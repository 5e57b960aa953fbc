/*
 * Wraps makeIconSet and writeIconSet with checks on the name and folder, a list of the files
 * planned, and a note on which sizes come straight from the document. The document is held by
 * value, so later edits elsewhere do not change what gets exported.
 */
#include "dialogs/IconSetExport.h"

#include <set>

#include "formats/iconset/IconSet.h"
#include "ports/Dialogs.h"

namespace pix {
namespace {

constexpr const char* kExportTitle = "Export Icon Set";

}  // namespace

IconSetExport::IconSetExport(Dialogs& dialogs, const PictureEncoder& encoder, IconDocument document,
                             std::string name, std::string folder)
    : dialogs_(dialogs), encoder_(encoder), document_(std::move(document)), name_(std::move(name)),
      folder_(std::move(folder)) {}

std::vector<std::string> IconSetExport::plannedFiles() const {
    std::vector<std::string> lines;
    if (!validIconSetName(name_)) return lines;
    // Each line is the path, two spaces and the sizes in parentheses.
    for (const IconSetFile& file : iconSetFiles(name_, false)) lines.push_back(file.path + "  (" + file.sizes + ")");
    return lines;
}

std::string IconSetExport::ownSizesText() const {
    // Only square images count, and the set sorts the sides and drops duplicates. For example,
    // 32x32, 16x16, 32x32 and 48x24 give "16, 32".
    std::set<int> sides;
    for (const IconImage& image : document_.images)
        if (image.width() == image.height()) sides.insert(image.width());
    std::string text;
    for (int side : sides) text += (text.empty() ? "" : ", ") + std::to_string(side);
    return text.empty() ? "Every size is resampled from the largest image."
                        : "Sizes " + text + " are the document's own; the others are resampled from the largest.";
}

bool IconSetExport::exportSet() {
    // The name is checked before the folder, and each check stops before anything is built.
    if (!validIconSetName(name_)) {
        say("The name must be a file name without \"/\", such as myapp.", true);
        return false;
    }
    if (folder_.empty()) {
        say("Give the folder the icons go into.", true);
        return false;
    }
    std::string error;
    const auto files = makeIconSet(IconSetSource::ofDocument(document_), name_, encoder_, error);
    // writeIconSet runs only when makeIconSet returned files. error then holds the text from
    // whichever step failed.
    if (!files || !writeIconSet(folder_, *files, error)) {
        say("The icon set was not written: " + error, true);
        return false;
    }
    exported_ = true;
    // The count is the number of files makeIconSet returned.
    say(std::to_string(files->size()) + " files were written to " + folder_ + ".", false);
    return true;
}

void IconSetExport::say(const std::string& text, bool error) const {
    dialogs_.message(text, kExportTitle, MessageButtons::Ok, error ? MessageIcon::Error : MessageIcon::Information);
}

}  // namespace pix
