#include "ui/PointerTrialWindow.h"

#include <QEvent>
#include <QMouseEvent>

#include "ui/AnimatedPointer.h"

namespace pix::ui {

PointerTrialWindow::PointerTrialWindow(const std::string& languageFile, QWidget* parent)
    : QDialog(parent), languageFile_(languageFile), pointer_(new AnimatedPointer(this)) {}

void PointerTrialWindow::followTrial() { pointer_->follow(trial()); }

void PointerTrialWindow::endTrial() {
    windowClicked();
    followTrial();
}

void PointerTrialWindow::mousePressEvent(QMouseEvent* event) {
    // While the trial holds the mouse every click lands here, even one on a button.
    endTrial();
    event->accept();
}

void PointerTrialWindow::mouseMoveEvent(QMouseEvent* event) {
    pointer_->keepHold();
    QDialog::mouseMoveEvent(event);
}

bool PointerTrialWindow::eventFilter(QObject* watched, QEvent* event) {
    // A key during the trial only ends it, so the buttons cannot start another one.
    if (pointer_->playing() && event->type() == QEvent::KeyPress) {
        endTrial();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PointerTrialWindow::showEvent(QShowEvent* event) {
    applyTexts();
    QDialog::showEvent(event);
}

void PointerTrialWindow::hideEvent(QHideEvent* event) {
    endTrial();
    QDialog::hideEvent(event);
}

}  // namespace pix::ui
