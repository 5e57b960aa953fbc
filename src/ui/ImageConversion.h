#pragma once
#include <QImage>

#include "canvas/Image.h"

namespace pix::ui {

// Opaque RGB picture of our colours (kNoColor pixels become black).
QImage toQImage(const Image& image);
// The picture's own pixels seen as a QImage, without a copy: valid while `image` lives
// unresized. Our colours are bytes R, G, B and a fourth byte that RGBX ignores.
QImage viewAsQImage(const Image& image);
// The same with kNoColor pixels see-through, as pointers and previews need them.
QImage toTransparentQImage(const Image& image);
// Our colours from any QImage; pixels with alpha below 128 become kNoColor.
Image fromQImage(const QImage& image);

}  // namespace pix::ui
