#include <benchmark/benchmark.h>

#include <string>

#include "ani/AniWriter.h"
#include "ani/AnimatedCursor.h"
#include "fileio/CursorWrite.h"
#include "fileio/IconWriter.h"

namespace {

constexpr pix::Color kTransparent = pix::rgb(197, 197, 197);

pix::Bytes cursorFrame(int side, int shift) {
    pix::Image image(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.set(x, y, (x + y + shift) % 5 == 0 ? kTransparent : pix::rgb(x * 4, y * 4, shift & 0xFF));
    std::string error;
    return *pix::cursorBytes(pix::writeIconFile(image, 24, kTransparent), 1, 1, error);
}

// Reading the animated cursor a trial plays: frames of the given side, as many as the argument.
void BM_ReadAnimatedCursor(benchmark::State& state) {
    std::vector<pix::Bytes> frames;
    for (int i = 0; i < state.range(0); ++i) frames.push_back(cursorFrame(static_cast<int>(state.range(1)), i));
    const pix::Bytes file = pix::aniFileBytes(frames, 3);
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(pix::readAnimatedCursor(file, nullptr, error));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadAnimatedCursor)->Args({3, 32})->Args({1024, 64})->Unit(benchmark::kMillisecond);

// A hostile frame list of 8-byte chunks filling 64 MB before its one icon: walked, not stored.
void BM_ReadAnimatedCursorOfTinyChunks(benchmark::State& state) {
    pix::Bytes file = pix::aniFileBytes({cursorFrame(32, 0)}, 1);
    const std::size_t listBody = 158;  // where the frame chunks start
    pix::Bytes tiny;
    for (int i = 0; i < 8 * 1024 * 1024; ++i) tiny.insert(tiny.end(), {'j', 'u', 'n', 'k', 0, 0, 0, 0});
    file.insert(file.begin() + listBody, tiny.begin(), tiny.end());
    const auto put = [&](std::size_t at, std::size_t value) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    put(4, file.size() - 8);
    put(150, file.size() - 154);
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(pix::readAnimatedCursor(file, nullptr, error));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadAnimatedCursorOfTinyChunks)->Unit(benchmark::kMillisecond);

void BM_WriteAnimatedCursor(benchmark::State& state) {
    const std::vector<pix::Bytes> frames = {cursorFrame(32, 0), cursorFrame(32, 1), cursorFrame(32, 2)};
    for (auto _ : state) benchmark::DoNotOptimize(pix::aniFileBytes(frames, 1));
}
BENCHMARK(BM_WriteAnimatedCursor)->Unit(benchmark::kMicrosecond);

}  // namespace
