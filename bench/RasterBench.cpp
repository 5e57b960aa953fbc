#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "canvas/PictureSurface.h"

namespace {

using pix::PictureSurface;

// The canvas rebuild after an edit that changed most cells: a 64 x 64 document zoomed into
// cells with its grid lines, on a large 1400 x 1000 pixel canvas.
void canvasRebuild(benchmark::State& state) {
    constexpr int cells = 64;
    constexpr int cell = 5;
    PictureSurface canvas(1400, 1000);
    canvas.setScale(cells * cell, cells * cell);
    pix::Image picture(cells, cells);
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) picture.set(i, j, pix::rgb(i * 4, j * 4, 90));
    for (auto _ : state) {
        canvas.clearPictureForRepaint();
        canvas.drawCellGrid(picture, cell, cell, pix::rgb(64, 64, 0));
        benchmark::DoNotOptimize(canvas.drawing().pixels.data());
    }
}
BENCHMARK(canvasRebuild)->Unit(benchmark::kMicrosecond);

// One plain write over the same canvas: the floor the rebuild is measured against, since
// it writes every pixel at least once.
void canvasSingleWrite(benchmark::State& state) {
    std::vector<pix::Color> pixels(1400 * 1000);
    pix::Color c = 0;
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), ++c);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(canvasSingleWrite)->Unit(benchmark::kMicrosecond);

// Filling a whole document, switching the colour each time so every fill does the work.
void floodFillDocument(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    PictureSurface image(side, side);
    pix::Color current = pix::kWhite;
    for (auto _ : state) {
        image.fillColor = current == pix::kWhite ? pix::kBlack : pix::kWhite;
        image.floodFill(side / 2, side / 2, current);
        current = image.fillColor;
        benchmark::DoNotOptimize(image.drawing().pixels.data());
    }
}
BENCHMARK(floodFillDocument)->Arg(64)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
