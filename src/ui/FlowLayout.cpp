/*
 * Flows layout items left to right, starting a new row when an item's size hint would pass the
 * right edge. arrange is the one placement routine. setGeometry runs it to place the items and
 * heightForWidth runs it only to measure, so both agree on where rows wrap. Items added through
 * addSeparator are remembered in a set and parked at zero size unless they fall between two items
 * of one row. takeAt removes an item from both the list and the set.
 */
#include "ui/FlowLayout.h"

#include <QWidget>
#include <vector>

namespace pix::ui {

namespace {

struct Placed {
    QLayoutItem* item;
    int x;
    QSize size;
};

}  // namespace

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent) { setSpacing(spacing); }

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addSeparator(QWidget* separator) {
    addWidget(separator);
    // items_.last() is the item that addWidget has just appended through addItem.
    separators_.insert(items_.last());
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

int FlowLayout::count() const { return static_cast<int>(items_.size()); }

// QList::value gives nullptr for an index out of range, as QLayout expects.
QLayoutItem* FlowLayout::itemAt(int index) const { return items_.value(index); }

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    QLayoutItem* item = items_.takeAt(index);
    separators_.remove(item);
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const { return {}; }

bool FlowLayout::hasHeightForWidth() const { return true; }

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
    QSize size;
    // The widest and tallest single item, because each item can end up alone on a row.
    for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
    // One row of everything.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        // Spacing is added only between items, not before the first.
        width += item->sizeHint().width() + (width > 0 ? spacing() : 0);
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int rightEdge = area.right() + 1;
    std::vector<std::vector<Placed>> rows(1);
    std::vector<QLayoutItem*> dropped;
    int x = area.x();
    // A separator is kept only if the row already has an item and the next item fits after it.
    // Example: x 100, separator 2, spacing 6, next item 30 needs 100+2+6+30 = 138 <= rightEdge.
    for (int i = 0; i < items_.size(); ++i) {
        QLayoutItem* item = items_[i];
        const QSize size = item->sizeHint();
        if (separators_.contains(item)) {
            const QLayoutItem* next = i + 1 < items_.size() ? items_[i + 1] : nullptr;
            const bool nextFollowsOnThisRow =
                next && x + size.width() + spacing() + next->sizeHint().width() <= rightEdge;
            if (rows.back().empty() || !nextFollowsOnThisRow) {
                dropped.push_back(item);
                continue;
            }
        } else if (!rows.back().empty() && x + size.width() > rightEdge) {
            rows.emplace_back();
            x = area.x();
        }
        const bool last = i == items_.size() - 1;
        // The last item is pushed to the right edge. Example: rightEdge 400, width 50 and x 200
        // give left = max(200, 350) = 350.
        const int left = last ? std::max(x, rightEdge - size.width()) : x;
        rows.back().push_back({item, left, size});
        x = left + size.width() + spacing();
    }

    int y = area.y();
    for (const std::vector<Placed>& row : rows) {
        int rowHeight = 0;
        for (const Placed& placed : row) rowHeight = std::max(rowHeight, placed.size.height());
        if (apply)
            for (const Placed& placed : row)
                placed.item->setGeometry(
                    QRect(QPoint(placed.x, y + (rowHeight - placed.size.height()) / 2), placed.size));
        y += rowHeight + spacing();
    }
    if (apply)
        for (QLayoutItem* item : dropped) item->setGeometry(QRect(area.topLeft(), QSize(0, 0)));
    const QMargins m = contentsMargins();
    // After the loop, y includes one spacing too many below the last row. Subtracting it and
    // rect.y(), then adding the bottom margin, gives top margin + rows + gaps + bottom margin.
    return y - spacing() - rect.y() + m.bottom();
}

}  // namespace pix::ui
