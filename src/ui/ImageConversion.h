#pragma once
#include <QImage>

#include "canvas/Image.h"

namespace pix::ui {

// Opaque RGB picture of our colours (kNoColor pixels become black).
QImage toQImage(const Image& image);
// The picture's own pixels seen as a QImage, without a copy: valid while `image` lives
// unresized. Our colours are bytes R, G, B and a fourth byte that RGBX ignores.
QImage viewAsQImage(const Image& image);
// Every pixel with its own alpha (not premultiplied), pixels of `seeThrough` (and kNoColor)
// fully see-through, as other programs and pointers take a picture with alpha.
QImage toAlphaQImage(const Image& image, Color seeThrough);
// Our colours from any QImage: pixels with alpha below 128 become kNoColor, or with
// keepAlpha every pixel keeps its alpha and only fully see-through ones are kNoColor.
Image fromQImage(const QImage& image, bool keepAlpha = false);

}  // namespace pix::ui
