#pragma once
#include <QImage>

#include "canvas/Image.h"

namespace pix::ui {

// Opaque RGB picture of our colours (kNoColor pixels become black). With a row count, only
// that band of rows from `top`.
QImage toQImage(const Image& image, int top = 0, int rows = -1);
// Every pixel with its own alpha (not premultiplied), pixels of `seeThrough` (and kNoColor)
// fully see-through, as other programs and pointers take a picture with alpha. With a
// row count, only that band of rows from `top`.
QImage toAlphaQImage(const Image& image, Color seeThrough, int top = 0, int rows = -1);
// Our colours from any QImage: pixels with alpha below 128 become kNoColor, or with
// keepAlpha every pixel keeps its alpha and only fully see-through ones are kNoColor.
Image fromQImage(const QImage& image, bool keepAlpha = false);

}  // namespace pix::ui
