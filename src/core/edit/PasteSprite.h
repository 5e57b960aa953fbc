#pragma once
#include "canvas/Color.h"
#include "canvas/Image.h"

namespace pix {

// A pasted picture is stamped in two passes, so that its transparent-coloured pixels let
// the image underneath show through: first And with the mask, then Or with the sprite.

// White where the picture holds the transparent colour, black elsewhere.
Image pasteMask(const Image& picture, Color transparent);
// Black where the picture holds the transparent colour, the picture's colour elsewhere.
Image pasteSprite(const Image& picture, Color transparent);
// Pixels a picture from elsewhere leaves see-through (kNoColor) take the transparent colour.
Image withSeeThroughAs(Image picture, Color transparent);

}  // namespace pix
