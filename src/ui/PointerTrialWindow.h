#pragma once
#include <QDialog>
#include <string>

#include "dialogs/PointerTrial.h"

namespace pix::ui {

class AnimatedPointer;

// A window that can make an animated cursor the mouse pointer. While the trial runs the
// window holds the mouse: its next click, wherever it falls, or any key ends the trial, and
// so does hiding the window. The window takes its texts from the language file as it shows.
class PointerTrialWindow : public QDialog {
public:
    AnimatedPointer& pointer() { return *pointer_; }

protected:
    // Each window installs itself as the application's event filter at the end of its own
    // constructor (its eventFilter may look at its controls), so that keys anywhere reach it.
    PointerTrialWindow(const std::string& languageFile, QWidget* parent);

    // The model's side of a trial: a click in the window, and the trial the pointer follows.
    virtual void windowClicked() = 0;
    virtual const PointerTrial& trial() const = 0;
    virtual void applyTexts() = 0;

    // Shows the model's trial as the pointer (or ends the one playing when it has ended).
    void followTrial();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    const std::string languageFile_;
    AnimatedPointer* const pointer_;

private:
    void endTrial();
};

}  // namespace pix::ui
