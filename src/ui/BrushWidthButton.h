#pragma once
#include <QToolButton>

class QActionGroup;
class QMenu;

namespace pix::ui {

// The brush width chooser of the tool palette: the current width's dot and number with a
// chevron, in the toolbar's dark look, whose list opens as a menu. A combo box would do the
// same but brings Qt's item views and models into the start, most of a megabyte.
class BrushWidthButton : public QToolButton {
    Q_OBJECT
public:
    explicit BrushWidthButton(QWidget* parent = nullptr);

    void addItem(const QIcon& icon, const QString& text);
    int count() const;
    QString itemText(int index) const;
    int currentIndex() const;
    QString currentText() const;
    // Shows that entry without a signal: only the user's choices are sent.
    void setCurrentIndex(int index);
    QMenu* list() const { return list_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user chose an entry, from the list or by stepping with the arrow keys.
    void activated(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Up and Left step to the previous width, Down and Right to the next, Home and End to
    // the ends; Enter, Space, F4 and Alt+Down open the list.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(int index);

    QMenu* list_;
    QActionGroup* entries_;
};

}  // namespace pix::ui
