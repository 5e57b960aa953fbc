/*
 * Backs the "Create Animated Cursor" window. steps_ holds file names with their typed durations,
 * and selectedFrame_ is the selection, -1 for none, which every list edit keeps in range. load()
 * restores the drive and folder, and a release over the folder list saves them. Frame paths are
 * always built against the current folder_. create() checks every duration, asks for a save path
 * and writes an .ani or an X cursor by the chosen filter. It then loads the written file into
 * trial_ to try it as the pointer, until windowClicked() ends the trial.
 */
#include "dialogs/AniCreator.h"

#include <algorithm>
#include <limits>

#include "formats/ani/AniTiming.h"
#include "formats/ani/AniWriter.h"
#include "canvas/NumberRules.h"
#include "io/FileRead.h"
#include "formats/ico/IconReader.h"
#include "io/PathParts.h"
#include "io/SafeFileWrite.h"
#include "formats/pointer/CursorConversion.h"
#include "formats/xcursor/XcursorFile.h"
#include "ports/SettingsStore.h"
#include "formats/pointer/PointerFile.h"

namespace pix {

namespace {
// The save folder has its own key, apart from the folder being browsed.
constexpr const char* kSection = "ComDiaSettings";
constexpr const char* kSaveFolderKey = "cdAniDirSetting";
constexpr const char* kFolderKey = "drDirSetting";
constexpr const char* kDriveKey = "drvDriveSetting";
constexpr const char* kTitle = " Pixalon ";
constexpr const char* kRootDrive = "/";
// Message numbers passed to messageText_, for a bad interval and for an empty frame list.
constexpr int kIntervalMessage = 30;
constexpr int kNoFramesMessage = 31;
// "X Cursors (*)" is the second pair of create()'s filter string, so filter indices count from 1.
constexpr int kXcursorFilter = 2;

// An X cursor keeps whole milliseconds.
std::uint32_t wholeMilliseconds(const std::string& text) {
    // Capping at the largest int32 before rounding keeps a huge typed value from overflowing. The
    // result is at least 1.
    const double milliseconds = std::min(numericValue(text), double{std::numeric_limits<std::int32_t>::max()});
    return static_cast<std::uint32_t>(std::max(1, nearestEven(milliseconds)));
}
}  // namespace

// Until load() or a drive change, the drive is "/" and the folder is the home folder.
AniCreator::AniCreator(Dialogs& dialogs, SettingsStore& settings, const PictureDecoder* decoder, MessageText message,
                       FolderCheck folderExists, std::string homeFolder)
    : dialogs_(dialogs), settings_(settings), decoder_(decoder), messageText_(std::move(message)),
      folderExists_(std::move(folderExists)), homeFolder_(std::move(homeFolder)), drive_(kRootDrive),
      folder_(homeFolder_) {}

// Each opening starts with no frames. The drive is restored first because driveChanged sets
// folder_ to the drive, and the remembered folder then replaces it.
void AniCreator::load() {
    steps_.clear();
    selectedFrame_ = -1;
    const std::string drive = settings_.readSetting(kSection, kDriveKey, "");
    if (!drive.empty()) driveChanged(drive);
    // A remembered folder that no longer exists is passed over.
    const std::string folder = settings_.readSetting(kSection, kFolderKey, "");
    if (!folder.empty() && folderExists_(folder)) folder_ = folder;
}

void AniCreator::driveChanged(const std::string& drive) {
    // A drive that cannot be opened falls back to "/", and the folder jumps to whichever drive is
    // kept.
    drive_ = folderExists_(drive) ? drive : kRootDrive;
    folder_ = drive_;
}

void AniCreator::folderChanged(const std::string& folder) { folder_ = folder; }

// Drive and folder are saved only here, not on each change.
void AniCreator::folderListReleased() {
    settings_.writeSetting(kSection, kFolderKey, folder_);
    settings_.writeSetting(kSection, kDriveKey, drive_);
}

void AniCreator::add(const std::optional<std::string>& selectedFile) {
    if (!selectedFile) {
        dialogs_.message("You must select a file to add !", kTitle, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    // An empty duration makes the step use the interval.
    steps_.push_back({*selectedFile, ""});
}

void AniCreator::addAll(const std::vector<std::string>& files) {
    for (const std::string& name : files) steps_.push_back({name, ""});
}

void AniCreator::removeSelected() {
    // With no selection, or an index beyond the list, nothing changes.
    if (selectedFrame_ < 0 || selectedFrame_ >= static_cast<int>(steps_.size())) return;
    // Removing entry 0 of A, B, C leaves B, C with entry 1 (C) selected. Removing entry 0 of A, B
    // leaves B at 0.
    const int removed = selectedFrame_;
    steps_.erase(steps_.begin() + removed);
    const int remaining = static_cast<int>(steps_.size());
    // The frame before the removed one; after the first, what was the second (now entry 1)
    // when it is there, else the only one left.
    if (removed > 0) selectedFrame_ = removed - 1;
    else if (remaining > 1) selectedFrame_ = 1;
    else selectedFrame_ = remaining == 1 ? 0 : -1;
}

void AniCreator::removeAll() {
    steps_.clear();
    selectedFrame_ = -1;
}

void AniCreator::selectFrame(int index) {
    // An out-of-range index clears the selection.
    selectedFrame_ = index >= 0 && index < static_cast<int>(steps_.size()) ? index : -1;
}

void AniCreator::moveSelected(int offset) {
    const int target = selectedFrame_ + offset;
    // With frame 2 selected, offset -1 swaps it with frame 1. A move past either end, or no
    // selection, changes nothing.
    if (selectedFrame_ < 0 || target < 0 || target >= static_cast<int>(steps_.size())) return;
    std::swap(steps_[static_cast<std::size_t>(selectedFrame_)], steps_[static_cast<std::size_t>(target)]);
    selectedFrame_ = target;
}

void AniCreator::repeatSelected() {
    if (selectedFrame_ < 0) return;
    // The step is copied by value before the insert, which may reallocate and would invalidate a
    // reference into steps_.
    const AniCreatorStep copy = steps_[static_cast<std::size_t>(selectedFrame_)];
    steps_.insert(steps_.begin() + selectedFrame_ + 1, copy);
    ++selectedFrame_;
}

void AniCreator::setSelectedDuration(const std::string& milliseconds) {
    // With no selection the duration is dropped.
    if (selectedFrame_ >= 0) steps_[static_cast<std::size_t>(selectedFrame_)].duration = milliseconds;
}

std::string AniCreator::selectedDuration() const {
    return selectedFrame_ >= 0 ? steps_[static_cast<std::size_t>(selectedFrame_)].duration : std::string();
}

const std::string& AniCreator::stepDuration(std::size_t index) const {
    const std::string& own = steps_[index].duration;
    // An empty own duration falls back to the interval's text. The returned reference lives as
    // long as the step or `interval`.
    return own.empty() ? interval : own;
}

std::optional<std::uint32_t> AniCreator::stepJiffies(std::size_t index) const {
    return aniJiffiesOfMilliseconds(stepDuration(index));
}

std::string AniCreator::stepText(std::size_t index) const {
    const std::string& duration = stepDuration(index);
    // "?" marks a duration aniJiffiesOfMilliseconds refuses. Otherwise the whole milliseconds an X
    // cursor keeps are shown, with "(interval)" when the step has no duration of its own.
    const std::string shown = aniJiffiesOfMilliseconds(duration) ? std::to_string(wholeMilliseconds(duration)) : "?";
    return steps_[index].name + "   " + shown + " ms" + (steps_[index].duration.empty() ? " (interval)" : "");
}

std::string AniCreator::timingNote() const {
    // With nothing selected, the interval is described.
    const std::string& duration =
        selectedFrame_ >= 0 ? stepDuration(static_cast<std::size_t>(selectedFrame_)) : interval;
    const auto jiffies = aniJiffiesOfMilliseconds(duration);
    if (!jiffies) return "A duration is at least 1 ms.";
    return std::to_string(wholeMilliseconds(duration)) + " ms: an .ani counts sixtieths of a second and keeps " +
           std::to_string(*jiffies) + "/60 s (" + std::to_string(millisecondsOfJiffies(*jiffies)) +
           " ms); an X cursor keeps the milliseconds.";
}

void AniCreator::fileClicked(const std::string& name) { showPreview(framePath(name)); }

void AniCreator::frameClicked(int index) {
    selectFrame(index);
    if (selectedFrame_ >= 0) showPreview(framePath(steps_[static_cast<std::size_t>(selectedFrame_)].name));
}

void AniCreator::showPreview(const std::string& path) {
    std::string error;
    const auto bytes = readWholeFile(path, error);
    if (!bytes) return;
    // An unreadable or undecodable file leaves the previous preview in place.
    if (auto picture = decodeIconFile(*bytes, decoder_, error, true)) preview_ = std::move(*picture);
}

std::string AniCreator::framePath(const std::string& name) const {
    // Avoids a double slash when the folder is the root: "/" and "a.cur" give "/a.cur".
    if (!folder_.empty() && folder_.back() == '/') return folder_ + name;
    return folder_ + "/" + name;
}

void AniCreator::showMessage(int number, MessageIcon icon) const {
    dialogs_.message(messageText_(number), kTitle, MessageButtons::Ok, icon);
}

bool AniCreator::durationsValid() {
    // The interval is checked even when every step has its own duration.
    if (!aniJiffiesOfMilliseconds(interval)) {
        showMessage(kIntervalMessage, MessageIcon::Error);
        return false;
    }
    if (steps_.empty()) {
        showMessage(kNoFramesMessage, MessageIcon::Warning);
        return false;
    }
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        if (stepJiffies(i)) continue;
        // The first step with a bad duration becomes the selection, so its row is shown as the one
        // at fault.
        selectedFrame_ = static_cast<int>(i);
        dialogs_.message("Frame " + std::to_string(i + 1) + " (" + steps_[i].name +
                             "): its duration must be at least 1 ms.",
                         kTitle, MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    return true;
}

bool AniCreator::writeAni(const std::string& path, std::string& error) const {
    // The frames are read from the folder shown now, whichever folder they were added from.
    std::vector<AniFileStep> steps;
    // Dereferencing stepJiffies relies on durationsValid having passed, as create() ensures before
    // writing.
    for (std::size_t i = 0; i < steps_.size(); ++i) steps.push_back({framePath(steps_[i].name), *stepJiffies(i)});
    return writeTimedAniFile(path, steps, decoder_, error);
}

bool AniCreator::writeXcursor(const std::string& path, std::string& error) const {
    // Each distinct path is listed once, in order of first use, so a repeated frame is read and
    // decoded only once.
    std::vector<std::string> paths;
    for (const AniCreatorStep& step : steps_)
        if (std::find(paths.begin(), paths.end(), framePath(step.name)) == paths.end())
            paths.push_back(framePath(step.name));
    const auto files = readAniFrameFiles(path, paths, decoder_, error);
    if (!files) return false;
    std::vector<CursorFrame> pictures;
    for (std::size_t i = 0; i < files->size(); ++i) {
        // Only the first pointer frame of each file is used. A failure is prefixed with that
        // file's path.
        auto frames = readPointerFrames((*files)[i], decoder_, error);
        if (!frames) {
            error = paths[i] + ": " + error;
            return false;
        }
        pictures.push_back(std::move(frames->frames.front()));
    }
    CursorFrames cursor;
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        // Maps each step back to its file's position in `paths`. The same folder_ and names built
        // `paths`, so the search always finds it.
        const auto file = std::find(paths.begin(), paths.end(), framePath(steps_[i].name)) - paths.begin();
        CursorFrame frame = pictures[static_cast<std::size_t>(file)];
        // Each step gets its own copy of the frame, with its own delay in whole milliseconds.
        frame.delayMs = wholeMilliseconds(stepDuration(i));
        cursor.frames.push_back(std::move(frame));
    }
    if (!giveEveryFrameEverySize(cursor, error)) return false;
    const auto bytes = xcursorFileBytes(cursor, error);
    std::string writeError;
    if (bytes && writeFileSafely(path, *bytes, writeError)) return true;
    // A write failure is prefixed with the path. An encoding failure keeps xcursorFileBytes's own
    // message.
    if (bytes) error = path + ": " + writeError;
    return false;
}

void AniCreator::create() {
    // Durations are checked before the save dialog, so nothing is asked while one is bad.
    if (!durationsValid()) return;
    FileDialogRequest request;
    request.save = true;
    request.title = "Save Animated Cursor";
    request.fileName = "My Ani";
    // The chosen filter decides the format; an X cursor file has no extension.
    request.filter = "Animated Cursors (*.ani)|*.ani|X Cursors (*)|*";
    request.initialFolder = settings_.readSetting(kSection, kSaveFolderKey, "");
    request.confirmOverwrite = true;
    const auto chosen = dialogs_.chooseFile(request);
    if (!chosen) return;
    // The save folder is remembered as soon as a path is chosen, even if writing then fails.
    settings_.writeSetting(kSection, kSaveFolderKey, folderOf(chosen->path));

    const bool xcursor = chosen->filterIndex == kXcursorFilter;
    std::string error;
    if (!(xcursor ? writeXcursor(chosen->path, error) : writeAni(chosen->path, error))) {
        dialogs_.message(error, kTitle, MessageButtons::Ok, MessageIcon::Error);
        return;
    }

    // The trial starts even if reading back or loading fails, then with no cursor. The reset drops
    // any cursor from an earlier trial.
    trial_.running = true;
    trial_.cursor.reset();
    const auto written = readWholeFile(chosen->path, error);
    if (!written) return;
    if (!xcursor) {
        trial_.cursor = loadPointerFile(*written, decoder_, error);
        return;
    }
    // The pointer plays animated cursors: the X cursor is tried as one.
    const auto frames = readXcursorFile(*written, error);
    // The written X cursor is turned back into .ani bytes so the pointer can load it.
    const auto asAni = frames ? aniFileOfFrames(*frames, error) : std::nullopt;
    if (asAni) trial_.cursor = loadPointerFile(*asAni, decoder_, error);
}

// Restores the default trial, which ends a running one.
void AniCreator::windowClicked() { trial_ = PointerTrial{}; }

}  // namespace pix
