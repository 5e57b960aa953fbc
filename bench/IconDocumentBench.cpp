#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "formats/ico/IconReader.h"
#include "formats/ico/IconWriter.h"
#include "ui/QtPictureDecoder.h"
#include "ui/QtPictureEncoder.h"

namespace {

// A soft-edged disc with a gradient: the kind of picture application icons hold.
pix::RgbaImage iconArt(int side) {
    pix::RgbaImage image(side, side);
    const double centre = side / 2.0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre) / centre;
            const double alpha = std::clamp((1.0 - distance) * 8.0, 0.0, 1.0);
            image.at(x, y) = {static_cast<std::uint8_t>(255 * x / side), static_cast<std::uint8_t>(255 * y / side),
                              180, static_cast<std::uint8_t>(255 * alpha)};
        }
    return image;
}

// Ten images as real icons mix them: 4, 8 and 32 bits at the small sizes, a 256 PNG.
pix::IconDocument tenImages() {
    pix::IconDocument document;
    const std::pair<int, int> made[] = {{16, 4}, {16, 8}, {16, 32}, {32, 4}, {32, 8},
                                        {32, 32}, {48, 8}, {48, 32}, {64, 32}, {256, 32}};
    for (auto [side, depth] : made)
        document.images.emplace_back(iconArt(side), depth, pix::IconImage::defaultStorage(side, side, depth));
    return document;
}

std::vector<std::uint8_t> tenImageFile() {
    const pix::ui::QtPictureEncoder encoder;
    std::string error;
    return *pix::writeIconDocument(tenImages(), &encoder, error);
}

void BM_OpenTenImageIcon(benchmark::State& state) {
    const std::vector<std::uint8_t> file = tenImageFile();
    const pix::ui::QtPictureDecoder decoder;
    for (auto _ : state) {
        std::string error;
        // The file as read from disk, then every image decoded.
        auto bytes = std::make_shared<const std::vector<std::uint8_t>>(file);
        benchmark::DoNotOptimize(pix::readIconDocument(std::move(bytes), &decoder, error));
    }
}
BENCHMARK(BM_OpenTenImageIcon)->Unit(benchmark::kMillisecond);

// Every image written afresh, as after an edit of each: the 256 PNG encoded again.
void BM_SaveTenImageIcon(benchmark::State& state) {
    const pix::IconDocument document = tenImages();
    const pix::ui::QtPictureEncoder encoder;
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(pix::writeIconDocument(document, &encoder, error));
    }
}
BENCHMARK(BM_SaveTenImageIcon)->Unit(benchmark::kMillisecond);

// An opened file saved untouched: its entries go back as they were read.
void BM_SaveUntouchedTenImageIcon(benchmark::State& state) {
    const pix::ui::QtPictureDecoder decoder;
    std::string error;
    const auto read = pix::readIconDocument(std::make_shared<const std::vector<std::uint8_t>>(tenImageFile()),
                                            &decoder, error);
    for (auto _ : state) benchmark::DoNotOptimize(pix::writeIconDocument(read->document, nullptr, error));
}
BENCHMARK(BM_SaveUntouchedTenImageIcon)->Unit(benchmark::kMillisecond);

}  // namespace
