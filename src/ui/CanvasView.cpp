/*
 * Shows the editor's zoomed canvas with its scroll bars and passes pointer, wheel, key and drop
 * input on to the Editor, translated into the editor's coordinates and button codes. Everything
 * shown is read from editor_: the cell image and zoom from picContainer, scrolling from
 * canvasZoom, and the line, shape, paste and marquee previews from model. updateFromEditor brings
 * the widget into line with that state: it lays out the bars, picks the cursor, and asks for a
 * repaint of only the changed cells and the overlays' old and new areas. paintEvent draws the
 * cells one band of a cell row at a time, then the overlays. Panning with the middle button or
 * Space plus left drag goes through scrollCanvas.
 */
#include "ui/CanvasView.h"

#include <algorithm>
#include <cmath>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QMimeData>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QUrl>

#include "editor/Editor.h"
#include "document/IconImage.h"
#include "ui/CanvasCursors.h"
#include "ui/ImageConversion.h"

namespace pix::ui {

namespace {

// A colour of a 32-bit image, which the previews and the floating paste show as it will land.
QColor qColorWithAlpha(Color c) { return QColor(redOf(c), greenOf(c), blueOf(c), alphaOf(c)); }

// The colour's alpha is dropped, giving an opaque screen colour.
QRgb qRgbOf(Color c) { return qRgb(redOf(c), greenOf(c), blueOf(c)); }

// `c` over `under` by its own opacity: what a see-through cell shows over the checkerboard.
QRgb over(Color c, int alpha, Color under) {
    // This is rounded integer blending. For example, a top of 255 over 0 at alpha 128 gives (32640
    // + 127) / 255 = 128.
    const auto mix = [alpha](int top, int bottom) { return (top * alpha + bottom * (255 - alpha) + 127) / 255; };
    return qRgb(mix(redOf(c), redOf(under)), mix(greenOf(c), greenOf(under)), mix(blueOf(c), blueOf(under)));
}

// The floating paste as the canvas shows it, at screen size: the sprite's cells where the
// mask is black, with the grid lines around each when the canvas shows its grid, see-through
// where it is white so the canvas shows. Premultiplied, so each drag step is a plain blend;
// written pixel by pixel, as a large paste has tens of thousands of cells.
QImage floatingPicture(const SelectionCommands& paste, int cellPixels, QRgb grid, bool gridShown) {
    const Image& mask = paste.picCBmask.drawing();
    const Image& sprite = paste.picCBsprite.drawing();
    const int line = gridShown ? 1 : 0;
    // With the grid shown, the image is one pixel larger in each direction for the closing lines:
    // a 4 by 3 sprite at 8 pixels a cell gives 33 by 25.
    QImage out(sprite.width * cellPixels + line, sprite.height * cellPixels + line, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x) {
            // Cells whose mask is not black are skipped and stay transparent.
            if (mask.at(x, y) != kBlack) continue;
            const Color c = sprite.at(x, y);
            const QRgb color = qPremultiply(qRgba(redOf(c), greenOf(c), blueOf(c), alphaOf(c)));
            for (int py = 0; py < cellPixels + line; ++py) {
                // This points at the cell's left edge in that screen row.
                QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y * cellPixels + py)) + x * cellPixels;
                // The cell's top and bottom rows are all grid colour, one pixel wider than the
                // cell, so a cell shares its edge lines with its neighbours.
                if (gridShown && (py == 0 || py == cellPixels)) {
                    std::fill_n(row, cellPixels + 1, grid);
                    continue;
                }
                std::fill_n(row, cellPixels + line, color);
                if (gridShown) row[0] = row[cellPixels] = grid;
            }
        }
    }
    return out;
}

}  // namespace

// Only left, right and middle map to a code; any other button gives 0.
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

// Shift, Control and Alt become bits 1, 2 and 4, so Control plus Shift gives 3.
int shiftCode(Qt::KeyboardModifiers modifiers) {
    int code = 0;
    if (modifiers & Qt::ShiftModifier) code |= 1;
    if (modifiers & Qt::ControlModifier) code |= 2;
    if (modifiers & Qt::AltModifier) code |= 4;
    return code;
}

