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
    // Room for the largest image at actual size inside its frame.
    const Image& shown = editor_.picReal.drawing();
    const QSize needed(std::max(65, shown.width + 9), std::max(65, shown.height + 9));
    if (size() != needed) setFixedSize(needed);
    update();
}

void PreviewView::paintEvent(QPaintEvent*) {
    // Drawn from the editor's picture as it is painted: a converted copy kept here would cost
    // as much as the picture again, 256 KiB at 256 x 256.
    const Image& shown = editor_.picReal.drawing();
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    const QPoint topLeft((width() - shown.width) / 2, (height() - shown.height) / 2);
    painter.setPen(editor_.model.previewFrameWhite ? Qt::white : Qt::black);
    painter.drawRect(QRect(topLeft - QPoint(1, 1), QSize(shown.width, shown.height) + QSize(1, 1)));
    // An image with alpha shows over the window's colour, as it will on a desktop.
    const bool withAlpha = editor_.document.currentKeepsAlpha();
    if (withAlpha) painter.fillRect(QRect(topLeft, QSize(shown.width, shown.height)), palette().window());
    constexpr int kBandRows = 32;
    for (int top = 0; top < shown.height; top += kBandRows)
        painter.drawImage(topLeft + QPoint(0, top),
                          withAlpha ? toAlphaQImage(shown, editor_.state.transparentColor, top, kBandRows)
                                    : toQImage(shown, top, kBandRows));
}

}  // namespace pix::ui
