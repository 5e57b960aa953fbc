#pragma once
#include <QColor>
#include <QWidget>

namespace pix::ui {

// A colour well: a framed swatch that reports presses and pointer moves. Tab reaches it,
// a click does not take the keyboard from the canvas.
class ColorWell : public QWidget {
    Q_OBJECT
public:
    explicit ColorWell(const QString& accessibleName, QWidget* parent = nullptr);
    void setColor(const QColor& color);
    QColor color() const { return color_; }
    QSize sizeHint() const override { return {32, 32}; }

signals:
    void pressed(Qt::MouseButton button);
    void hovered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Space or Enter act as a press of the left button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor color_;
};

}  // namespace pix::ui
