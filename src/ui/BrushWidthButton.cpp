/*
 * A QToolButton that works as a drop-down chooser. Each entry is a checkable action added both to
 * a QMenu, which opens when the button is pressed, and to an exclusive QActionGroup. The checked
 * action is the current entry, and its position in the group is the index. Choices made by the
 * user, from the menu or with the arrow keys, pass through choose, which sets the entry and emits
 * activated; setCurrentIndex only changes what is shown. paintEvent draws the box with the checked
 * action's icon and text plus a chevron, and sizeHint makes room for the widest entry.
 */
#include "ui/BrushWidthButton.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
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

BrushWidthButton::BrushWidthButton(QWidget* parent)
    : QToolButton(parent), list_(new QMenu(this)), entries_(new QActionGroup(this)) {
    setAttribute(Qt::WA_Hover);
    setIconSize(QSize(kIconSide, kIconSide));
    setPopupMode(QToolButton::InstantPopup);
    setMenu(list_);
    // An action that is not in the group gives index -1, which choose ignores.
    connect(list_, &QMenu::triggered, this, [this](QAction* action) { choose(entries_->actions().indexOf(action)); });
    // The list is at least as wide as the box it opens from.
    connect(list_, &QMenu::aboutToShow, this, [this] { list_->setMinimumWidth(width()); });
}

void BrushWidthButton::addItem(const QIcon& icon, const QString& text) {
    QAction* entry = list_->addAction(icon, text);
    entry->setCheckable(true);
    entries_->addAction(entry);
    // The first entry added becomes current, so a button with entries always shows one; later
    // entries arrive unchecked.
    if (count() == 1) setCurrentIndex(0);
    // sizeHint depends on the widest text, so layouts must ask for it again.
    updateGeometry();
}

int BrushWidthButton::count() const { return static_cast<int>(entries_->actions().size()); }

QString BrushWidthButton::itemText(int index) const {
    return index >= 0 && index < count() ? entries_->actions().at(index)->text() : QString();
}

int BrushWidthButton::currentIndex() const {
    // When no action is checked, as before any entry exists, indexOf finds nothing and returns -1.
    return static_cast<int>(entries_->actions().indexOf(entries_->checkedAction()));
}

QString BrushWidthButton::currentText() const { return itemText(currentIndex()); }

void BrushWidthButton::setCurrentIndex(int index) {
    if (index < 0 || index >= count()) return;
    // An entry chosen from the list is checked already when it is reported, but not yet shown.
    entries_->actions().at(index)->setChecked(true);
    // The accessible description records the text last shown. When it already matches, the update
    // is skipped.
    if (accessibleDescription() == currentText()) return;
    // A screen reader says which width is chosen, as it would of a list box's value.
    setAccessibleDescription(currentText());
    update();
}

void BrushWidthButton::choose(int index) {
    if (index < 0 || index >= count()) return;
    setCurrentIndex(index);
    // This emits even when the index is the current one, as when the menu's checked entry is
    // picked again.
    emit activated(index);
}

QSize BrushWidthButton::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    for (int i = 0; i < count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    const int frame = kBorder + kPadX;
    // This uses the same sum as the combo box: frame, icon, gap, widest text, chevron area, frame.
    return {frame + kIconSide + kIconGap + widest + kArrowWidth + frame,
            std::max(kIconSide, metrics.height()) + 2 * (kBorder + kPadY)};
}

QSize BrushWidthButton::minimumSizeHint() const { return sizeHint(); }

void BrushWidthButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool hovered = underMouse() && isEnabled();
    bar::paintBox(painter, rect(), look().barFill, hovered ? look().hoverBorder : look().barBorder);
    if (hasFocus()) bar::paintFocusRing(painter, rect());

    const QRect content = rect().adjusted(kBorder + kPadX, kBorder + kPadY, -(kBorder + kPadX), -(kBorder + kPadY));
    // With no entries, only the box, ring and chevron are drawn.
    if (const QAction* current = entries_->checkedAction()) {
        const QRect iconRect(content.left(), rect().center().y() - kIconSide / 2 + 1, kIconSide, kIconSide);
        current->icon().paint(&painter, iconRect);
        painter.setPen(look().barText);
        painter.drawText(content.adjusted(kIconSide + kIconGap, 0, -kArrowWidth, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         current->text());
    }

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(art::roundPen(look().inkSoft, 1.6));
    const QPointF tip(width() - 12, height() / 2.0 + 2);
    painter.drawPolyline(QPolygonF({tip + QPointF(-4, -4), tip, tip + QPointF(4, -4)}));
}

void BrushWidthButton::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // With no entries, last is -1. Down then gives min(-1, 0) = -1 and the key goes to the base
    // class; Up gives 0, which choose rejects.
    const int last = count() - 1;
    int target = -1;
    if (modifiers == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left: target = std::max(0, currentIndex() - 1); break;
        case Qt::Key_Down:
        // The steps stop at the ends: at index 2 of 3 entries, Down gives min(2, 3) = 2, the same
        // entry, so nothing is sent.
        case Qt::Key_Right: target = std::min(last, currentIndex() + 1); break;
        case Qt::Key_Home: target = 0; break;
        case Qt::Key_End: target = last; break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        // These keys open the menu and are not passed on.
        case Qt::Key_F4: showMenu(); return;
        default: break;
        }
    } else if (modifiers == Qt::AltModifier && event->key() == Qt::Key_Down) {
        showMenu();
        return;
    }
    // Keys that did not pick a target, such as Space, get the tool button's own handling.
    if (target < 0) {
        QToolButton::keyPressEvent(event);
        return;
    }
    // A step onto the entry already shown sends nothing, as in a list box.
    if (target != currentIndex()) choose(target);
    // The event is accepted even when the step lands on the current entry, so an arrow key at an
    // end does not reach the parent.
    event->accept();
}

}  // namespace pix::ui
