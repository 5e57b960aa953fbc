/*
 * Times writing a 64 x 64 icon at 1, 4, 8 and 24 bits per pixel, and decoding the bytes each depth
 * produces. Both benchmarks use the same generated picture.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "formats/ico/IconReader.h"
#include "formats/ico/IconWriter.h"

namespace {

// This colour is passed to writeIconFile as the transparent one. busyImage puts it on every cell
// where x + 2y is a multiple of 7, for example (0, 0), (7, 0) and (1, 3).
constexpr pix::Color kTransparent = pix::rgb(197, 197, 197);

pix::Image busyImage() {
    pix::Image image(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.set(x, y, (x + 2 * y) % 7 == 0 ? kTransparent : pix::rgb(x * 4, y * 4, (x * y) & 0xFF));
    return image;
}

void BM_WriteIcon64(benchmark::State& state) {
    const pix::Image image = busyImage();
    const int depth = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(pix::writeIconFile(image, depth, kTransparent));
}
BENCHMARK(BM_WriteIcon64)->Arg(1)->Arg(4)->Arg(8)->Arg(24)->Unit(benchmark::kMicrosecond);

void BM_ReadIcon64(benchmark::State& state) {
    // The bytes are written once, before the timed loop, so only decoding is measured, and the
    // decoder argument is null.
    const pix::Bytes bytes = pix::writeIconFile(busyImage(), static_cast<int>(state.range(0)), kTransparent);
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(pix::decodeIconFile(bytes, nullptr, error));
    }
}
BENCHMARK(BM_ReadIcon64)->Arg(1)->Arg(4)->Arg(8)->Arg(24)->Unit(benchmark::kMicrosecond);

}  // namespace