CanvasView::CanvasView(Editor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    // Tracking reports moves with no button held, so canvasMove also sees hovering.
    setMouseTracking(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers every pixel in its region, either with canvas or with the margin colour,
    // so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The largest image of an .ico still shows whole, at one screen pixel a cell.
    setMinimumSize(IconImage::kMaxIconFileSide, IconImage::kMaxIconFileSide);
    setAccessibleName("Canvas");
    horizontal_ = new QScrollBar(Qt::Horizontal, this);
    vertical_ = new QScrollBar(Qt::Vertical, this);
    horizontal_->hide();
    vertical_->hide();
    horizontal_->setObjectName("CanvasHorizontalScroll");
    vertical_->setObjectName("CanvasVerticalScroll");
    // The bars never take focus, so keys such as Space stay with the canvas.
    horizontal_->setFocusPolicy(Qt::NoFocus);
    vertical_->setFocusPolicy(Qt::NoFocus);
    // settingBars_ is true while layOutScrollBars sets the bars. A value change made by the
    // program is not turned back into a scroll.
    connect(horizontal_, &QScrollBar::valueChanged, this, [this](int x) {
        if (!settingBars_) scrollCanvas(x, editor_.canvasZoom.scrollY());
    });
    connect(vertical_, &QScrollBar::valueChanged, this, [this](int y) {
        if (!settingBars_) scrollCanvas(editor_.canvasZoom.scrollX(), y);
    });
}

void CanvasView::layOutScrollBars() {
    const ZoomedCanvas& canvas = editor_.picContainer;
    const int barWidth = vertical_->sizeHint().width();
    const int barHeight = horizontal_->sizeHint().height();
    // A bar where the canvas is larger than the view, and the other too once the first has
    // taken its room. A fitted canvas is larger only at one screen pixel a cell: an image
    // of 512 or 1024 in a smaller view.
    bool wide = canvas.pixelWidth() > width();
    bool tall = canvas.pixelHeight() > height();
    if (wide && !tall) tall = canvas.pixelHeight() > height() - barHeight;
    if (tall && !wide) wide = canvas.pixelWidth() > width() - barWidth;
    const int areaWidth = width() - (tall ? barWidth : 0);
    const int areaHeight = height() - (wide ? barHeight : 0);
    // The editor hears of the area only when it changes, followed by myPaint.
    if (areaWidth != editor_.canvasAreaWidth() || areaHeight != editor_.canvasAreaHeight()) {
        editor_.setCanvasArea(areaWidth, areaHeight);
        editor_.myPaint();
    }
    horizontal_->setGeometry(0, areaHeight, areaWidth, barHeight);
    vertical_->setGeometry(areaWidth, 0, barWidth, areaHeight);
    horizontal_->setVisible(wide);
    vertical_->setVisible(tall);
    const CanvasZoom& zoom = editor_.canvasZoom;
    settingBars_ = true;
    // A range of 0 to maxScroll with a page of the visible area sets the thumb's size. The page is
    // kept at 1 or more for an empty view.
    horizontal_->setRange(0, zoom.maxScrollX());
    horizontal_->setPageStep(std::max(areaWidth, 1));
    // An arrow click moves at least 16 pixels, or one cell when cells are larger: 4-pixel cells
    // step by 16, 32-pixel cells by 32.
    horizontal_->setSingleStep(std::max(canvas.cellPixels(), 16));
    horizontal_->setValue(zoom.scrollX());
    vertical_->setRange(0, zoom.maxScrollY());
    vertical_->setPageStep(std::max(areaHeight, 1));
    vertical_->setSingleStep(std::max(canvas.cellPixels(), 16));
    vertical_->setValue(zoom.scrollY());
    settingBars_ = false;
    // zoomChanged goes out only when the cell size differs from the last one shown, not on every
    // layout.
    if (canvas.cellPixels() != shownCell_) {
        shownCell_ = canvas.cellPixels();
        emit zoomChanged();
    }
}

// The bars are laid out again so they show the editor's resulting scroll position before the
// repaint.
void CanvasView::scrollCanvas(int x, int y) {
    editor_.canvasZoom.scrollTo(x, y);
    layOutScrollBars();
    updateFromEditor();
}

void CanvasView::updateFromEditor() {
    layOutScrollBars();
    // Cursor priority: a pan in progress, then Space held, then the editor's busy state, then the
    // active tool's cursor.
    if (panning_ || spaceHeld_) setCursor(panning_ ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
    else setCursor(editor_.model.busy ? QCursor(Qt::WaitCursor) : canvasCursor(editor_.model.canvasCursor));
    // A refresh follows every pointer move: repainting just the changed canvas pixels and
    // the overlays' old and new places keeps a drag cheap on a large canvas.
    const QRect canvas(canvasOrigin(), QSize(editor_.picContainer.pixelWidth(), editor_.picContainer.pixelHeight()));
    const PixelRect changed = editor_.picContainer.takeChangedRect();
    const QRegion overlays = overlayRegion();
    // When the canvas has moved or changed size, as on scrolling or zooming, every pixel may
    // differ and the whole widget repaints. Otherwise only the changed cells and the overlays' new
    // and previous areas repaint, and the previous areas wipe out the old preview.
    if (canvas != shownCanvas_) {
        update();
    } else {
        // The changed rectangle is in canvas pixels, so it is moved by the canvas's place in the
        // widget.
        const QRegion dirty = QRegion(QRect(changed.x, changed.y, changed.width, changed.height).translated(canvas.topLeft())) +
                              overlays + shownOverlays_;
        if (!dirty.isEmpty()) update(dirty);
    }
    // These remember what is on screen now, for the next comparison.
    shownCanvas_ = canvas;
    shownOverlays_ = overlays;
}

QRegion CanvasView::overlayRegion() const {
    const MainWindowModel& model = editor_.model;
    QRegion region;
    // Margins cover the pens' widths and their rounding to whole screen pixels.
    if (model.line2.visible) {
        const LinePreview& line = model.line2;
        // For example, a border 3 units wide at 4 pixels a unit gives a margin of ceil(12) + 2 =
        // 14.
        const int pen = static_cast<int>(std::ceil(line.borderWidth * pixelsPerUnitX())) + 2;
        region += viewRect(std::min(line.x1, line.x2), std::min(line.y1, line.y2), std::abs(line.x2 - line.x1),
                           std::abs(line.y2 - line.y1))
                      .toAlignedRect()
                      .adjusted(-pen, -pen, pen, pen);
    }
    if (model.shape1.visible) {
        const ShapePreview& shape = model.shape1;
        const int pen = static_cast<int>(std::ceil(shape.borderWidth * pixelsPerUnitX())) + 2;
        region += viewRect(shape.left, shape.top, shape.width, shape.height).toAlignedRect().adjusted(-pen, -pen, pen, pen);
    }
    if (model.floatingPaste.visible) {
        const Image& sprite = editor_.selectionCommands.picCBsprite.drawing();
        const EditorState& state = editor_.state;
        region += viewRect(state.cellWidth * model.floatingPaste.column, state.cellHeight * model.floatingPaste.row,
                           state.cellWidth * sprite.width, state.cellHeight * sprite.height)
                      .toAlignedRect()
                      .adjusted(-1, -1, 2, 2);
    }
    if (model.marquee.visible) {
        // The four sides only: the inside of a large marquee need not repaint as it marches.
        const QRect r = viewRect(model.marquee.left, model.marquee.top, model.marquee.width, model.marquee.height)
                            .toAlignedRect()
                            .adjusted(-2, -2, 2, 2);
        // A 5-pixel band on each side covers the 2-pixel dashed line drawn just inside the
        // marquee, plus the 2-pixel margin added above.
        const int band = 5;
        region += QRect(r.left(), r.top(), r.width(), band);
        region += QRect(r.left(), r.bottom() - band + 1, r.width(), band);
        region += QRect(r.left(), r.top(), band, r.height());
        region += QRect(r.right() - band + 1, r.top(), band, r.height());
    }
    return region;
}

QPoint CanvasView::canvasOrigin() const {
    return QPoint(editor_.canvasZoom.originX(), editor_.canvasZoom.originY());
}

// These are screen pixels for each logical unit of the editor's scale: 512 pixels across a scale
// width of 1024 gives 0.5.
double CanvasView::pixelsPerUnitX() const {
    return editor_.picContainer.pixelWidth() / editor_.picContainer.scaleWidth();
}

double CanvasView::pixelsPerUnitY() const {
    return editor_.picContainer.pixelHeight() / editor_.picContainer.scaleHeight();
}

QPointF CanvasView::logicalPoint(const QPointF& widgetPoint) const {
    // The point is taken relative to the canvas's top-left, then converted by the editor.
    const QPointF p = widgetPoint - canvasOrigin();
    return QPointF(editor_.logicalX(p.x()), editor_.logicalY(p.y()));
}

QRectF CanvasView::viewRect(double left, double top, double w, double h) const {
    const QPoint origin = canvasOrigin();
    return QRectF(origin.x() + left * pixelsPerUnitX(), origin.y() + top * pixelsPerUnitY(), w * pixelsPerUnitX(),
                  h * pixelsPerUnitY());
}

void CanvasView::paintCanvas(QPainter& painter, const QRect& dirty, QPoint origin) {
    const ZoomedCanvas& canvas = editor_.picContainer;
    // The dirty rectangle is moved into canvas pixels and clipped to the canvas; outside it there
    // is nothing to draw.
    const QRect area = dirty.translated(-origin).intersected(QRect(0, 0, canvas.pixelWidth(), canvas.pixelHeight()));
    if (area.isEmpty()) return;
    const int cell = canvas.cellPixels();
    const bool grid = canvas.gridShown();
    const QRgb gridColor = qRgbOf(canvas.grid());
    // These are the cells under the area. With 10-pixel cells and area x from 25 to 64, the
    // columns are 2 to 6; the last is clamped to the canvas.
    const int firstColumn = area.left() / cell;
    const int lastColumn = std::min(area.right() / cell, canvas.columns() - 1);
    const int firstRow = area.top() / cell;
    const int lastRow = std::min(area.bottom() / cell, canvas.rows() - 1);
    // Each row of cells under the area goes to the screen as one unscaled blit of a band one
    // cell high: its top grid line, then one pixel row of cells and grid lines copied down
    // the cell. Plain copies cost little even for a whole 4K canvas, where a line or a
    // stretched picture per cell would not.
    const int width = (lastColumn - firstColumn + 1) * cell + (grid ? 1 : 0);
    // The band is kept between rows and paints and is only made again when its size changes.
    if (band_.width() != width || band_.height() != cell) band_ = QImage(width, cell, QImage::Format_RGB32);
    // With the grid, the band's row 0 and each cell's left pixel are grid lines, so a cell's
    // colour fills cell - 1 pixels each way.
    const int top = grid ? 1 : 0;
    if (grid) std::fill_n(reinterpret_cast<QRgb*>(band_.scanLine(0)), width, gridColor);
    const Image& cells = canvas.cells();
    const std::optional<Color>& seeThrough = canvas.seeThrough();
    const int check = canvas.checkPixels();
    for (int row = firstRow; row <= lastRow; ++row) {
        if (seeThrough) {
            // A 32-bit image over the checkerboard: the squares alternate every `check`
            // screen pixels, so a row of cells needs one line for each of the two phases.
            for (int phase = 0; phase < 2; ++phase) {
                // Phase 0 samples the checker at screen y 0 and phase 1 at y = check, giving the
                // two alternating patterns for a line.
                checkLines_[static_cast<std::size_t>(phase)].resize(static_cast<std::size_t>(width));
                QRgb* out = checkLines_[static_cast<std::size_t>(phase)].data();
                for (int column = firstColumn; column <= lastColumn; ++column) {
                    if (grid) *out++ = gridColor;
                    const Color c = cells.at(column, row);
                    // A cell holding the see-through colour is drawn fully transparent, showing
                    // only the checker.
                    const int alpha = c == *seeThrough ? 0 : alphaOf(c);
                    for (int k = top; k < cell; ++k)
                        *out++ = over(c, alpha, canvas.checkColor(column * cell + k, phase * check));
                }
                if (grid) *out = gridColor;
            }
            if (grid) std::fill_n(reinterpret_cast<QRgb*>(band_.scanLine(0)), width, gridColor);
            for (int y = top; y < cell; ++y) {
                // Each screen row takes the line of its checker band. Row 3 of 10-pixel cells at y
                // 4 with check 8 gives (34 / 8) % 2 = 0.
                const auto& source = checkLines_[static_cast<std::size_t>(((row * cell + y) / check) % 2)];
                std::copy_n(source.data(), width, reinterpret_cast<QRgb*>(band_.scanLine(y)));
            }
        } else {
            auto* line = reinterpret_cast<QRgb*>(band_.scanLine(top));
            QRgb* out = line;
            for (int column = firstColumn; column <= lastColumn; ++column) {
                if (grid) *out++ = gridColor;
                // Opaque cells need no checker. One line is built, then copied into every other
                // pixel row of the band.
                out = std::fill_n(out, cell - top, qRgbOf(cells.at(column, row)));
            }
            if (grid) *out = gridColor;
            for (int y = top + 1; y < cell; ++y) std::copy_n(line, width, reinterpret_cast<QRgb*>(band_.scanLine(y)));
        }
        // The band is drawn unscaled at the top-left of its cell row, starting from the first
        // column in view.
        painter.drawImage(QPoint(origin.x() + firstColumn * cell, origin.y() + row * cell), band_);
    }
    // The closing line below the last row.
    if (grid && area.bottom() == canvas.pixelHeight() - 1)
        painter.fillRect(QRect(origin.x() + firstColumn * cell, origin.y() + area.bottom(), width, 1), QColor(gridColor));
}

void CanvasView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QPoint origin = canvasOrigin();
    const QRect canvasRect(origin, QSize(editor_.picContainer.pixelWidth(), editor_.picContainer.pixelHeight()));
    // The canvas is opaque: only the margin around it takes the window colour. Painting
    // keeps within the event's region, so a blit of whole cells leaves the overlays beyond it.
    for (const QRect& margin : event->region() - QRegion(canvasRect)) painter.fillRect(margin, palette().window());
    // The bounding rectangle of the event's region sets which cells are drawn.
    paintCanvas(painter, event->rect(), origin);
    // The corner between the two scroll bars.
    if (horizontal_->isVisible() && vertical_->isVisible())
        painter.fillRect(QRect(vertical_->x(), horizontal_->y(), vertical_->width(), horizontal_->height()), palette().window());

    const MainWindowModel& model = editor_.model;
    // With no smoothing, previews land on whole screen pixels as the cells do.
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (model.line2.visible) {
        const LinePreview& line = model.line2;
        // The pen is at least one screen pixel wide, so a thin line stays visible when zoomed out.
        QPen pen(qColorWithAlpha(line.color), std::max(1.0, line.borderWidth * pixelsPerUnitX()), Qt::SolidLine, Qt::SquareCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(origin) + QPointF(line.x1 * pixelsPerUnitX(), line.y1 * pixelsPerUnitY()),
                         QPointF(origin) + QPointF(line.x2 * pixelsPerUnitX(), line.y2 * pixelsPerUnitY()));
    }
    if (model.shape1.visible) {
        const ShapePreview& shape = model.shape1;
        const double penWidth = std::max(1.0, shape.borderWidth * pixelsPerUnitX());
        painter.setPen(QPen(qColorWithAlpha(shape.borderColor), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(shape.solid ? QBrush(qColorWithAlpha(shape.fillColor)) : Qt::NoBrush);
        const QRectF r = viewRect(shape.left, shape.top, shape.width, shape.height);
        if (shape.oval) painter.drawEllipse(r);
        else painter.drawRect(r);
        painter.setBrush(Qt::NoBrush);
    }
    if (model.floatingPaste.visible) {
        const int cellPixels = editor_.picContainer.cellPixels();
        const bool grid = editor_.picContainer.gridShown();
        // The paste picture is made again only when the paste, the cell size or the grid's
        // visibility changes. A drag just draws the kept picture at its new place.
        if (floatingSerial_ != model.floatingPaste.serial || floatingCellPixels_ != cellPixels || floatingGrid_ != grid) {
            floating_ = floatingPicture(editor_.selectionCommands, cellPixels, qRgbOf(editor_.gridColor()),
                                        editor_.picContainer.gridShown());
            floatingSerial_ = model.floatingPaste.serial;
            floatingCellPixels_ = cellPixels;
            floatingGrid_ = grid;
        }
        painter.save();
        // The clip keeps a paste that hangs past the canvas edge off the margin.
        painter.setClipRect(canvasRect, Qt::IntersectClip);
        const QPointF at = viewRect(editor_.state.cellWidth * model.floatingPaste.column,
                                    editor_.state.cellHeight * model.floatingPaste.row, 0, 0)
                               .topLeft();
        painter.drawImage(at.toPoint(), floating_);
        painter.restore();
    }
    if (model.marquee.visible) {
        // The marquee inverts what lies under it, so it shows on every colour.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // The marquee switches between dotted and dash-dot as marqueeDashDot changes.
        QPen pen(Qt::white, 2, model.marqueeDashDot ? Qt::DashDotLine : Qt::DotLine, Qt::FlatCap);
        painter.setPen(pen);
        const QRectF r = viewRect(model.marquee.left, model.marquee.top, model.marquee.width, model.marquee.height);
        painter.drawRect(r.adjusted(1, 1, -1, -1));
    }
}

void CanvasView::resizeEvent(QResizeEvent*) {
    // The editor first gets the whole widget. layOutScrollBars then takes room for any bars it
    // needs and passes on the smaller area.
    editor_.setCanvasArea(width(), height());
    editor_.myPaint();
    updateFromEditor();
}

bool CanvasView::startPan(const QMouseEvent* event) {
    // Only the middle button, or the left button while Space is held, starts a pan; any other
    // press goes to the editor.
    if (event->button() != Qt::MiddleButton && !(spaceHeld_ && event->button() == Qt::LeftButton)) return false;
    panning_ = true;
    panFrom_ = event->position().toPoint();
    setCursor(Qt::ClosedHandCursor);
    return true;
}

void CanvasView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::ControlModifier) {
        // The cell under the pointer stays under it.
        const QPointF at = event->position();
        if (delta.y() > 0) editor_.view.zoomInAt(at.x(), at.y());
        else if (delta.y() < 0) editor_.view.zoomOutAt(at.x(), at.y());
        event->accept();
        return;
    }
    // A notch scrolls three steps of the bar; Shift turns the wheel sideways.
    int dx = delta.x();
    int dy = delta.y();
    // Shift swaps the axes only when the wheel has no sideways part of its own.
    if ((modifiers & Qt::ShiftModifier) && dx == 0) std::swap(dx, dy);
    const int stepX = horizontal_->singleStep() * 3;
    const int stepY = vertical_->singleStep() * 3;
    // One notch is 120 units of angle. With a 16-pixel step, a notch up moves the view 48 pixels
    // toward the top.
    scrollCanvas(editor_.canvasZoom.scrollX() - dx * stepX / 120, editor_.canvasZoom.scrollY() - dy * stepY / 120);
    event->accept();
}

void CanvasView::keyPressEvent(QKeyEvent* event) {
    // Space is taken here and not passed on. Auto-repeats are ignored, so holding the key sets it
    // once.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        spaceHeld_ = true;
        if (!panning_) setCursor(Qt::OpenHandCursor);
        return;
    }
    QWidget::keyPressEvent(event);
}

