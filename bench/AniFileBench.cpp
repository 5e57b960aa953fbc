#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <string>

#include "formats/ani/AniWriter.h"
#include "formats/ani/AnimatedCursor.h"
#include "formats/ico/IconWriter.h"
#include "ui/QtPictureDecoder.h"
#include "formats/pointer/PointerFile.h"

namespace {

constexpr pix::Color kTransparent = pix::rgb(197, 197, 197);

pix::Bytes cursorFrame(int side, int shift) {
    pix::Image image(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.set(x, y, (x + y + shift) % 5 == 0 ? kTransparent : pix::rgb(x * 4, y * 4, shift & 0xFF));
    std::string error;
    return *pix::cursorBytes(pix::writeIconFile(image, 24, kTransparent), {1, 1}, error);
}

// A cursor of one 256 x 256 PNG image of one colour: a few hundred bytes.
pix::Bytes pngCursorFrame(int shift) {
    QImage image(256, 256, QImage::Format_Grayscale8);
    image.fill(qRgb(shift * 60, shift * 60, shift * 60));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    pix::Bytes cursor;
    for (std::uint32_t field : {0u, 2u, 1u}) pix::appendU16(cursor, field);
    cursor.insert(cursor.end(), {0, 0, 0, 0});
    pix::appendU16(cursor, 1);
    pix::appendU16(cursor, 1);
    pix::appendU32(cursor, static_cast<std::uint32_t>(png.size()));
    pix::appendU32(cursor, 22);
    cursor.insert(cursor.end(), png.begin(), png.end());
    return cursor;
}

// Reading the animated cursor a trial plays, frames decoded: frames of the given side, as
// many as the argument.
void BM_ReadAnimatedCursor(benchmark::State& state) {
    std::vector<pix::Bytes> frames;
    for (int i = 0; i < state.range(0); ++i) frames.push_back(cursorFrame(static_cast<int>(state.range(1)), i));
    const pix::Bytes file = pix::aniFileBytes(frames, 3);
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(pix::loadPointerFile(file, nullptr, error));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadAnimatedCursor)->Args({3, 32})->Args({1024, 64})->Unit(benchmark::kMillisecond);

// The hostile file of 1024 PNG frames of 256 x 256 (about half a megabyte): what --info reads of it
// (headers only), and what a trial does (refused by the pixel limit before decoding).
void BM_HostilePngAnimatedCursor(benchmark::State& state) {
    std::vector<pix::Bytes> frames;
    for (int i = 0; i < 1024; ++i) frames.push_back(pngCursorFrame(i % 4));
    const pix::Bytes file = pix::aniFileBytes(frames, 3);
    const pix::ui::QtPictureDecoder decoder;
    const bool show = state.range(0) != 0;
    for (auto _ : state) {
        std::string error;
        if (show) benchmark::DoNotOptimize(pix::loadPointerFile(file, &decoder, error));
        else benchmark::DoNotOptimize(pix::readAnimatedCursor(file, &decoder, error));
    }
    state.counters["file_KB"] = static_cast<double>(file.size()) / 1024;
}
BENCHMARK(BM_HostilePngAnimatedCursor)->ArgName("show")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
