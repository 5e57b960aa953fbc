#pragma once
#include <string>

#include "dialogs/AniViewer.h"
#include "ui/PointerTrialWindow.h"

class QPushButton;

namespace pix::ui {

class WrappedText;

// ViewAni, "View Animated Cursor": opens an animated cursor file and makes it the pointer
// until the next click, which ends the trial wherever it falls.
class AniViewerWindow : public PointerTrialWindow {
    Q_OBJECT
public:
    AniViewerWindow(pix::AniViewer& model, const std::string& languageFile, QWidget* parent = nullptr);

    // Tries a file without the Open dialog, as "Open .ani file" does after it.
    void tryFile(const std::string& path);
    // The line about the file last tried, as shown.
    QString statusText() const;

private:
    void windowClicked() override { model_.windowClicked(); }
    const PointerTrial& trial() const override { return model_.trial(); }
    void applyTexts() override;
    void open();
    void followModel();

    pix::AniViewer& model_;
    QPushButton* cmdOpen_;
    QPushButton* cmdExit_;
    WrappedText* status_;
};

}  // namespace pix::ui
