// Each filter and transform on a 64 x 64 picture, the canvas re-render included.
#include <benchmark/benchmark.h>

#include "../tests/core/support/TestEditor.h"

namespace {

using pix::testing::TestEditor;

// A 64 x 64 document of varied colours, so every block has work to do.
void startWithPicture(TestEditor& t) {
    t.editor.setDocumentSize(64, 64);
    t.editor.myPaint();
    pix::Image picture(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) picture.set(x, y, pix::rgb(x * 4, y * 4, (x * y) % 256));
    t.editor.picReal.setPicture(picture);
}

// Each run starts from the same picture as the canvas shows it, so every run changes as
// many cells as the first: a repeated blur or grey would otherwise find little left to do.
void effect(benchmark::State& state, const char* command) {
    TestEditor t(1400, 1000);
    startWithPicture(t);
    const pix::Image start = t.editor.picReal.snapshot();
    for (auto _ : state) {
        state.PauseTiming();
        t.editor.picReal.setPicture(start);
        t.editor.myPaint();
        // Each run is an undo step; a long history would measure memory, not the effect.
        if (t.editor.document.history().undoDepth() > 256) t.editor.undoReset();
        state.ResumeTiming();
        t.editor.fsCommand(command, "");
    }
}
BENCHMARK_CAPTURE(effect, blur, "ID-FS-Blurer")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(effect, sharpen, "ID-FS-Sharper")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(effect, grey, "ID-FS-GrayScale")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(effect, inverse, "ID-FS-Inverse")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(effect, flipHorizontal, "ID-FS-FlipHorizontal")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(effect, flipVertical, "ID-FS-FlipVertical")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(effect, rotateLeft, "ID-FS-RotateLeft")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(effect, rotateRight, "ID-FS-RotateRight")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(effect, shiftRight, "ID-FS-Right")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(effect, shiftUp, "ID-FS-Up")->Unit(benchmark::kMicrosecond);

}  // namespace
