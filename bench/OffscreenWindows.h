#pragma once
// Windows shown by benchmarks: the one application object of the process, on the headless
// platform, and a canvas view that counts its paints.
#include <QApplication>

#include "ui/CanvasView.h"

namespace pix::bench {

inline QApplication& offscreenApplication() {
    static int argc = 1;
    static char name[] = "pixalon_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *application;
}

// The canvas widget, counting its paints so a benchmark can tell each step reached the screen.
class CountedCanvasView : public ui::CanvasView {
public:
    using CanvasView::CanvasView;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        CanvasView::paintEvent(event);
    }
};

}  // namespace pix::bench
