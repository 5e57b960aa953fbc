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

void effect(benchmark::State& state, const char* command) {
    TestEditor t(1400, 1000);
    startWithPicture(t);
    for (auto _ : state) {
        t.editor.fsCommand(command, "");
        // Each run is an undo step; a long history would measure memory, not the effect.
        if (t.editor.history.undoDepth() > 256) {
            state.PauseTiming();
            t.editor.undoReset();
            state.ResumeTiming();
        }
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
