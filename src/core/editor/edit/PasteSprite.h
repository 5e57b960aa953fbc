#pragma once
#include "canvas/Color.h"
#include "canvas/Image.h"

namespace pix {

// A pasted picture is stamped in two passes, so that its transparent-coloured pixels let
// the image underneath show through: first And with the mask, then Or with the sprite.

// The mask's see-through pixel: every bit set, so the And keeps the pixel under it whole,
// its alpha included.
constexpr Color kMaskKeep = static_cast<Color>(0xFFFFFFFFu);

// kMaskKeep where the picture holds the transparent colour, black elsewhere.
Image pasteMask(const Image& picture, Color transparent);
// Black where the picture holds the transparent colour, the picture's colour elsewhere.
Image pasteSprite(const Image& picture, Color transparent);
// A picture from elsewhere in the colours of the image it goes into: see-through pixels
// (kNoColor) take the transparent colour, and alpha is kept only where the image keeps it.
Image withSeeThroughAs(Image picture, Color transparent, bool keepsAlpha);

}  // namespace pix
