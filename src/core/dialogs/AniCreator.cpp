#include "dialogs/AniCreator.h"

#include "ani/AniWriter.h"
#include "fileio/FileRead.h"
#include "fileio/IconReader.h"
#include "fileio/PathParts.h"
#include "ports/SettingsStore.h"

namespace pix {

namespace {
constexpr const char* kSection = "ComDiaSettings";
constexpr const char* kSaveFolderKey = "cdAniDirSetting";
constexpr const char* kFolderKey = "drDirSetting";
constexpr const char* kDriveKey = "drvDriveSetting";
constexpr const char* kTitle = " Pixalon ";
constexpr const char* kRootDrive = "/";
constexpr int kIntervalMessage = 30;
constexpr int kNoFramesMessage = 31;
}  // namespace

AniCreator::AniCreator(Dialogs& dialogs, SettingsStore& settings, const PictureDecoder* decoder, MessageText message,
                       FolderCheck folderExists, std::string homeFolder)
    : dialogs_(dialogs), settings_(settings), decoder_(decoder), messageText_(std::move(message)),
      folderExists_(std::move(folderExists)), homeFolder_(std::move(homeFolder)), drive_(kRootDrive),
      folder_(homeFolder_) {}

void AniCreator::load() {
    frames_.clear();
    selectedFrame_ = -1;
    const std::string drive = settings_.readSetting(kSection, kDriveKey, "");
    if (!drive.empty()) driveChanged(drive);
    // A remembered folder that no longer exists is passed over.
    const std::string folder = settings_.readSetting(kSection, kFolderKey, "");
    if (!folder.empty() && folderExists_(folder)) folder_ = folder;
}

void AniCreator::driveChanged(const std::string& drive) {
    drive_ = folderExists_(drive) ? drive : kRootDrive;
    folder_ = drive_;
}

void AniCreator::folderChanged(const std::string& folder) { folder_ = folder; }

void AniCreator::folderListReleased() {
    settings_.writeSetting(kSection, kFolderKey, folder_);
    settings_.writeSetting(kSection, kDriveKey, drive_);
}

void AniCreator::add(const std::optional<std::string>& selectedFile) {
    if (!selectedFile) {
        dialogs_.message("You must select a file to add !", kTitle, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    frames_.push_back(*selectedFile);
}

void AniCreator::addAll(const std::vector<std::string>& files) { frames_.insert(frames_.end(), files.begin(), files.end()); }

void AniCreator::removeSelected() {
    if (selectedFrame_ < 0 || selectedFrame_ >= static_cast<int>(frames_.size())) return;
    const int removed = selectedFrame_;
    frames_.erase(frames_.begin() + removed);
    const int remaining = static_cast<int>(frames_.size());
    // The frame before the removed one; after the first, what was the second (now entry 1)
    // when it is there, else the only one left.
    if (removed > 0) selectedFrame_ = removed - 1;
    else if (remaining > 1) selectedFrame_ = 1;
    else selectedFrame_ = remaining == 1 ? 0 : -1;
}

void AniCreator::removeAll() {
    frames_.clear();
    selectedFrame_ = -1;
}

void AniCreator::selectFrame(int index) {
    selectedFrame_ = index >= 0 && index < static_cast<int>(frames_.size()) ? index : -1;
}

void AniCreator::fileClicked(const std::string& name) { showPreview(framePath(name)); }

void AniCreator::frameClicked(int index) {
    selectFrame(index);
    if (selectedFrame_ >= 0) showPreview(framePath(frames_[static_cast<std::size_t>(selectedFrame_)]));
}

void AniCreator::showPreview(const std::string& path) {
    std::string error;
    const auto bytes = readWholeFile(path, error);
    if (!bytes) return;
    if (auto picture = decodeIconFile(*bytes, decoder_, error)) preview_ = std::move(*picture);
}

std::string AniCreator::framePath(const std::string& name) const {
    if (!folder_.empty() && folder_.back() == '/') return folder_ + name;
    return folder_ + "/" + name;
}

void AniCreator::showMessage(int number, MessageIcon icon) const {
    dialogs_.message(messageText_(number), kTitle, MessageButtons::Ok, icon);
}

void AniCreator::create() {
    const auto rate = aniDisplayRate(interval);
    if (!rate) {
        showMessage(kIntervalMessage, MessageIcon::Error);
        return;
    }
    if (frames_.empty()) {
        showMessage(kNoFramesMessage, MessageIcon::Warning);
        return;
    }
    FileDialogRequest request;
    request.save = true;
    request.title = "Save Animated Cursor";
    request.fileName = "My Ani";
    request.filter = "Animated Cursors (*.ani)|*.ani";
    request.defaultSuffix = "ani";
    request.initialFolder = settings_.readSetting(kSection, kSaveFolderKey, "");
    request.confirmOverwrite = true;
    const auto chosen = dialogs_.chooseFile(request);
    if (!chosen) return;
    settings_.writeSetting(kSection, kSaveFolderKey, folderOf(chosen->path));

    // The frames are read from the folder shown now, whichever folder they were added from.
    std::vector<std::string> paths;
    for (const std::string& name : frames_) paths.push_back(framePath(name));
    std::string error;
    if (!writeAniFile(chosen->path, paths, *rate, decoder_, error)) {
        dialogs_.message(error, kTitle, MessageButtons::Ok, MessageIcon::Error);
        return;
    }

    trial_.running = true;
    trial_.cursor.reset();
    if (const auto written = readWholeFile(chosen->path, error))
        trial_.cursor = loadPointerFile(*written, decoder_, error);
}

void AniCreator::windowClicked() { trial_ = PointerTrial{}; }

}  // namespace pix
