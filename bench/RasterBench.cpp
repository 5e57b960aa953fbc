#include <benchmark/benchmark.h>

#include "canvas/PictureSurface.h"
#include "canvas/ZoomedCanvas.h"

namespace {

using pix::PictureSurface;

// The canvas taking in an edit that changed every cell of a 64 x 64 document, on a large
// canvas of 15-pixel cells.
void canvasRebuild(benchmark::State& state) {
    constexpr int cells = 64;
    constexpr int cell = 15;
    pix::ZoomedCanvas canvas;
    canvas.layOut(cells, cells, cell, 10, 10);
    pix::Image pictures[2] = {pix::Image(cells, cells), pix::Image(cells, cells)};
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            pictures[0].set(i, j, pix::rgb(i * 4, j * 4, 90));
            pictures[1].set(i, j, pix::rgb(j * 4, i * 4, 91));
        }
    int k = 0;
    for (auto _ : state) {
        canvas.show(pictures[k ^= 1], pix::rgb(64, 64, 0));
        benchmark::DoNotOptimize(canvas.takeChangedRect());
    }
}
BENCHMARK(canvasRebuild)->Unit(benchmark::kMicrosecond);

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
