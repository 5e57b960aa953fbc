#pragma once
#include <QDialog>
#include <string>

#include "dialogs/AniViewer.h"

class QLabel;
class QPushButton;

namespace pix::ui {

class AnimatedPointer;

// ViewAni, "View Animated Cursor": opens an animated cursor file and makes it the pointer
// until the next click, which ends the trial wherever it falls.
class AniViewerWindow : public QDialog {
    Q_OBJECT
public:
    AniViewerWindow(pix::AniViewer& model, const std::string& languageFile, QWidget* parent = nullptr);

    AnimatedPointer& pointer() { return *pointer_; }
    // Tries a file without the Open dialog, as "Open .ani file" does after it.
    void tryFile(const std::string& path);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();
    void followModel();
    void endTrial();
    void applyTexts();

    pix::AniViewer& model_;
    std::string languageFile_;
    AnimatedPointer* pointer_;
    QPushButton* cmdOpen_;
    QPushButton* cmdExit_;
    QLabel* status_;
};

}  // namespace pix::ui
