#pragma once
#include <QToolButton>

namespace pix::ui {

// A toolbar button that draws its own dark rounded look. A style sheet gives the same look
// but brings its rule engine into the program's start: several milliseconds and about a
// megabyte for a window of forty buttons.
class BarButton : public QToolButton {
public:
    explicit BarButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Enter presses a button that has the keyboard, as Space does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool showsText() const;
};

}  // namespace pix::ui
