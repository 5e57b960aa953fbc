/*
 * Follows a drag over the large picture and turns the finished rectangle into the import's
 * previews. press sets the anchor, move stretches the red rectangle from it, and release takes the
 * rectangle as the clip and builds both fittings when each side is at least two pixels.
 * importPressed then hands out the chosen fitting, refusing with message 34 until a region has
 * been taken.
 */
#include "dialogs/LargePictureImport.h"

#include <algorithm>
#include <cstdlib>

#include "io/FileMessages.h"
#include "ports/Dialogs.h"
#include "settings/LanguagePack.h"

namespace pix {

namespace {
constexpr int kSmallestRegionSide = 2;
}

LargePictureImport::LargePictureImport(Dialogs& dialogs, const MessageTable& messages, Image picture,
                                       int documentWidth, int documentHeight, Color transparent, ImportMode mode,
                                       std::string transparentLabel, bool keepsAlpha)
    : dialogs_(dialogs), message34_(messages.text(34)), picture_(std::move(picture)), documentWidth_(documentWidth),
      documentHeight_(documentHeight), transparent_(transparent), mode_(mode), keepsAlpha_(keepsAlpha),
      label1_(messages.text(32) + " " + std::to_string(documentWidth) + "X" + std::to_string(documentHeight) + " " +
              messages.text(33)),
      label2_(std::move(transparentLabel)) {}

void LargePictureImport::press(int x, int y) {
    // Clamping to width rather than width - 1 lets a drag reach the picture's far edge, as
    // doubleClick's full rectangle does.
    anchorX_ = std::clamp(x, 0, picture_.width);
    anchorY_ = std::clamp(y, 0, picture_.height);
    dragging_ = true;
    rectangle_ = {anchorX_, anchorY_, 0, 0};
}

void LargePictureImport::move(int x, int y) {
    if (!dragging_) return;
    const int currentX = std::clamp(x, 0, picture_.width);
    const int currentY = std::clamp(y, 0, picture_.height);
    // The corner is the one of the quadrant the pointer is in, seen from the anchor.
    rectangle_ = {std::min(anchorX_, currentX), std::min(anchorY_, currentY), std::abs(currentX - anchorX_),
                  std::abs(currentY - anchorY_)};
    rectangleShown_ = true;
}

void LargePictureImport::release() {
    if (!dragging_) return;
    dragging_ = false;
    // A click without a drag, or a sliver under 2 pixels, leaves the earlier clip, previews and
    // regionTaken_ as they were.
    if (rectangle_.width < kSmallestRegionSide || rectangle_.height < kSmallestRegionSide) return;
    clip_ = rectangle_;
    previews_ = fitRegion(picture_, clip_, documentWidth_, documentHeight_, transparent_, keepsAlpha_);
    regionTaken_ = true;
}

// Goes through release so the whole picture gets the same size check; a picture under 2 pixels on
// a side takes no region.
void LargePictureImport::doubleClick() {
    rectangle_ = {0, 0, picture_.width, picture_.height};
    rectangleShown_ = true;
    dragging_ = true;
    release();
}

bool LargePictureImport::importPressed() {
    if (!regionTaken_) {
        dialogs_.message(message34_, kMessageTitle, MessageButtons::Ok, MessageIcon::None);
        return false;
    }
    result_ = fitting == ImportFitting::Fill ? previews_.fill : previews_.aspect;
    accepted_ = true;
    done_ = true;
    return true;
}

void LargePictureImport::cancel() {
    accepted_ = false;
    done_ = true;
}

}  // namespace pix
