/*
 * Carries out the View menu's zoom, grid and preview-look commands against the editor. A zoom
 * request becomes a target cell size plus a view point: one step above or below the current size,
 * or a fixed 0 or 1. That goes to the editor's canvasZoom, and the canvas is then repainted and
 * refreshed. The grid flag, preview scale and preview background are read from the "View" settings
 * section by restoreSettings and written back on each change.
 */
#include "editor/ViewCommands.h"

#include "editor/Editor.h"
#include "ports/SettingsStore.h"

namespace pix {

namespace {
constexpr const char* kViewSection = "View";
constexpr const char* kGridKey = "ShowGrid";
constexpr const char* kPreviewScaleKey = "PreviewScale";
constexpr const char* kPreviewBackgroundKey = "PreviewBackground";
// Indexed by PreviewBackground's value: restoreSettings casts a matching index to the enum and
// setPreviewBackground indexes by the enum, so this order must follow the enum's.
constexpr const char* kBackgroundNames[] = {"Window", "Light", "Dark", "Checkerboard"};
}  // namespace

void ViewCommands::zoomIn() { zoomInAt(viewCentreX(), viewCentreY()); }
void ViewCommands::zoomOut() { zoomOutAt(viewCentreX(), viewCentreY()); }

void ViewCommands::zoomInAt(double viewX, double viewY) {
    zoomTo(CanvasZoom::stepAbove(editor_.picContainer.cellPixels()), viewX, viewY);
}

void ViewCommands::zoomOutAt(double viewX, double viewY) {
    zoomTo(CanvasZoom::stepBelow(editor_.picContainer.cellPixels()), viewX, viewY);
}

void ViewCommands::fitWindow() { zoomTo(0, viewCentreX(), viewCentreY()); }
void ViewCommands::actualPixels() { zoomTo(1, viewCentreX(), viewCentreY()); }

// Both the target and the current cell size go to canvasZoom, which works out the new zoom about
// the view point; the canvas is then repainted with myPaint before refresh.
void ViewCommands::zoomTo(int cell, double viewX, double viewY) {
    editor_.canvasZoom.zoomTo(cell, editor_.picContainer.cellPixels(), viewX, viewY);
    editor_.myPaint();
    editor_.refresh();
}

double ViewCommands::viewCentreX() const { return editor_.canvasAreaWidth() / 2.0; }
double ViewCommands::viewCentreY() const { return editor_.canvasAreaHeight() / 2.0; }

void ViewCommands::restoreSettings() {
    const SettingsStore& settings = editor_.ports.settings;
    // A missing key reads as "1", so the grid is on by default, and any stored text other than "0"
    // also means on.
    editor_.picContainer.setGridWanted(settings.readSetting(kViewSection, kGridKey, "1") != "0");
    // Only the exact text "2" gives double scale; any other value, a missing key included, gives
    // 1.
    preview_.scale = settings.readSetting(kViewSection, kPreviewScaleKey, "1") == "2" ? 2 : 1;
    const std::string background = settings.readSetting(kViewSection, kPreviewBackgroundKey, kBackgroundNames[0]);
    // A stored name not in kBackgroundNames leaves preview_.background as it was; a missing key
    // reads as the first name.
    for (int k = 0; k < 4; ++k)
        if (background == kBackgroundNames[k]) preview_.background = static_cast<PreviewBackground>(k);
}

void ViewCommands::setPreviewScale(int scale) {
    // Any scale other than 2 is held and stored as 1, so the setting only ever holds "1" or "2".
    preview_.scale = scale == 2 ? 2 : 1;
    editor_.ports.settings.writeSetting(kViewSection, kPreviewScaleKey, std::to_string(preview_.scale));
    editor_.refresh();
}

void ViewCommands::setPreviewBackground(PreviewBackground background) {
    preview_.background = background;
    editor_.ports.settings.writeSetting(kViewSection, kPreviewBackgroundKey,
                                        kBackgroundNames[static_cast<int>(background)]);
    editor_.refresh();
}

int ViewCommands::previewScaleFor(int imageWidth, int imageHeight) const {
    // Double scale needs both the setting and each side no more than kPreviewDoubleUpTo; with
    // scale 2, an image one pixel wider than that limit draws at 1.
    return preview_.scale == 2 && imageWidth <= kPreviewDoubleUpTo && imageHeight <= kPreviewDoubleUpTo ? 2 : 1;
}

void ViewCommands::toggleGrid() {
    // The grid state is read back from picContainer, not from the settings, so the toggle follows
    // what the canvas currently shows.
    const bool wanted = !gridWanted();
    editor_.picContainer.setGridWanted(wanted);
    editor_.ports.settings.writeSetting(kViewSection, kGridKey, wanted ? "1" : "0");
    editor_.myPaint();
    editor_.refresh();
}

bool ViewCommands::gridWanted() const { return editor_.picContainer.gridWanted(); }

std::string ViewCommands::zoomText() const { return std::to_string(editor_.picContainer.cellPixels() * 100) + "%"; }

}  // namespace pix
