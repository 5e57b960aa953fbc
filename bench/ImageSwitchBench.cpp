// Switching the edited image of a ten-image icon: the document gives the canvas its next
// image, and the canvas, the actual-size preview and the image strip repaint.
#include <benchmark/benchmark.h>

#include "../tests/core/support/TestEditor.h"
#include "document/Resample.h"
#include "ui/CanvasView.h"
#include "ui/ImageStrip.h"
#include "ui/PreviewView.h"
#include "OffscreenWindows.h"

namespace {

using pix::testing::TestEditor;

// The sizes real icons hold, each image a gradient with a see-through border.
pix::IconDocument tenImages() {
    pix::RgbaImage art(256, 256);
    for (int y = 8; y < 248; ++y)
        for (int x = 8; x < 248; ++x)
            art.at(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 160, 255};
    pix::IconDocument document;
    for (int side : {16, 20, 24, 32, 40, 48, 64, 96, 128, 256})
        document.images.emplace_back(pix::resampled(art, side, side), side == 256 ? 32 : 8,
                                     side == 256 ? pix::IconStorage::Png : pix::IconStorage::Bitmap);
    return document;
}

void switchImage(benchmark::State& state) {
    pix::bench::offscreenApplication();
    TestEditor t(1000, 800);
    t.editor.document.replace(tenImages());
    t.editor.showCurrentImage();
    t.editor.undoPush();
    pix::ui::CanvasView canvas(t.editor);
    pix::ui::PreviewView preview(t.editor);
    pix::ui::ImageStrip strip(t.editor);
    canvas.resize(1000, 800);
    for (QWidget* view : {static_cast<QWidget*>(&canvas), static_cast<QWidget*>(&preview), static_cast<QWidget*>(&strip)})
        view->show();
    int index = 0;
    for (auto _ : state) {
        // Between the smallest and the largest image and back: every switch changes the size.
        index = index == 0 ? 9 : 0;
        t.editor.imageCommands.select(index);
        canvas.updateFromEditor();
        preview.updateFromEditor();
        strip.updateFromEditor();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(switchImage)->Unit(benchmark::kMillisecond);

}  // namespace
