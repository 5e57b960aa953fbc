#include "ui/PreviewView.h"

#include <QPainter>
#include <algorithm>

#include "editor/Editor.h"
#include "ui/ImageConversion.h"

namespace pix::ui {

PreviewView::PreviewView(Editor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    setFixedSize(65, 65);
    setAccessibleName("Actual size");
}

void PreviewView::updateFromEditor() {
    // An image with alpha shows over the window's colour, as it will on a desktop.
    withAlpha_ = editor_.document.currentKeepsAlpha();
    picture_ = withAlpha_ ? toAlphaQImage(editor_.picReal.drawing(), editor_.state.transparentColor)
                          : toQImage(editor_.picReal.drawing());
    // Room for the largest image at actual size inside its frame.
    const QSize needed(std::max(65, picture_.width() + 9), std::max(65, picture_.height() + 9));
    if (size() != needed) setFixedSize(needed);
    update();
}

void PreviewView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    const QPoint topLeft((width() - picture_.width()) / 2, (height() - picture_.height()) / 2);
    painter.setPen(editor_.model.previewFrameWhite ? Qt::white : Qt::black);
    painter.drawRect(QRect(topLeft - QPoint(1, 1), picture_.size() + QSize(1, 1)));
    if (withAlpha_) painter.fillRect(QRect(topLeft, picture_.size()), palette().window());
    painter.drawImage(topLeft, picture_);
}

}  // namespace pix::ui
