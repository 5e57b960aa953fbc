/*
 * Lets the user pick an .ani file, keeps the chosen folder and filter index in the settings store,
 * then loads the file as a pointer trial and sets a one-line status. open hands the chosen path to
 * tryFile, and tryFile fills trial_ and status_. windowClicked resets trial_ to a default
 * PointerTrial, which ends the trial.
 */
#include "dialogs/AniViewer.h"

#include "canvas/NumberRules.h"
#include "io/FileRead.h"
#include "io/PathParts.h"
#include "ports/Dialogs.h"
#include "ports/SettingsStore.h"
#include "formats/pointer/PointerFile.h"

namespace pix {

namespace {
constexpr const char* kViewerSection = "ComDiaSettings";
constexpr const char* kViewerFolderKey = "cdViewAniDirSetting";
constexpr const char* kViewerFilterKey = "cdViewAniIndexSetting";

// Takes whatever follows the prefix that folderOf returns, so it relies on that prefix being the
// start of the path itself.
std::string fileNameOf(const std::string& path) { return path.substr(folderOf(path).size()); }

// A count of 1 gives "1 frame", and 0 or 3 give "0 frames" or "3 frames".
std::string plural(std::size_t count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}
}  // namespace

AniViewer::AniViewer(Dialogs& dialogs, SettingsStore& settings, const PictureDecoder* decoder)
    : dialogs_(dialogs), settings_(settings), decoder_(decoder) {}

void AniViewer::open() {
    FileDialogRequest request;
    request.title = "Open Animated Cursor";
    request.filter = "Animated Cursors (*.ani)|*.ani";
    const std::string folder = settings_.readSetting(kViewerSection, kViewerFolderKey, "");
    const std::string filter = settings_.readSetting(kViewerSection, kViewerFilterKey, "");
    // Both saved values are needed; if either is missing, the dialog opens with its own defaults.
    if (!folder.empty() && !filter.empty()) {
        request.initialFolder = folder;
        // The stored index is text, so it is parsed and then rounded with halves to even.
        request.filterIndex = nearestEven(numericValue(filter));
    }
    const auto chosen = dialogs_.chooseFile(request);
    // A cancelled dialog leaves the settings, the trial and the status unchanged.
    if (!chosen) return;
    settings_.writeSetting(kViewerSection, kViewerFolderKey, folderOf(chosen->path));
    settings_.writeSetting(kViewerSection, kViewerFilterKey, std::to_string(chosen->filterIndex));
    tryFile(chosen->path);
}

void AniViewer::tryFile(const std::string& path) {
    trial_.running = true;
    // Clearing the cursor first means a failed read keeps no cursor from an earlier try. running
    // stays true even then, so the trial shows no pointer image.
    trial_.cursor.reset();
    std::string error;
    // A read failure skips the load. error then holds the text from whichever step failed.
    if (const auto bytes = readWholeFile(path, error)) trial_.cursor = loadPointerFile(*bytes, decoder_, error);
    if (trial_.cursor && trial_.cursor->still)
        status_ = fileNameOf(path) + ": a still cursor";
    else if (trial_.cursor)
        status_ = fileNameOf(path) + ": " + plural(trial_.cursor->frames.size(), "frame") + ", " +
                  plural(trial_.cursor->steps.size(), "step");
    else
        status_ = fileNameOf(path) + " cannot be shown: " + error;
}

void AniViewer::windowClicked() { trial_ = PointerTrial{}; }

}  // namespace pix
