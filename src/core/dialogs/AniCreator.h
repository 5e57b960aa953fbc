#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ani/PointerTrial.h"
#include "canvas/Image.h"
#include "ports/Dialogs.h"

namespace pix {

class PictureDecoder;
class SettingsStore;

// frmAni, "Create Animated Cursor": an ordered list of cursor files from one folder, an
// interval, and "Create ANI && Test", which writes the animated cursor and tries it as the
// pointer. The window keeps its state between uses; load() starts each use.
class AniCreator {
public:
    using MessageText = std::function<std::string(int)>;
    // `exists` tells whether a folder can be opened (the file system in the program).
    using FolderCheck = std::function<bool(const std::string&)>;

    // `homeFolder` is shown when no folder is remembered.
    AniCreator(Dialogs& dialogs, SettingsStore& settings, const PictureDecoder* decoder, MessageText message,
               FolderCheck folderExists, std::string homeFolder);

    // The window opens: an empty frame list, the remembered drive and folder.
    void load();

    // drvDrive: a root or mount point; choosing one shows it in the folder list.
    void driveChanged(const std::string& drive);
    // drDir: the folder whose "*.cur" files the file list shows.
    void folderChanged(const std::string& folder);
    // The mouse released over the folder list: remembers drive and folder.
    void folderListReleased();

    // "->" with the file list's selection (none: a warning).
    void add(const std::optional<std::string>& selectedFile);
    // "->>>" with every name of the file list, in its order.
    void addAll(const std::vector<std::string>& files);
    // "<-": removes the selected frame and selects a neighbour.
    void removeSelected();
    // "<<<-"
    void removeAll();
    void selectFrame(int index);

    // A click on a file of the file list or on a frame: shows that file in the preview.
    void fileClicked(const std::string& name);
    void frameClicked(int index);

    // "Create ANI && Test".
    void create();
    // A click on the window: ends a running trial.
    void windowClicked();

    const std::string& drive() const { return drive_; }
    const std::string& folder() const { return folder_; }
    const std::vector<std::string>& frames() const { return frames_; }
    int selectedFrame() const { return selectedFrame_; }
    // The last file shown in the 36 x 36 preview, kNoColor where transparent.
    const std::optional<Image>& preview() const { return preview_; }
    const PointerTrial& trial() const { return trial_; }

    // txtInterval
    std::string interval = "10";

private:
    std::string framePath(const std::string& name) const;
    void showPreview(const std::string& path);
    void showMessage(int number, MessageIcon icon) const;

    Dialogs& dialogs_;
    SettingsStore& settings_;
    const PictureDecoder* decoder_;
    MessageText messageText_;
    FolderCheck folderExists_;
    std::string homeFolder_;
    std::string drive_;
    std::string folder_;
    std::vector<std::string> frames_;
    int selectedFrame_ = -1;
    std::optional<Image> preview_;
    PointerTrial trial_;
};

}  // namespace pix
