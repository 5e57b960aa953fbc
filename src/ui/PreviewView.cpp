#include "ui/PreviewView.h"

#include <QPainter>
#include <algorithm>

#include "editor/Editor.h"
#include "ui/ImageConversion.h"

namespace pix::ui {

namespace {
QColor qColorOf(Color c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

// The side column holds 256 pixels: an image larger than that (an .icns image of 512 or
// 1024) is shown shrunk to fit it, as the strip shows it.
constexpr int kLargestShown = 256;

QSize shownSize(const Image& image, int scale) {
    const int side = std::max(image.width, image.height);
    if (side <= kLargestShown) return QSize(image.width * scale, image.height * scale);
    return QSize(std::max(1, image.width * kLargestShown / side), std::max(1, image.height * kLargestShown / side));
}
}  // namespace

PreviewView::PreviewView(Editor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    setFixedSize(65, 65);
    setAccessibleName("Actual size");
}

void PreviewView::updateFromEditor() {
    // Room for the image at its preview scale inside its frame.
    const Image& shown = editor_.picReal.drawing();
    const int scale = editor_.view.previewScaleFor(shown.width, shown.height);
    const QSize area = shownSize(shown, scale);
    const QSize needed(std::max(65, area.width() + 9), std::max(65, area.height() + 9));
    if (size() != needed) setFixedSize(needed);
    update();
}

void PreviewView::paintEvent(QPaintEvent*) {
    // Drawn from the editor's picture as it is painted: a converted copy kept here would cost
    // as much as the picture again, 256 KiB at 256 x 256.
    const Image& shown = editor_.picReal.drawing();
    const int scale = editor_.view.previewScaleFor(shown.width, shown.height);
    const QSize size = shownSize(shown, scale);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    const QPoint topLeft((width() - size.width()) / 2, (height() - size.height()) / 2);
    painter.setPen(editor_.model.previewFrameWhite ? Qt::white : Qt::black);
    painter.drawRect(QRect(topLeft - QPoint(1, 1), size + QSize(1, 1)));
    // An image with alpha shows over the background chosen: the window's colour, as it
    // will on a desktop, a light or a dark one, or a checkerboard.
    const bool withAlpha = editor_.document.currentKeepsAlpha();
    const QRect area(topLeft, size);
    if (withAlpha) {
        switch (editor_.view.previewLook().background) {
        case PreviewBackground::Window: painter.fillRect(area, palette().window()); break;
        case PreviewBackground::Light: painter.fillRect(area, qColorOf(kPreviewLight)); break;
        case PreviewBackground::Dark: painter.fillRect(area, qColorOf(kPreviewDark)); break;
        case PreviewBackground::Checkerboard: {
            constexpr int kSquare = 4;
            painter.fillRect(area, qColorOf(ZoomedCanvas::kCheckLight));
            for (int y = 0; y < size.height(); y += kSquare)
                for (int x = (y / kSquare + 1) % 2 * kSquare; x < size.width(); x += 2 * kSquare)
                    painter.fillRect(QRect(topLeft + QPoint(x, y), QSize(kSquare, kSquare)).intersected(area),
                                     qColorOf(ZoomedCanvas::kCheckDark));
            break;
        }
        }
    }
    constexpr int kBandRows = 32;
    for (int top = 0; top < shown.height; top += kBandRows) {
        const QImage band = withAlpha ? toAlphaQImage(shown, editor_.state.transparentColor, top, kBandRows)
                                      : toQImage(shown, top, kBandRows);
        // Doubled pixel for pixel, never smoothed; only a shrunk image is smoothed.
        const int bandTop = top * size.height() / shown.height;
        const int bandBottom = (top + band.height()) * size.height() / shown.height;
        painter.setRenderHint(QPainter::SmoothPixmapTransform, size.width() < shown.width);
        painter.drawImage(QRect(topLeft.x(), topLeft.y() + bandTop, size.width(), bandBottom - bandTop), band);
    }
}

}  // namespace pix::ui
