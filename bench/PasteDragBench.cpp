// One step of a paste drag: the pointer enters the next cell and the floating picture moves
// with it, in the core alone and as the canvas view shows it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "../tests/core/support/TestEditor.h"
#include "ui/CanvasView.h"
#include "OffscreenWindows.h"

namespace {

using pix::testing::TestEditor;

// A paste as large as the document (the largest that needs no import), grabbed in its
// top-left cell.
void armDocumentSizedPaste(TestEditor& t, int side) {
    t.editor.setDocumentSize(side, side);
    t.editor.myPaint();
    pix::Image picture(side, side, pix::rgb(200, 30, 30));
    for (int i = 0; i < side; ++i) picture.set(i, i, t.transparent());
    t.fakes.clipboard.content = picture;
    t.editor.editOption(pix::kEditPaste);
    t.press(0, 0);
}

// Arguments: document side, canvas area side.
void pasteDragStep(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int area = static_cast<int>(state.range(1));
    TestEditor t(area, area);
    armDocumentSizedPaste(t, side);
    int column = 0;
    for (auto _ : state) {
        column = column == 0 ? 1 : 0;
        t.moveTo(column, 0);
    }
    t.release(column, 0);
}
BENCHMARK(pasteDragStep)->ArgsProduct({{16, 32, 64}, {357, 1000}})->Unit(benchmark::kMicrosecond);

// The same step as the window shows it: the view's refresh, then Qt's repaint of what it
// marked and the flush to the window surface.
void pasteDragStepShown(benchmark::State& state) {
    pix::bench::offscreenApplication();
    const int side = static_cast<int>(state.range(0));
    const int area = static_cast<int>(state.range(1));
    TestEditor t(area, area);
    armDocumentSizedPaste(t, side);
    pix::bench::CountedCanvasView view(t.editor);
    view.resize(area, area);
    view.show();
    view.updateFromEditor();
    QCoreApplication::processEvents();
    int column = 0;
    for (auto _ : state) {
        column = column == 0 ? 1 : 0;
        t.moveTo(column, 0);
        view.updateFromEditor();
        QCoreApplication::processEvents();
    }
    state.counters["paints"] = view.paints;
    t.release(column, 0);
}
BENCHMARK(pasteDragStepShown)->ArgsProduct({{32, 64}, {357, 700}})->Args({256, 2160})->Unit(benchmark::kMicrosecond);

}  // namespace
