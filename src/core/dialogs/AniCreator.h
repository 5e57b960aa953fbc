#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/PointerTrial.h"
#include "canvas/Image.h"
#include "ports/Dialogs.h"

namespace pix {

class PictureDecoder;
class SettingsStore;

// One row of the frame list: a cursor file by name and how long it shows, in milliseconds as
// typed; an empty duration is the interval's.
struct AniCreatorStep {
    std::string name;
    std::string duration;
    bool operator==(const AniCreatorStep&) const = default;
};

// frmAni, "Create Animated Cursor": an ordered list of steps, each a cursor file from one
// folder shown for its own duration or the interval, and "Create ANI && Test", which writes
// the animated cursor (or an X cursor file) and tries it as the pointer. The window keeps
// its state between uses; load() starts each use.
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
    // Up (-1) and Down (+1): the selected step trades places with its neighbour and stays selected.
    void moveSelected(int offset);
    // Repeat: a copy of the selected step right after it, then selected.
    void repeatSelected();
    // The selected step's duration in milliseconds as typed; empty: the interval.
    void setSelectedDuration(const std::string& milliseconds);
    std::string selectedDuration() const;
    // A row of the frame list: the file's name and how long the step shows once written.
    std::string stepText(std::size_t index) const;
    // How the selected step's duration (else the interval) is kept: animated cursors count
    // sixtieths of a second, so a duration is rounded to them.
    std::string timingNote() const;

    // A click on a file of the file list or on a frame: shows that file in the preview.
    void fileClicked(const std::string& name);
    void frameClicked(int index);

    // "Create ANI && Test".
    void create();
    // A click on the window: ends a running trial.
    void windowClicked();

    const std::string& drive() const { return drive_; }
    const std::string& folder() const { return folder_; }
    const std::vector<AniCreatorStep>& steps() const { return steps_; }
    int selectedFrame() const { return selectedFrame_; }
    // The last file shown in the 36 x 36 preview: each pixel with its alpha, kNoColor where
    // fully see-through.
    const std::optional<Image>& preview() const { return preview_; }
    const PointerTrial& trial() const { return trial_; }

    // txtInterval: the duration, in milliseconds, of steps without their own.
    std::string interval = "10";

private:
    std::string framePath(const std::string& name) const;
    // The sixtieths of a second step `index` shows for, nothing when its duration is not valid.
    std::optional<std::uint32_t> stepJiffies(std::size_t index) const;
    const std::string& stepDuration(std::size_t index) const;
    // Checks every duration before anything is asked: false after saying what is wrong.
    bool durationsValid();
    bool writeAni(const std::string& path, std::string& error) const;
    bool writeXcursor(const std::string& path, std::string& error) const;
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
    std::vector<AniCreatorStep> steps_;
    int selectedFrame_ = -1;
    std::optional<Image> preview_;
    PointerTrial trial_;
};

}  // namespace pix
