#pragma once

namespace pix {

// A hot spot's coordinate when an image `from` pixels along that side is scaled to `to`:
// the pixel the hot spot's point (its pixel's top-left corner) lands in, kept inside the
// scaled image. An arrow's tip stays on the tip, a centred hot spot stays centred. The one
// rule for every scaled cursor image.
int scaledHotspotCoordinate(int coordinate, int from, int to);

}  // namespace pix
