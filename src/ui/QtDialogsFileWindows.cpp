// Temporary until the depth and hotspot windows exist.
#include "ui/QtDialogs.h"

namespace pix::ui {
void QtDialogs::showSaveDepthDialog(SaveDepthDialog&) {}
void QtDialogs::showHotspotEditor(HotspotEditor&) {}
}  // namespace pix::ui
