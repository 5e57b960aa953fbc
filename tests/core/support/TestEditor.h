#pragma once
// An editor started the way the program starts it, on scripted ports, with helpers that
// drive the canvas in image pixels. Free of GoogleTest so that benchmarks can use it.
#include <filesystem>
#include <string>

#include "editor/Editor.h"
#include "FakePorts.h"

namespace pix::testing {

// The executable's folder: the build copies the program files (languages) beside it.
inline std::string executableFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

struct TestEditor {
    // A canvas area of 1400 x 1000 gives every document size cells of several screen pixels.
    explicit TestEditor(int canvasWidth = 1400, int canvasHeight = 1000, const std::string& commandLine = {})
        : editor(fakes.ports(), executableFolder()) {
        editor.setCanvasArea(canvasWidth, canvasHeight);
        editor.initialiseWindow();
        loaded = editor.load(ScreenInfo{1920, 1080, 32}, commandLine);
    }
    TestEditor(const TestEditor&) = delete;
    TestEditor& operator=(const TestEditor&) = delete;

    // Canvas logical point in the middle of a pixel's cell.
    double cellX(int column) const { return editor.state.cellWidth * column + editor.state.cellWidth / 2; }
    double cellY(int row) const { return editor.state.cellHeight * row + editor.state.cellHeight / 2; }

    void press(int column, int row, int button = kLeftButton) {
        editor.canvasPress(cellX(column), cellY(row), button, 0);
    }
    void moveTo(int column, int row, int button = kLeftButton) {
        editor.canvasMove(cellX(column), cellY(row), button, 0);
    }
    void release(int column, int row, int button = kLeftButton) {
        editor.canvasRelease(cellX(column), cellY(row), button, 0);
    }
    void click(int column, int row, int button = kLeftButton) {
        press(column, row, button);
        release(column, row, button);
    }
    // Press on one pixel, move to the other, release there.
    void drag(int fromColumn, int fromRow, int toColumn, int toRow, int button = kLeftButton) {
        press(fromColumn, fromRow, button);
        moveTo(toColumn, toRow, button);
        release(toColumn, toRow, button);
    }

    Color pixel(int column, int row) const { return editor.picReal.getPixel(column, row); }
    const Image& image() const { return editor.picReal.drawing(); }
    Color transparent() const { return editor.state.transparentColor; }

    FakePorts fakes;
    Editor editor;
    bool loaded = false;
};

}  // namespace pix::testing