void CanvasView::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        spaceHeld_ = false;
        // After a release, the normal cursor comes back through updateFromEditor unless a pan is
        // still going.
        if (!panning_) updateFromEditor();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void CanvasView::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // Only Tab and Backtab report the focus as shown; a click that focuses the canvas does not.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) emit keyboardFocusShown(true);
}

void CanvasView::focusOutEvent(QFocusEvent*) { emit keyboardFocusShown(false); }

void CanvasView::mousePressEvent(QMouseEvent* event) {
    // During a pan, any further press is ignored.
    if (panning_ || startPan(event)) return;
    const QPointF p = logicalPoint(event->position());
    editor_.canvasPress(p.x(), p.y(), buttonCode(event->button()), shiftCode(event->modifiers()));
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
    if (panning_) {
        const QPoint at = event->position().toPoint();
        const QPoint moved = at - panFrom_;
        panFrom_ = at;
        // The view follows the pointer: dragging 10 pixels right scrolls 10 pixels left.
        scrollCanvas(editor_.canvasZoom.scrollX() - moved.x(), editor_.canvasZoom.scrollY() - moved.y());
        return;
    }
    const QPointF p = logicalPoint(event->position());
    editor_.canvasMove(p.x(), p.y(), buttonsCode(event->buttons()), shiftCode(event->modifiers()));
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
    if (panning_) {
        // Releasing either the middle or the left button ends the pan, whichever one began it.
        if (event->button() == Qt::MiddleButton || event->button() == Qt::LeftButton) {
            panning_ = false;
            updateFromEditor();
        }
        return;
    }
    const QPointF p = logicalPoint(event->position());
    editor_.canvasRelease(p.x(), p.y(), buttonCode(event->button()), shiftCode(event->modifiers()));
}

bool CanvasView::acceptsDrop(const QMimeData* data) {
    // Only the first URL counts, and it must be a local file.
    return data->hasUrls() && !data->urls().isEmpty() && data->urls().first().isLocalFile();
}

void CanvasView::dropFile(const QMimeData* data) {
    if (acceptsDrop(data)) editor_.files.drop(data->urls().first().toLocalFile().toStdString());
}

void CanvasView::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptsDrop(event->mimeData())) event->acceptProposedAction();
}

void CanvasView::dropEvent(QDropEvent* event) {
    // The drop is accepted before dropFile, which checks the data again and ignores anything else.
    event->acceptProposedAction();
    dropFile(event->mimeData());
}

}  // namespace pix::ui
