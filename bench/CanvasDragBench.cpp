// The canvas on a 4K screen: one step of a pencil drag as the window shows it, and a repaint
// of the whole canvas area.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <QMouseEvent>
#include <QWheelEvent>

#include "../tests/core/support/TestEditor.h"
#include "OffscreenWindows.h"

namespace {

using pix::testing::TestEditor;

constexpr int kAreaWidth = 3840;
constexpr int kAreaHeight = 2160;

// An editor with a side x side document, shown by a canvas view of the whole 4K area.
struct ShownCanvas {
    explicit ShownCanvas(int side) : t(kAreaWidth, kAreaHeight), view(t.editor) {
        t.editor.setDocumentSize(side, side);
        t.editor.myPaint();
        view.resize(kAreaWidth, kAreaHeight);
        view.show();
        view.updateFromEditor();
        QCoreApplication::processEvents();
    }

    // The widget point in the middle of a cell.
    QPointF cellCentre(int column, int row) const {
        const double cell = t.editor.picContainer.cellPixels();
        return QPointF(view.canvasOrigin()) + QPointF((column + 0.5) * cell, (row + 0.5) * cell);
    }

    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, view.mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
    }

    QApplication& application = pix::bench::offscreenApplication();
    TestEditor t;
    pix::bench::CountedCanvasView view;
};

// One step of a pencil drag: the pointer enters the next cell of a row and dabs it, the view
// takes the refresh (as the window's does after every move) and Qt repaints what it marked
// and flushes it to the window surface. The colour alternates by pass, so every dab changes
// its cell. Argument: document side.
void canvasDrag4K(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    ShownCanvas shown(side);
    // A second argument zooms to that many screen pixels a cell, the view scrolled to the middle.
    if (state.range(1) > 0) {
        shown.t.editor.canvasZoom.zoomTo(static_cast<int>(state.range(1)), shown.t.editor.picContainer.cellPixels(), 0, 0);
        shown.t.editor.myPaint();
        shown.t.editor.canvasZoom.scrollTo(shown.t.editor.canvasZoom.maxScrollX() / 2, shown.t.editor.canvasZoom.maxScrollY() / 2);
        shown.view.updateFromEditor();
        QCoreApplication::processEvents();
    }
    shown.t.editor.fsCommand("ID-FS-Pencil", "");
    const int row = side / 2;
    // The cells of the row the view shows.
    const double cell = shown.t.editor.picContainer.cellPixels();
    const int firstColumn = std::max(0, static_cast<int>(-shown.view.canvasOrigin().x() / cell));
    const int columns = std::min(side - firstColumn, std::max(1, static_cast<int>(kAreaWidth / cell) - 1));
    shown.send(QEvent::MouseButtonPress, shown.cellCentre(firstColumn, row), Qt::LeftButton, Qt::LeftButton);
    shown.view.updateFromEditor();
    QCoreApplication::processEvents();
    const int paintsBefore = shown.view.paints;
    int step = 0;
    for (auto _ : state) {
        const int column = firstColumn + ++step % columns;
        if (column == firstColumn) shown.t.editor.model.leftColor ^= 0xffffff;
        shown.send(QEvent::MouseMove, shown.cellCentre(column, row), Qt::NoButton, Qt::LeftButton);
        shown.view.updateFromEditor();
        QCoreApplication::processEvents();
    }
    state.counters["paintsPerStep"] = static_cast<double>(shown.view.paints - paintsBefore) / step;
    state.counters["cellPixels"] = shown.t.editor.picContainer.cellPixels();
    shown.send(QEvent::MouseButtonRelease, shown.cellCentre(firstColumn + step % columns, row), Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(canvasDrag4K)
    ->Args({256, 0})
    ->Args({64, 0})
    ->Args({256, 1})
    ->Args({256, 6})
    ->Args({256, 16})
    ->Args({256, 64})
    ->Args({16, 64})
    ->Unit(benchmark::kMicrosecond);

// One zoom step on a 3840 x 2160 canvas area, as Ctrl+wheel sends it: the new layout at the
// pointer and the repaint of the whole area. Argument: document side.
void zoomStep4K(benchmark::State& state) {
    ShownCanvas shown(static_cast<int>(state.range(0)));
    const QPointF at(kAreaWidth / 3.0, kAreaHeight / 3.0);
    bool in = true;
    for (auto _ : state) {
        QWheelEvent wheel(at, shown.view.mapToGlobal(at), QPoint(), QPoint(0, in ? 120 : -120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&shown.view, &wheel);
        shown.view.updateFromEditor();
        shown.view.repaint();
        const int cell = shown.t.editor.picContainer.cellPixels();
        if (cell == 64) in = false;
        if (cell == 1) in = true;
    }
}
BENCHMARK(zoomStep4K)->Arg(256)->Arg(32)->Unit(benchmark::kMicrosecond);

// The whole 3840 x 2160 canvas area repainted and flushed: the margin and every cell with
// its grid lines. Argument: document side.
void canvasFullRepaint4K(benchmark::State& state) {
    ShownCanvas shown(static_cast<int>(state.range(0)));
    for (auto _ : state) shown.view.repaint();
    state.counters["cellPixels"] = shown.t.editor.picContainer.cellPixels();
}
BENCHMARK(canvasFullRepaint4K)->Arg(256)->Arg(64)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
