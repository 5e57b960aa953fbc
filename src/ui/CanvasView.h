#pragma once
#include <array>
#include <vector>
#include <QImage>

#include "canvas/Color.h"
#include <QRegion>
#include <QWidget>

class QMimeData;
class QScrollBar;

namespace pix {
class Editor;
}

namespace pix::ui {

// The zoomed canvas: shows the editor's canvas surface with the rubber-band previews and
// the marching marquee, and turns mouse events into logical canvas units.
class CanvasView : public QWidget {
    Q_OBJECT
public:
    explicit CanvasView(Editor& editor, QWidget* parent = nullptr);

    // Takes the canvas pixels and the cursor from the editor.
    void updateFromEditor();
    // Top-left of the canvas picture inside the widget.
    QPoint canvasOrigin() const;
    // Drops on the canvas and on the window open the first dropped local file.
    static bool acceptsDrop(const QMimeData* data);
    void dropFile(const QMimeData* data);

signals:
    // The canvas took the keyboard from Tab or Shift+Tab (true), or lost it (false). Focus
    // it gets from a click or a tool choice is not shown: it holds the keyboard nearly always.
    void keyboardFocusShown(bool shown);
    // The canvas took a new cell size, from a zoom or a change of the view's size.
    void zoomChanged();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPointF logicalPoint(const QPointF& widgetPoint) const;
    QRectF viewRect(double left, double top, double width, double height) const;
    double pixelsPerUnitX() const;
    double pixelsPerUnitY() const;
    // Where the previews, the floating paste and the marquee are drawn over the canvas.
    QRegion overlayRegion() const;
    void paintCanvas(QPainter& painter, const QRect& dirty, QPoint origin);
    // Shows the scroll bars a canvas larger than the view needs, offers the editor the area
    // left beside them and sets their ranges from its offsets.
    void layOutScrollBars();
    void scrollCanvas(int x, int y);
    bool startPan(const QMouseEvent* event);

    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    bool settingBars_ = false;
    int shownCell_ = 0;
    // The middle button or Space with the left button drags the view over the canvas.
    bool spaceHeld_ = false;
    bool panning_ = false;
    QPoint panFrom_;

    Editor& editor_;
    QImage floating_;
    int floatingSerial_ = -1;
    int floatingCellPixels_ = 0;
    bool floatingGrid_ = false;
    // What the last refresh showed, so the next one repaints only what changed.
    QRect shownCanvas_;
    QRegion shownOverlays_;
    // One row of cells at screen size, kept between paints.
    QImage band_;
    // The two lines of a row of see-through cells, one per phase of the checkerboard.
    std::array<std::vector<QRgb>, 2> checkLines_;
};

// Mouse button and modifier codes as the editor counts them.
int buttonCode(Qt::MouseButton button);
int buttonsCode(Qt::MouseButtons buttons);
int shiftCode(Qt::KeyboardModifiers modifiers);

}  // namespace pix::ui
