#pragma once
#include <QLayout>
#include <QList>
#include <QSet>

namespace pix::ui {

// Lays its items out in a row and wraps them onto further rows when the width runs out,
// so a long bar of buttons fits a small screen. Items are centred on their row's height;
// the last item keeps to the right edge of its row. A separator shows only between two
// items of one row: where a row breaks it takes no room.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 6);
    ~FlowLayout() override;

    // A separator must be able to shrink to nothing (no minimum size).
    void addSeparator(QWidget* separator);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items inside rect (only measures when apply is false); returns the height used.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    QSet<const QLayoutItem*> separators_;
};

}  // namespace pix::ui
