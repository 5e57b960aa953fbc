/*
 * Paints a QToolButton itself in the colours of the shared look, without using the style.
 * colorsFor turns the button's style-option state into a fill, border and text colour. paintEvent
 * draws the rounded box and, when the button has focus, the focus ring through the bar helpers,
 * then the icon and, in text-beside-icon style, the label. sizeHint measures the icon plus any
 * label and adds the frame; minimumSizeHint returns the same value, so a layout never squeezes the
 * button below it.
 */
#include "ui/BarButton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionToolButton>

#include "ui/BarLook.h"

namespace pix::ui {

namespace {

// Border and padding around the icon, as wide on every side.
constexpr int kFrame = 6;

struct ButtonColors {
    QColor fill;
    QColor border;
    QColor text;
};

// Disabled outranks checked, checked outranks pressed, pressed outranks hovered; a pressed
// button keeps the hovered border.
ButtonColors colorsFor(const QStyleOptionToolButton& option) {
    const Look& l = look();
    // The checks below overwrite each other in order, so a later state wins. Pressed changes only
    // the fill, which keeps whatever border came before it.
    ButtonColors colors{l.barFill, l.barBorder, l.barText};
    if (option.state & QStyle::State_MouseOver) colors = {l.hoverFill, l.hoverBorder, l.barText};
    if (option.state & QStyle::State_Sunken) colors.fill = l.pressedFill;
    if (option.state & QStyle::State_On) colors = {l.checkedFill, l.checkedBorder, l.barText};
    // A disabled button uses its fill colour for the border as well, so no separate edge shows.
    if (!(option.state & QStyle::State_Enabled)) colors = {l.disabledFill, l.disabledFill, l.barDisabledText};
    return colors;
}

}  // namespace

BarButton::BarButton(QWidget* parent) : QToolButton(parent) {
    // Hover changes the look, so entering and leaving must repaint.
    setAttribute(Qt::WA_Hover);
}

// Text is shown only in text-beside-icon style and only when there is text; in every other case
// the button draws its icon alone.
bool BarButton::showsText() const { return toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !text().isEmpty(); }

QSize BarButton::sizeHint() const {
    QSize content = iconSize();
    if (showsText()) {
        const QFontMetrics metrics = fontMetrics();
        const QSize textSize = metrics.size(Qt::TextShowMnemonic, text());
        // This adds a 4-pixel gap, the text and one space on each side. For example, a 16-pixel
        // icon with 40 pixels of text and a 4-pixel space gives 16 + 4 + 40 + 8 = 68, then 81 once
        // the frame is added.
        content.rwidth() += 4 + textSize.width() + 2 * metrics.horizontalAdvance(QLatin1Char(' '));
        content.setHeight(std::max(content.height(), textSize.height()));
    }
    // The frame adds 6 pixels on each side plus one more pixel. expandedTo keeps any minimum size
    // set on the widget.
    return (content + QSize(2 * kFrame + 1, 2 * kFrame + 1)).expandedTo(minimumSize());
}

QSize BarButton::minimumSizeHint() const { return sizeHint(); }

void BarButton::paintEvent(QPaintEvent*) {
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const ButtonColors colors = colorsFor(option);

    QPainter painter(this);
    bar::paintBox(painter, rect(), colors.fill, colors.border);
    if (option.state & QStyle::State_HasFocus) bar::paintFocusRing(painter, rect());

    const QRect content = rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
    QRect iconArea = content;
    // With a label, the icon gets only its own width plus 3 at the left, and the text begins where
    // that area ends.
    if (showsText()) iconArea.setWidth(iconSize().width() + 3);
    // Disabled mode lets the icon supply its greyed picture, and the On state lets a checked
    // button show its checked picture.
    icon().paint(&painter, QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, iconSize(), iconArea), Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled, isChecked() ? QIcon::On : QIcon::Off);
    if (showsText()) {
        painter.setPen(colors.text);
        // TextShowMnemonic underlines the shortcut letter marked with & instead of drawing the
        // ampersand.
        painter.drawText(content.adjusted(iconArea.width(), 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
    }
}

void BarButton::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is masked out so that Enter on the keypad also counts, but any other
    // modifier lets the key pass on.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // An auto-repeated Enter is swallowed, so holding the key clicks only once. animateClick
        // shows the button pressed for a moment, then clicks it.
        if (!event->isAutoRepeat()) animateClick();
        return;
    }
    QToolButton::keyPressEvent(event);
}

}  // namespace pix::ui
