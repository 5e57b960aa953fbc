#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "io/Bytes.h"
#include "formats/svg/DrawingLibraries.h"

namespace pix {

// The most elements a drawing may hold: real icon drawings hold a few thousand, and each
// costs the renderer about 2 KB and 10 microseconds.
constexpr int kMaxDrawingElements = 50'000;

// Filter work a drawing may ask for: each filtered element (or a <use> of one) counts the
// steps of the largest filter, feTurbulence one per octave. A step over an icon's 256
// pixels costs librsvg up to 6 ms.
constexpr std::int64_t kMaxFilterSteps = 128;

// What a drawing holds, read through once before it is rendered.
struct DrawingSurvey {
    int elements = 0;
    // Pixels of the PNG and JPEG pictures it embeds as data: URIs.
    std::int64_t embeddedPixels = 0;
    // Elements drawn through a filter, and the steps of its largest filter.
    int filteredElements = 0;
    int largestFilterSteps = 0;
    // Files and addresses it refers to, which are never read (the first few, each once).
    std::vector<std::string> outsideReferences;
};

// Reads the drawing's text with the XML parser (internal entities expanded, nothing
// outside loaded) and checks it against the limits: an SVG root, at most
// kMaxDrawingElements elements nested at most 256 deep, entities that end, filters within
// kMaxFilterSteps, and embedded
// pictures that are PNG or JPEG within kMaxEmbeddedPixels in all. Nothing, with the
// cause in `error`, when it fails.
std::optional<DrawingSurvey> surveyDrawing(const DrawingLibraries& xml, const Bytes& text, std::string& error);

}  // namespace pix
