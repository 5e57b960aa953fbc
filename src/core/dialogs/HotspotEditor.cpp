/*
 * Loads a scratch icon, keeps the pointer position over it as text, and on each release writes the
 * target cursor with that position as its hot spot. It then reads the written file back for the
 * test pointer. load must succeed first, because the writes use scratchIcon_ and the clamping uses
 * the size of picture_. txtX and txtY carry the position from pointerMoved to released. hotspotSet
 * ties a successful write to ok, which clears it and sets accepted_.
 */
#include "dialogs/HotspotEditor.h"

#include <algorithm>

#include "canvas/NumberRules.h"
#include "formats/ico/IconWriter.h"
#include "io/FileRead.h"
#include "formats/ico/IconReader.h"
#include "io/FileMessages.h"
#include "ports/Dialogs.h"

namespace pix {

namespace {
// Byte offsets, in the written cursor file, of the hot spot's x and y, each read as a 16-bit
// value.
constexpr std::size_t kHotspotXOffset = 10;
constexpr std::size_t kHotspotYOffset = 12;
}  // namespace

HotspotEditor::HotspotEditor(Dialogs& dialogs, std::string targetPath, std::string scratchIconPath,
                             std::string message29)
    : dialogs_(dialogs), targetPath_(std::move(targetPath)), scratchIconPath_(std::move(scratchIconPath)),
      message29_(std::move(message29)) {}

bool HotspotEditor::load(std::string& error) {
    auto bytes = readWholeFile(scratchIconPath_, error);
    if (!bytes) return false;
    auto picture = decodeIconFile(*bytes, nullptr, error, true);
    if (!picture) return false;
    // The bytes and picture are kept only after both the read and the decode succeed, so a failed
    // load leaves the earlier ones in place.
    scratchIcon_ = std::move(*bytes);
    picture_ = std::move(*picture);
    const auto layout = iconLayout(scratchIcon_, nullptr, error);
    // keepsAlpha_ is true only for a readable layout whose entry depth is 32. A layout error
    // leaves it false but does not fail load.
    keepsAlpha_ = layout && layout->entry.depth == 32;
    testDrawing_ = false;
    return true;
}

// Clamps x into 0 .. width - 1, with max keeping the upper bound at 0 or above. For width 32, x 40
// becomes 31 and -3 becomes 0.
int HotspotEditor::insideX(int x) const { return std::clamp(x, 0, std::max(picture_.width - 1, 0)); }

int HotspotEditor::insideY(int y) const { return std::clamp(y, 0, std::max(picture_.height - 1, 0)); }

void HotspotEditor::pointerMoved(int x, int y) {
    txtX = std::to_string(insideX(x));
    txtY = std::to_string(insideY(y));
}

void HotspotEditor::pointerLeft() {
    txtX.clear();
    txtY.clear();
}

void HotspotEditor::released() {
    // A hot spot lies on a pixel of the cursor: 0 .. size - 1.
    const int x = insideX(nearestEven(numericValue(txtX)));
    // The position comes from the text fields rather than the last pointer event, and is rounded
    // and clamped again.
    const int y = insideY(nearestEven(numericValue(txtY)));
    std::string error;
    // A failed write must not let OK report the cursor as saved.
    if (!cursorWrite(targetPath_, scratchIcon_, {x, y}, error)) {
        dialogs_.message(saveErrorText(error), kMessageTitle, MessageButtons::Ok, MessageIcon::None);
        return;
    }
    // A failed read-back leaves cursor_ as it was, yet hotspotSet still becomes true because the
    // write succeeded.
    loadWrittenCursor();
    hotspotSet = true;
}

void HotspotEditor::loadWrittenCursor() {
    std::string error;
    const auto bytes = readWholeFile(targetPath_, error);
    if (!bytes) return;
    auto picture = decodeIconFile(*bytes, nullptr, error, true);
    if (!picture) return;
    // The hot spot is read back from the written bytes, not taken from the values passed to the
    // write.
    cursor_ = CursorPicture{std::move(*picture), {static_cast<int>(readU16(*bytes, kHotspotXOffset)),
                                                  static_cast<int>(readU16(*bytes, kHotspotYOffset))}};
}

void HotspotEditor::testMove(int x, int y) {
    // Points are recorded only between testPress and testRelease.
    if (testDrawing_) testPoints_.push_back({x, y});
}

bool HotspotEditor::ok() {
    if (!hotspotSet) {
        dialogs_.message(message29_, kMessageTitle, MessageButtons::Ok, MessageIcon::None);
        return false;
    }
    // Clearing hotspotSet means a later OK needs a new click.
    hotspotSet = false;
    accepted_ = true;
    return true;
}

}  // namespace pix
