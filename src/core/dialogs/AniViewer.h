#pragma once
#include <string>

#include "dialogs/PointerTrial.h"

namespace pix {

class Dialogs;
class PictureDecoder;
class SettingsStore;

// ViewAni, "View Animated Cursor": opens any animated cursor file and tries it as the
// mouse pointer until the next click.
class AniViewer {
public:
    AniViewer(Dialogs& dialogs, SettingsStore& settings, const PictureDecoder* decoder);

    // "Open .ani file": asks for a file, remembers its folder and the filter, starts the trial.
    void open();
    // Starts the trial with a file: its frames, or no pointer image when it cannot be read.
    void tryFile(const std::string& path);
    // A click on the window: ends a running trial.
    void windowClicked();

    const PointerTrial& trial() const { return trial_; }
    // One line about the file last tried: its frames and steps, or why it cannot be shown.
    const std::string& status() const { return status_; }

private:
    Dialogs& dialogs_;
    SettingsStore& settings_;
    const PictureDecoder* decoder_;
    PointerTrial trial_;
    std::string status_;
};

}  // namespace pix
