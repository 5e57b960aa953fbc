#include "ui/CanvasView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include "Editor.h"
#include "ui/CanvasCursors.h"
#include "ui/ImageConversion.h"

namespace pix::ui {

namespace {
QColor qColor(Color c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }
}  // namespace

int buttonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return kLeftButton;
    case Qt::RightButton: return kRightButton;
    case Qt::MiddleButton: return kMiddleButton;
    default: return 0;
    }
}

int buttonsCode(Qt::MouseButtons buttons) {
    int code = 0;
    if (buttons & Qt::LeftButton) code |= kLeftButton;
    if (buttons & Qt::RightButton) code |= kRightButton;
    if (buttons & Qt::MiddleButton) code |= kMiddleButton;
    return code;
}

int shiftCode(Qt::KeyboardModifiers modifiers) {
    int code = 0;
    if (modifiers & Qt::ShiftModifier) code |= 1;
    if (modifiers & Qt::ControlModifier) code |= 2;
    if (modifiers & Qt::AltModifier) code |= 4;
    return code;
}

CanvasView::CanvasView(Editor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    setMouseTracking(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 200);
    setAccessibleName("Canvas");
}

void CanvasView::updateFromEditor() {
    setCursor(editor_.model.busy ? QCursor(Qt::WaitCursor) : canvasCursor(editor_.model.canvasCursor));
    update();
}

QPoint CanvasView::canvasOrigin() const {
    const Image& canvas = editor_.picContainer.drawing();
    return QPoint((width() - canvas.width) / 2, (height() - canvas.height) / 2);
}

double CanvasView::pixelsPerUnitX() const {
    return editor_.picContainer.pixelWidth() / editor_.picContainer.scaleWidth();
}

double CanvasView::pixelsPerUnitY() const {
    return editor_.picContainer.pixelHeight() / editor_.picContainer.scaleHeight();
}

QPointF CanvasView::logicalPoint(const QPointF& widgetPoint) const {
    const QPointF p = widgetPoint - canvasOrigin();
    return QPointF(editor_.logicalX(p.x()), editor_.logicalY(p.y()));
}

QRectF CanvasView::viewRect(double left, double top, double w, double h) const {
    const QPoint origin = canvasOrigin();
    return QRectF(origin.x() + left * pixelsPerUnitX(), origin.y() + top * pixelsPerUnitY(), w * pixelsPerUnitX(),
                  h * pixelsPerUnitY());
}

void CanvasView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QPoint origin = canvasOrigin();
    // The canvas is painted straight from the editor's picture: no copy to keep in step.
    painter.drawImage(origin, viewAsQImage(editor_.picContainer.drawing()));

    const MainWindowModel& model = editor_.model;
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (model.line2.visible) {
        const LinePreview& line = model.line2;
        QPen pen(qColor(line.color), std::max(1.0, line.borderWidth * pixelsPerUnitX()), Qt::SolidLine, Qt::SquareCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(origin) + QPointF(line.x1 * pixelsPerUnitX(), line.y1 * pixelsPerUnitY()),
                         QPointF(origin) + QPointF(line.x2 * pixelsPerUnitX(), line.y2 * pixelsPerUnitY()));
    }
    if (model.shape1.visible) {
        const ShapePreview& shape = model.shape1;
        const double penWidth = std::max(1.0, shape.borderWidth * pixelsPerUnitX());
        painter.setPen(QPen(qColor(shape.borderColor), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(shape.solid ? QBrush(qColor(shape.fillColor)) : Qt::NoBrush);
        const QRectF r = viewRect(shape.left, shape.top, shape.width, shape.height);
        if (shape.oval) painter.drawEllipse(r);
        else painter.drawRect(r);
        painter.setBrush(Qt::NoBrush);
    }
    if (model.marquee.visible) {
        // The marquee inverts what lies under it, so it shows on every colour.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        QPen pen(Qt::white, 2, model.marqueeDashDot ? Qt::DashDotLine : Qt::DotLine, Qt::FlatCap);
        painter.setPen(pen);
        const QRectF r = viewRect(model.marquee.left, model.marquee.top, model.marquee.width, model.marquee.height);
        painter.drawRect(r.adjusted(1, 1, -1, -1));
    }
}

void CanvasView::resizeEvent(QResizeEvent*) {
    editor_.setCanvasArea(width(), height());
    editor_.myPaint();
    updateFromEditor();
}

void CanvasView::mousePressEvent(QMouseEvent* event) {
    const QPointF p = logicalPoint(event->position());
    editor_.canvasPress(p.x(), p.y(), buttonCode(event->button()), shiftCode(event->modifiers()));
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = logicalPoint(event->position());
    editor_.canvasMove(p.x(), p.y(), buttonsCode(event->buttons()), shiftCode(event->modifiers()));
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF p = logicalPoint(event->position());
    editor_.canvasRelease(p.x(), p.y(), buttonCode(event->button()), shiftCode(event->modifiers()));
}

bool CanvasView::acceptsDrop(const QMimeData* data) {
    return data->hasUrls() && !data->urls().isEmpty() && data->urls().first().isLocalFile();
}

void CanvasView::dropFile(const QMimeData* data) {
    if (acceptsDrop(data)) editor_.files.drop(data->urls().first().toLocalFile().toStdString());
}

void CanvasView::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptsDrop(event->mimeData())) event->acceptProposedAction();
}

void CanvasView::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    dropFile(event->mimeData());
}

}  // namespace pix::ui
