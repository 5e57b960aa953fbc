#pragma once
#include <string>

#include "editor/PreviewLook.h"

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

    // Show Grid and the preview's look, kept in the settings.
    void restoreSettings();
    void toggleGrid();
    bool gridWanted() const;

    void setPreviewScale(int scale);
    void setPreviewBackground(PreviewBackground background);
    const PreviewLook& previewLook() const { return preview_; }
    // The scale the preview draws the current image at: 2x only for images that leave it room.
    int previewScaleFor(int imageWidth, int imageHeight) const;

    // The zoom as the window shows it: "400%" for four screen pixels a cell.
    std::string zoomText() const;

private:
    void zoomTo(int cell, double viewX, double viewY);
    double viewCentreX() const;
    double viewCentreY() const;

    Editor& editor_;
    PreviewLook preview_;
};

}  // namespace pix
