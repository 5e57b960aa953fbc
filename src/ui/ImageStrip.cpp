#include "ui/ImageStrip.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "editor/Editor.h"

namespace pix::ui {

namespace {

constexpr int kPadding = 6;
constexpr int kMinimumWidth = 88;
// Images of an .icns go up to 1024 a side: those over this are shown shrunk to it.
constexpr int kLargestShownSide = 256;

// The image's own pixels seen as a picture, without a copy: the strip holds them as long as
// it shows them, and the document never changes pixels in place.
QImage pictureOf(const IconImage& image) {
    const RgbaImage& pixels = image.pixels();
    return QImage(reinterpret_cast<const uchar*>(pixels.pixels.data()), pixels.width, pixels.height,
                  pixels.width * static_cast<int>(sizeof(Rgba)), QImage::Format_RGBA8888);
}

}  // namespace

ImageStrip::ImageStrip(Editor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    setObjectName("ImageStrip");
    setAccessibleName(tr("Images"));
    setCursor(Qt::PointingHandCursor);
}

void ImageStrip::updateFromEditor() {
    const Document& document = editor_.document;
    if (document.revision() == revision_ && document.currentIndex() == current_) return;
    if (document.revision() != revision_) rebuild();
    current_ = document.currentIndex();
    update();
}

void ImageStrip::rebuild() {
    const Document& document = editor_.document;
    revision_ = document.revision();
    items_.clear();
    const QFontMetrics metrics(font());
    int top = kPadding;
    int widest = kMinimumWidth;
    for (const IconImage& image : document.images()) {
        Item item;
        item.pixels = image.sharedPixels();
        item.picture = pictureOf(image);
        if (image.width() > kLargestShownSide || image.height() > kLargestShownSide) {
            // A shrunk copy of its own: the strip no longer shows the image's pixels as they are.
            item.picture = item.picture.scaled(kLargestShownSide, kLargestShownSide, Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation);
            item.pixels.reset();
        }
        item.caption = QStringLiteral("%1 × %2 · %3 bits").arg(image.width()).arg(image.height()).arg(image.depth());
        // A cursor's images answer a pointer size of their own in an X cursor.
        if (document.kind() == IconKind::Cursor && image.nominalOrSide() != std::max(image.width(), image.height()))
            item.caption += QStringLiteral(" · size %1").arg(image.nominalOrSide());
        item.top = top;
        item.height = item.picture.height() + 4 + metrics.height() + kPadding;
        widest = std::max(
            {widest, item.picture.width() + 2 * kPadding, metrics.horizontalAdvance(item.caption) + 2 * kPadding});
        top += item.height + kPadding;
        items_.push_back(std::move(item));
    }
    if (widest != width_ || top != height_) {
        width_ = widest;
        height_ = top;
        setFixedSize(width_, height_);
        updateGeometry();
    }
}

QSize ImageStrip::sizeHint() const { return {width_, height_}; }

QRect ImageStrip::itemRect(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) return {};
    const Item& item = items_[static_cast<std::size_t>(index)];
    return QRect(2, item.top - kPadding / 2, width() - 4, item.height + kPadding);
}

int ImageStrip::imageAt(QPoint point) const {
    for (int i = 0; i < static_cast<int>(items_.size()); ++i)
        if (itemRect(i).contains(point)) return i;
    return -1;
}

void ImageStrip::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        const Item& item = items_[static_cast<std::size_t>(i)];
        const QRect frame = itemRect(i);
        if (!frame.intersects(event->rect())) continue;
        if (i == current_) {
            painter.fillRect(frame, palette().highlight());
            painter.setPen(palette().highlightedText().color());
        } else {
            painter.setPen(palette().windowText().color());
        }
        const QPoint at((width() - item.picture.width()) / 2, item.top);
        // See-through pixels show the strip's own colour, as they would on a desktop.
        painter.drawImage(at, item.picture);
        const QRect caption(0, item.top + item.picture.height() + 4, width(), fontMetrics().height());
        painter.drawText(caption, Qt::AlignHCenter | Qt::AlignTop, item.caption);
    }
}

void ImageStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int index = imageAt(event->position().toPoint());
    if (index >= 0) editor_.imageCommands.select(index);
}

}  // namespace pix::ui
