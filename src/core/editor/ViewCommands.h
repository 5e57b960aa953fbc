#pragma once
#include <string>

namespace pix {

class Editor;

// The View menu's zoom and grid: each changes how the canvas shows the document, never the
// document, and repaints it.
class ViewCommands {
public:
    explicit ViewCommands(Editor& editor) : editor_(editor) {}

    // One step in or out, keeping the canvas point under (viewX, viewY) in the view where it
    // is; the menu and its shortcuts zoom about the view's centre.
    void zoomIn();
    void zoomOut();
    void zoomInAt(double viewX, double viewY);
    void zoomOutAt(double viewX, double viewY);
    void fitWindow();
    void actualPixels();

    // Show Grid, kept in the settings.
    void restoreGrid();
    void toggleGrid();
    bool gridWanted() const;

    // The zoom as the window shows it: "400%" for four screen pixels a cell.
    std::string zoomText() const;

private:
    void zoomTo(int cell, double viewX, double viewY);
    double viewCentreX() const;
    double viewCentreY() const;

    Editor& editor_;
};

}  // namespace pix
