#include "editor/ViewCommands.h"

#include "editor/Editor.h"
#include "ports/SettingsStore.h"

namespace pix {

namespace {
constexpr const char* kViewSection = "View";
constexpr const char* kGridKey = "ShowGrid";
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

void ViewCommands::zoomTo(int cell, double viewX, double viewY) {
    editor_.canvasZoom.zoomTo(cell, editor_.picContainer.cellPixels(), viewX, viewY);
    editor_.myPaint();
    editor_.refresh();
}

double ViewCommands::viewCentreX() const { return editor_.canvasAreaWidth() / 2.0; }
double ViewCommands::viewCentreY() const { return editor_.canvasAreaHeight() / 2.0; }

void ViewCommands::restoreGrid() {
    editor_.picContainer.setGridWanted(editor_.ports.settings.readSetting(kViewSection, kGridKey, "1") != "0");
}

void ViewCommands::toggleGrid() {
    const bool wanted = !gridWanted();
    editor_.picContainer.setGridWanted(wanted);
    editor_.ports.settings.writeSetting(kViewSection, kGridKey, wanted ? "1" : "0");
    editor_.myPaint();
    editor_.refresh();
}

bool ViewCommands::gridWanted() const { return editor_.picContainer.gridWanted(); }

std::string ViewCommands::zoomText() const { return std::to_string(editor_.picContainer.cellPixels() * 100) + "%"; }

}  // namespace pix
