/*
 * A QComboBox that paints its own closed face: the box, a focus ring, the current item's icon and
 * text, and a chevron. The popup list keeps the base class's behaviour, but the constructor
 * recolours its palette. sizeHint is worked out from the widest item text, so the box keeps one
 * width whichever item is chosen. Left and Right are turned into Up and Down before the base class
 * sees them.
 */
#include "ui/BrushWidthBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>

#include "ui/BarLook.h"
#include "ui/IconArt.h"

namespace pix::ui {

namespace {

constexpr int kBorder = 1;
constexpr int kPadX = 6;
constexpr int kPadY = 4;
constexpr int kIconSide = 16;
constexpr int kIconGap = 6;
constexpr int kArrowWidth = 20;

}  // namespace

BrushWidthBox::BrushWidthBox(QWidget* parent) : QComboBox(parent) {
    // Hover tracking makes entering and leaving repaint, which paintEvent needs for its underMouse
    // border.
    setAttribute(Qt::WA_Hover);
    setIconSize(QSize(kIconSide, kIconSide));
    // The list opens as a menu over the box: the entry under the pointer lights up grey.
    QPalette list = view()->palette();
    for (const auto role : {QPalette::Window, QPalette::Base}) list.setColor(role, bar::kListFill);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::HighlightedText})
        list.setColor(role, bar::kText);
    // The highlighted entry takes the box's own fill colour.
    list.setColor(QPalette::Highlight, bar::kFill);
    view()->setPalette(list);
}

QSize BrushWidthBox::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    for (int i = 0; i < count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    const int frame = kBorder + kPadX;
    // For example, a widest text of 30 gives 7 + 16 + 6 + 30 + 20 + 7 = 86 wide. A font 15 high
    // gives max(16, 15) + 10 = 26 tall.
    return {frame + kIconSide + kIconGap + widest + kArrowWidth + frame,
            std::max(kIconSide, metrics.height()) + 2 * (kBorder + kPadY)};
}

QSize BrushWidthBox::minimumSizeHint() const { return sizeHint(); }

void BrushWidthBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool hovered = underMouse() && isEnabled();
    bar::paintBox(painter, rect(), bar::kFill, hovered ? bar::kHoverBorder : bar::kBorder);
    if (hasFocus()) bar::paintFocusRing(painter, rect());

    const QRect content = rect().adjusted(kBorder + kPadX, kBorder + kPadY, -(kBorder + kPadX), -(kBorder + kPadY));
    const QIcon icon = itemIcon(currentIndex());
    // The icon is centred on the box's vertical middle and then moved down one pixel.
    const QRect iconRect(content.left(), rect().center().y() - kIconSide / 2 + 1, kIconSide, kIconSide);
    icon.paint(&painter, iconRect);
    painter.setPen(bar::kText);
    // The text runs from just after the icon to where the chevron's 20-pixel area begins.
    painter.drawText(content.adjusted(kIconSide + kIconGap, 0, -kArrowWidth, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     currentText());

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(art::roundPen(art::kInkSoft, 1.6));
    // The tip sits 12 pixels in from the right edge and 2 below the middle. Each arm rises 4
    // pixels, giving a V 8 pixels wide.
    const QPointF tip(width() - 12, height() / 2.0 + 2);
    painter.drawPolyline(QPolygonF({tip + QPointF(-4, -4), tip, tip + QPointF(4, -4)}));
}

void BrushWidthBox::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // The base class receives a made-up Up or Down press, and its acceptance is copied back so
        // the real event reports what was done with the step.
        QKeyEvent step(QEvent::KeyPress, event->key() == Qt::Key_Left ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        QComboBox::keyPressEvent(&step);
        event->setAccepted(step.isAccepted());
        return;
    }
    QComboBox::keyPressEvent(event);
}

}  // namespace pix::ui
