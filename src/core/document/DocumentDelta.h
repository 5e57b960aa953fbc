#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "document/IconDocument.h"

namespace pix {

// One image of a document state, written against an image of a neighbouring state.
struct ImageDelta {
    enum class Form : std::uint8_t {
        // The source image itself, with everything it carries.
        Same,
        // The source image turned or flipped by `orientation`, XORed with the unpacked bytes.
        Xor,
        // The unpacked bytes are the pixels; they were compressed with the source image's
        // bytes as a prefix (rows moved or shifted cost little), or alone when there is no source.
        Prefixed,
        // The source image through `prediction`, the unpacked bytes added to its bytes.
        Predicted,
    };
    // What a Predicted image is guessed from: the source itself, or each of its 2 x 2 blocks
    // drawn halfway to the block's mean (what undoes a sharpen), or pushed as far again away
    // from it (what undoes a blur). A blur or sharpen changes every pixel a little, which
    // neither an XOR nor moved rows capture.
    enum class Prediction : std::uint8_t { Itself, TowardsBlockMean, AwayFromBlockMean };
    Form form = Form::Same;
    Prediction prediction = Prediction::Itself;
    // One of the eight ways a rectangle maps onto itself (bit 2: sides swapped, bits 0 and 1:
    // mirrored across and down).
    std::uint8_t orientation = 0;
    // The image of the neighbouring state this one is made from, -1 for none.
    int source = -1;
    int width = 0;
    int height = 0;
    int depth = 32;
    IconStorage storage = IconStorage::Bitmap;
    CursorHotspot hotspot;
    int nominalSize = 0;
    std::optional<StoredEntry> entry;
    std::shared_ptr<const Palette> palette;
    // A zstd frame.
    std::vector<std::uint8_t> packed;
};

// A document state as what differs from a neighbouring state.
struct DocumentDelta {
    IconKind kind = IconKind::Icon;
    std::vector<ImageDelta> images;
    // The same kind and the same images at the same places as the neighbour.
    bool sameAsNeighbour = false;

    std::size_t memoryBytes() const;
};

// Writes and reads deltas, keeping zstd's working memory between calls.
class DeltaCodec {
public:
    DeltaCodec();
    ~DeltaCodec();
    DeltaCodec(const DeltaCodec&) = delete;
    DeltaCodec& operator=(const DeltaCodec&) = delete;

    // `target` as it differs from `neighbour`.
    DocumentDelta delta(const IconDocument& neighbour, const IconDocument& target);
    // `neighbour` as it differs from `target`, given `delta`, `target` as it differs from
    // `neighbour`. Images XORed in place serve both ways and are taken over without packing again.
    DocumentDelta reversed(DocumentDelta delta, const IconDocument& neighbour, const IconDocument& target);
    // The state `delta` describes, from the neighbour it was written against.
    IconDocument apply(const IconDocument& neighbour, const DocumentDelta& delta);

private:
    ImageDelta imageDelta(const IconDocument& neighbour, const IconImage& target, std::size_t index,
                          std::size_t targetCount);
    std::vector<std::uint8_t> pack(const std::uint8_t* bytes, std::size_t size, const RgbaImage* prefix);
    void unpack(const ImageDelta& image, const RgbaImage* prefix, std::uint8_t* out, std::size_t size);

    struct Contexts;
    std::unique_ptr<Contexts> contexts_;
};

}  // namespace pix
