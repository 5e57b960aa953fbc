// One complete gesture of each tool, the canvas render, and the memory of a long history.
#include <benchmark/benchmark.h>

#include "../tests/core/support/TestEditor.h"

namespace {

using pix::testing::TestEditor;

void startWith(TestEditor& t, int side) {
    t.editor.setDocumentSize(side, side);
    t.editor.myPaint();
}

// Press on pixel (10, 12), move to (40, 50), release there: the figure and its re-render.
void toolGesture(benchmark::State& state, const char* toolCommand) {
    TestEditor t(1400, 1000);
    startWith(t, 64);
    t.editor.fsCommand(toolCommand, "");
    const bool select = t.editor.state.tools.selRegion;
    int round = 0;
    for (auto _ : state) {
        // Alternate the colour so that fills and colour changes always have work to do.
        t.editor.model.leftColor = ++round % 2 ? pix::rgb(255, 0, 0) : pix::rgb(0, 0, 255);
        if (select) t.editor.tools.selectRegion();
        t.press(10, 12);
        t.moveTo(40, 50);
        t.release(40, 50);
    }
}
BENCHMARK_CAPTURE(toolGesture, pencil, "ID-FS-Pencil")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(toolGesture, eraser, "ID-FS-Eraser")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(toolGesture, line, "ID-FS-Line")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(toolGesture, rectangle, "ID-FS-Rectangle")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(toolGesture, filledRectangle, "ID-FS-FilledRectangle")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(toolGesture, ellipse, "ID-FS-Ellipse")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(toolGesture, filledEllipse, "ID-FS-FilledEllipse")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(toolGesture, fill, "ID-FS-Fill")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(toolGesture, pickColor, "ID-FS-PickColor")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(toolGesture, changeColor, "ID-FS-ChangeColor")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(toolGesture, select, "ID-FS-Select")->Unit(benchmark::kMicrosecond);

// The canvas re-render after every cell changed, the document switching between two
// pictures. Arguments: document side, canvas area width and height.
void myPaint(benchmark::State& state) {
    TestEditor t(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    const int side = static_cast<int>(state.range(0));
    startWith(t, side);
    const pix::Image pictures[] = {pix::Image(side, side, pix::rgb(200, 30, 30)), pix::Image(side, side, pix::rgb(30, 30, 200))};
    int round = 0;
    for (auto _ : state) {
        t.editor.picReal.setPicture(pictures[++round % 2]);
        t.editor.myPaint();
    }
}
BENCHMARK(myPaint)
    ->ArgsProduct({{16, 32, 64}, {357}, {259}})
    ->ArgsProduct({{16, 32, 64}, {1400}, {1000}})
    ->Unit(benchmark::kMicrosecond);

// The re-render after a pencil dab: one cell changed on a 64 x 64 document.
void myPaintOneCell(benchmark::State& state) {
    TestEditor t(1400, 1000);
    startWith(t, 64);
    int round = 0;
    for (auto _ : state) {
        t.editor.picReal.setPixel(20, 30, ++round % 2 ? pix::rgb(255, 0, 0) : pix::rgb(0, 0, 255));
        t.editor.myPaint();
    }
}
BENCHMARK(myPaintOneCell)->Unit(benchmark::kMicrosecond);

void historyOfSinglePixelEdits(benchmark::State& state) {
    constexpr int kEdits = 10000;
    for (auto _ : state) {
        TestEditor t;
        startWith(t, 64);
        for (int i = 0; i < kEdits; ++i) {
            t.editor.picReal.setPixel(i % 64, (i / 64) % 64, pix::rgb(i % 256, 0, 0));
            t.editor.undoPush();
        }
        const double bytes = static_cast<double>(t.editor.document.history().memoryBytes());
        state.counters["historyBytes"] = bytes;
        state.counters["historyMB"] = bytes / (1024.0 * 1024.0);
    }
}
BENCHMARK(historyOfSinglePixelEdits)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
