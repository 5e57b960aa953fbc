// A 6000 x 4000 photo through the import: reading it, showing the import window, and
// fitting the whole picture or a region of it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <filesystem>
#include <string>

#include "dialogs/LargePictureImport.h"
#include "formats/picture/OpenedPicture.h"
#include "settings/LanguagePack.h"
#include "../tests/core/support/FakePorts.h"
#include "ui/LargePictureImportWindow.h"
#include "ui/QtPictureDecoder.h"
#include "OffscreenWindows.h"

namespace {

constexpr pix::Color kTransparent = pix::rgb(197, 197, 197);

// Every benchmark here goes through the single headless application object, which must exist
// before any widget is built.
QApplication& application() { return pix::bench::offscreenApplication(); }

// A 6000 x 4000 JPEG with detail everywhere, written once.
const std::string& photoPath() {
    // This runs on the first call only: it makes the application object, writes the JPEG into the
    // temp folder once per process and keeps its path.
    static const std::string path = [] {
        application();
        const auto file = std::filesystem::temp_directory_path() / "pixalon-bench-photo-6000x4000.jpg";
        QImage photo(6000, 4000, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            // Red and green repeat every 256 pixels and blue follows x*y/97, so neighbouring
            // pixels differ everywhere; at x = 194, y = 1 blue is 2.
            for (int x = 0; x < photo.width(); ++x) line[x] = qRgb(x % 256, y % 256, (x * y / 97) % 256);
        }
        photo.save(QString::fromStdString(file.string()), "JPG", 85);
        return file.string();
    }();
    return path;
}

const pix::Image& photo() {
    static const pix::Image picture = [] {
        pix::ui::QtPictureDecoder decoder;
        std::string error;
        // The picture is decoded once and shared by the two later benchmarks, so their timings
        // leave the JPEG read out.
        return pix::readPictureForOpening(photoPath(), decoder, error)->picture;
    }();
    return picture;
}

void BM_ReadLargeJpeg(benchmark::State& state) {
    pix::ui::QtPictureDecoder decoder;
    const std::string& path = photoPath();
    for (auto _ : state) {
        std::string error;
        auto opened = pix::readPictureForOpening(path, decoder, error);
        // A failed read marks the run as an error rather than timing an empty result.
        if (!opened) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(opened);
    }
}
BENCHMARK(BM_ReadLargeJpeg)->Unit(benchmark::kMillisecond);

// The import window built and painted for the photo.
void BM_ShowImportWindow(benchmark::State& state) {
    pix::testing::FakeDialogs dialogs;
    const pix::MessageTable messages;
    const pix::Image& picture = photo();
    for (auto _ : state) {
        // The import and its window are built from scratch each round; show, processEvents and
        // grab make the paint happen inside the timed part.
        pix::LargePictureImport import(dialogs, messages, picture, 64, 64, kTransparent, pix::ImportMode::Open, "");
        pix::ui::LargePictureImportWindow window(import, "");
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(BM_ShowImportWindow)->Unit(benchmark::kMillisecond);

// Releasing a selection of side N x 2N / 3 (0: the whole picture) and importing it.
void BM_ImportRegion(benchmark::State& state) {
    pix::testing::FakeDialogs dialogs;
    const pix::MessageTable messages;
    // One import is reused across rounds, so each round starts from the state the previous
    // selection left.
    pix::LargePictureImport import(dialogs, messages, photo(), 64, 64, kTransparent, pix::ImportMode::Open, "");
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Argument 0 takes the whole picture by double-click; otherwise the drag starts at (1000,
        // 1000) and ends at (1300, 1200) for 300, or at (4000, 3000) for 3000.
        if (side == 0) {
            import.doubleClick();
        } else {
            import.press(1000, 1000);
            import.move(1000 + side, 1000 + side * 2 / 3);
            import.release();
        }
        benchmark::DoNotOptimize(import.importPressed());
    }
}
BENCHMARK(BM_ImportRegion)->Arg(0)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
