/*
 * Turns a document into a step against a neighbouring document and back, for the history. For each
 * image, imageDelta tries in turn several forms and keeps the smallest that qualifies: Same when
 * the neighbour holds an identical image at or beside its index; an XOR against a neighbour image,
 * possibly turned or mirrored; the difference from a 2 x 2 block guess of the image in place; and
 * zstd packing with the image in place as prefix. delta runs this for every image, reversed builds
 * the backward step reusing what it can, and apply rebuilds a document from the neighbour and a
 * step.
 */
#include "document/DocumentDelta.h"

#include <zstd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <stdexcept>

namespace pix {

static_assert(sizeof(Rgba) == 4, "pixels are handled as four bytes");

namespace {

// Fast enough that an undo of a 256 x 256 image stays within a few milliseconds; steps are
// mostly zero bytes after the XOR, which every level packs to almost nothing.
constexpr int kLevel = 1;

const std::uint8_t* bytesOf(const RgbaImage& image) {
    return reinterpret_cast<const std::uint8_t*>(image.pixels.data());
}
std::uint8_t* bytesOf(RgbaImage& image) { return reinterpret_cast<std::uint8_t*>(image.pixels.data()); }
std::size_t byteCount(const RgbaImage& image) { return image.pixels.size() * sizeof(Rgba); }

// Copied with memcpy so the four bytes are read as one word without breaking aliasing rules; only
// equality of words is used, so byte order does not matter.
std::uint32_t word(const Rgba& p) {
    std::uint32_t w;
    std::memcpy(&w, &p, sizeof w);
    return w;
}

// The source's sides for a target of w x h in orientation `o`.
std::pair<int, int> sourceSides(int o, int w, int h) { return o & 4 ? std::pair(h, w) : std::pair(w, h); }

// Where target pixel (x, y) comes from in the source: target(x, y) = source(u, v).
std::size_t sourceIndex(int o, int x, int y, const RgbaImage& source) {
    // Bit 4 reads the source transposed, bit 1 mirrors its columns and bit 2 its rows, giving
    // eight turns and mirrors for o from 0 to 7. For example, o = 1 on a 4-wide source maps target
    // (0, y) to source (3, y).
    int u = o & 4 ? y : x;
    int v = o & 4 ? x : y;
    if (o & 1) u = source.width - 1 - u;
    if (o & 2) v = source.height - 1 - v;
    return static_cast<std::size_t>(v) * static_cast<std::size_t>(source.width) + static_cast<std::size_t>(u);
}

// The source turned or mirrored into the target's frame.
RgbaImage oriented(const RgbaImage& source, int o) {
    // Orientation 0 returns a copy without walking the pixels.
    if (o == 0) return source;
    const bool swap = o & 4;
    RgbaImage out(swap ? source.height : source.width, swap ? source.width : source.height);
    auto target = out.pixels.begin();
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) *target++ = source.pixels[sourceIndex(o, x, y, source)];
    return out;
}

// How well the XOR with the oriented source would pack, judged on some 32 rows: the share of
// pixels whose XOR repeats the one before (runs of unchanged pixels, or of one constant
// change such as an inversion).
double xorRuns(const RgbaImage& target, const RgbaImage& source, int o) {
    // Every h/32-th row is sampled: a 256-row image checks rows 0, 8, ..., 248.
    const int every = std::max(1, target.height / 32);
    std::size_t runs = 0;
    std::size_t seen = 0;
    for (int y = 0; y < target.height; y += every) {
        // previous starts at 0 so that a first pixel that did not change counts as a run.
        std::uint32_t previous = 0;
        for (int x = 0; x < target.width; ++x) {
            const std::uint32_t d = word(target.at(x, y)) ^ word(source.pixels[sourceIndex(o, x, y, source)]);
            runs += d == previous;
            previous = d;
        }
        seen += static_cast<std::size_t>(target.width);
    }
    return static_cast<double>(runs) / static_cast<double>(seen);
}

// Row y of the source as `prediction` guesses it, into `out`: each pixel of a 2 x 2 block
// (counted from the top-left, as the filters count them) drawn halfway to the block's mean
// or pushed as far again away from it, every channel alike, alpha too. `means` is scratch.
void guessRow(const RgbaImage& source, int y, ImageDelta::Prediction prediction, std::uint8_t* out,
              std::vector<int>& means) {
    const std::size_t rowBytes = static_cast<std::size_t>(source.width) * 4;
    const std::uint8_t* own = bytesOf(source) + static_cast<std::size_t>(y) * rowBytes;
    if (prediction == ImageDelta::Prediction::Itself) {
        std::copy(own, own + rowBytes, out);
        return;
    }
    // top is the block's even row. On an odd height the last row has no partner, so lower reads
    // the same row and rowShift drops to 0.
    const int top = y & ~1;
    const bool pair = top + 1 < source.height;
    const std::uint8_t* upper = bytesOf(source) + static_cast<std::size_t>(top) * rowBytes;
    const std::uint8_t* lower = pair ? upper + rowBytes : upper;
    means.resize(rowBytes);
    for (std::size_t i = 0; i < rowBytes; ++i) means[i] = upper[i] + lower[i];
    // Sums are never negative, so a shift divides by the block's 1, 2 or 4 pixels as / would.
    const int rowShift = pair ? 1 : 0;
    // Each pair of pixels gets the pair's sum shifted by rowShift + 1, so in a full block one
    // channel's bytes 10, 20, 30, 40 sum to 100 and give 25 for both pixels. An odd width's last
    // pixel, left out of the pairs, is shifted by rowShift alone.
    for (std::size_t i = 0; i + 8 <= rowBytes; i += 8)
        for (std::size_t c = 0; c < 4; ++c)
            means[i + c] = means[i + 4 + c] = (means[i + c] + means[i + 4 + c]) >> (rowShift + 1);
    if (source.width % 2)
        for (std::size_t c = rowBytes - 4; c < rowBytes; ++c) means[c] >>= rowShift;
    // TowardsBlockMean takes (own + mean) / 2, so a byte of 10 against a mean of 25 gives 17.
    // AwayFromBlockMean takes 2 * own - mean clamped to 0..255, so the same byte gives 0.
    if (prediction == ImageDelta::Prediction::TowardsBlockMean) {
        for (std::size_t i = 0; i < rowBytes; ++i) out[i] = static_cast<std::uint8_t>((own[i] + means[i]) / 2);
    } else {
        for (std::size_t i = 0; i < rowBytes; ++i) out[i] = static_cast<std::uint8_t>(std::clamp(2 * own[i] - means[i], 0, 255));
    }
}

// What a byte left over after a guess costs once packed, roughly: its bits as a small signed number.
int residualBits(std::uint8_t difference) {
    // The byte is read as signed, so 0xFF counts as -1 and costs 2 + 1 = 3 bits, while 0x80 is
    // -128 and costs 10.
    const int v = static_cast<std::int8_t>(difference);
    const auto magnitude = static_cast<unsigned>(v < 0 ? -v : v);
    return magnitude == 0 ? 0 : 2 + std::bit_width(magnitude);
}

struct Guess {
    ImageDelta::Prediction prediction = ImageDelta::Prediction::Itself;
    // What the differences from it would pack to, roughly, over the whole image.
    std::size_t bytes = 0;
};

// The guess the target follows best, judged on some 32 rows by the bits its differences take.
Guess bestGuess(const RgbaImage& target, const RgbaImage& source, std::vector<int>& means) {
    const int every = std::max(1, target.height / 32);
    const std::size_t rowBytes = static_cast<std::size_t>(target.width) * 4;
    std::vector<std::uint8_t> row(rowBytes);
    Guess best;
    std::size_t sampledRows = 0;
    // Itself is always taken first, because best.bytes starts at 0 and no bit count could be below
    // it; a later guess replaces it only with strictly fewer bits.
    for (const auto prediction : {ImageDelta::Prediction::Itself, ImageDelta::Prediction::TowardsBlockMean,
                                  ImageDelta::Prediction::AwayFromBlockMean}) {
        std::size_t bits = 0;
        sampledRows = 0;
        for (int y = 0; y < target.height; y += every, ++sampledRows) {
            guessRow(source, y, prediction, row.data(), means);
            const std::uint8_t* t = bytesOf(target) + static_cast<std::size_t>(y) * rowBytes;
            for (std::size_t i = 0; i < rowBytes; ++i)
                bits += static_cast<std::size_t>(residualBits(static_cast<std::uint8_t>(t[i] - row[i])));
        }
        if (prediction == ImageDelta::Prediction::Itself || bits < best.bytes) best = {prediction, bits};
    }
    // Bits of the sampled rows become bytes for the whole image. With 256 rows sampled every 8, 32
    // rows were read, so the total is multiplied by 8.
    best.bytes = best.bytes / 8 * static_cast<std::size_t>(target.height) / std::max<std::size_t>(1, sampledRows);
    return best;
}

bool sameEntry(const std::optional<StoredEntry>& a, const std::optional<StoredEntry>& b) {
    // Two empty values count as equal; one empty and one set do not.
    if (!a || !b) return !a && !b;
    return a->sameAs(*b);
}

// What a step keeps of an image besides its pixels.
void takeDescription(ImageDelta& delta, const IconImage& image) {
    delta.width = image.width();
    delta.height = image.height();
    delta.depth = image.depth();
    delta.storage = image.storage();
    delta.hotspot = image.hotspot;
    delta.nominalSize = image.nominalSize;
    delta.entry = image.stored();
    delta.palette = image.ownPalette();
}

bool samePalette(const std::shared_ptr<const Palette>& a, const std::shared_ptr<const Palette>& b) {
    if (!a || !b) return !a && !b;
    // Sharing one palette object is enough; otherwise the palettes are compared by value.
    return a == b || *a == *b;
}

bool sameImage(const IconImage& a, const IconImage& b) {
    return a.width() == b.width() && a.height() == b.height() && a.depth() == b.depth() &&
           a.storage() == b.storage() && a.hotspot == b.hotspot && a.nominalSize == b.nominalSize && sameEntry(a.stored(), b.stored()) &&
           samePalette(a.ownPalette(), b.ownPalette()) && a.pixels() == b.pixels();
}

}  // namespace

// Owns the zstd contexts and the output buffer, created on the first pack or unpack and reused by
// later calls on the same codec; a failed creation throws bad_alloc.
struct DeltaCodec::Contexts {
    struct FreeCompress {
        void operator()(ZSTD_CCtx* context) const { ZSTD_freeCCtx(context); }
    };
    struct FreeDecompress {
        void operator()(ZSTD_DCtx* context) const { ZSTD_freeDCtx(context); }
    };
    std::unique_ptr<ZSTD_CCtx, FreeCompress> compress{ZSTD_createCCtx()};
    std::unique_ptr<ZSTD_DCtx, FreeDecompress> decompress{ZSTD_createDCtx()};
    std::vector<std::uint8_t> scratch;
    Contexts() {
        if (!compress || !decompress) throw std::bad_alloc();
    }
};

DeltaCodec::DeltaCodec() = default;
DeltaCodec::~DeltaCodec() = default;

// An estimate: the delta and its image slots, plus each packed buffer's capacity.
std::size_t DocumentDelta::memoryBytes() const {
    std::size_t bytes = sizeof(DocumentDelta) + images.capacity() * sizeof(ImageDelta);
    for (const ImageDelta& image : images) bytes += image.packed.capacity();
    return bytes;
}

std::vector<std::uint8_t> DeltaCodec::pack(const std::uint8_t* bytes, std::size_t size, const RgbaImage* prefix) {
    if (!contexts_) contexts_ = std::make_unique<Contexts>();
    ZSTD_CCtx* cctx = contexts_->compress.get();
    // The reset drops the last call's prefix and parameters, because a referenced prefix serves
    // one frame only; the level is then set again.
    ZSTD_CCtx_reset(cctx, ZSTD_reset_session_and_parameters);
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_compressionLevel, kLevel);
    if (prefix) ZSTD_CCtx_refPrefix(cctx, bytesOf(*prefix), byteCount(*prefix));
    std::vector<std::uint8_t>& scratch = contexts_->scratch;
    // compressBound is zstd's worst case, so the frame always fits in scratch.
    scratch.resize(ZSTD_compressBound(size));
    const std::size_t written = ZSTD_compress2(cctx, scratch.data(), scratch.size(), bytes, size);
    if (ZSTD_isError(written)) throw std::runtime_error(ZSTD_getErrorName(written));
    // An exact copy, so a step holds only its own bytes.
    return std::vector<std::uint8_t>(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(written));
}

void DeltaCodec::unpack(const ImageDelta& image, const RgbaImage* prefix, std::uint8_t* out, std::size_t size) {
    if (!contexts_) contexts_ = std::make_unique<Contexts>();
    ZSTD_DCtx* dctx = contexts_->decompress.get();
    ZSTD_DCtx_reset(dctx, ZSTD_reset_session_and_parameters);
    // The prefix must be the same one given at packing, or the bytes come out wrong or the call
    // fails. A frame that does not fill exactly `size` bytes is treated as damage.
    if (prefix) ZSTD_DCtx_refPrefix(dctx, bytesOf(*prefix), byteCount(*prefix));
    const std::size_t read = ZSTD_decompressDCtx(dctx, out, size, image.packed.data(), image.packed.size());
    if (ZSTD_isError(read) || read != size) throw std::runtime_error("a step of the history is damaged");
}

ImageDelta DeltaCodec::imageDelta(const IconDocument& neighbour, const IconImage& target, std::size_t index,
                                   std::size_t targetCount) {
    ImageDelta delta;
    takeDescription(delta, target);

    // The same image at its index, or one away when an image was added or removed before it.
    const std::size_t count = neighbour.images.size();
    // With a target of 4 images against a neighbour of 3, index 2 tries neighbour images 2 and 1.
    // With equal counts only the same index is tried.
    std::vector<std::size_t> candidates;
    if (index < count) candidates.push_back(index);
    if (count != targetCount) {
        if (index > 0 && index - 1 < count) candidates.push_back(index - 1);
        if (index + 1 < count) candidates.push_back(index + 1);
    }
    for (std::size_t c : candidates) {
        if (sameImage(neighbour.images[c], target)) {
            delta.form = ImageDelta::Form::Same;
            delta.source = static_cast<int>(c);
            return delta;
        }
    }

    const RgbaImage& pixels = target.pixels();
    double bestRuns = 0;
    int bestSource = -1;
    int bestOrientation = 0;
    // Every orientation is tried against each candidate whose sides fit, stopping once one repeats
    // at least 95% of its XOR words; the first fitting comparison is kept whatever its score.
    for (int o = 0; o < 8 && bestRuns < 0.95; ++o) {
        for (std::size_t c : candidates) {
            const RgbaImage& source = neighbour.images[c].pixels();
            if (sourceSides(o, pixels.width, pixels.height) != std::pair(source.width, source.height)) continue;
            const double runs = xorRuns(pixels, source, o);
            if (bestSource < 0 || runs > bestRuns) {
                bestRuns = runs;
                bestSource = static_cast<int>(c);
                bestOrientation = o;
            }
            if (bestRuns >= 0.95) break;
        }
    }

    const auto packXor = [&] {
        std::vector<std::uint8_t> diff(byteCount(pixels));
        const std::uint8_t* a = bytesOf(pixels);
        const RgbaImage& source = neighbour.images[static_cast<std::size_t>(bestSource)].pixels();
        // turned stays empty at orientation 0, so the source's own pixels are read without a copy.
        const RgbaImage turned = bestOrientation == 0 ? RgbaImage() : oriented(source, bestOrientation);
        const std::uint8_t* b = bytesOf(bestOrientation == 0 ? source : turned);
        for (std::size_t i = 0; i < diff.size(); ++i) diff[i] = a[i] ^ b[i];
        return pack(diff.data(), diff.size(), nullptr);
    };
    const auto keepXor = [&](std::vector<std::uint8_t> packed) {
        delta.form = ImageDelta::Form::Xor;
        delta.source = bestSource;
        delta.orientation = static_cast<std::uint8_t>(bestOrientation);
        delta.packed = std::move(packed);
    };
    // At 75% repeated words the XOR is kept without trying the other forms.
    if (bestSource >= 0 && bestRuns >= 0.75) {
        keepXor(packXor());
        return delta;
    }

    // Little of it repeats the neighbour in place. Every pixel may have changed a little (a
    // blur or sharpen): the best guess from the image in place, when it packs to a sixteenth
    // or less. Else rows may have moved, or the image is new: the smallest way is kept.
    const int inPlaceIndex = candidates.empty() ? -1 : static_cast<int>(candidates.front());
    // The in-place source is the first candidate: the same index when the neighbour has it, else
    // the one before, if any.
    const RgbaImage* inPlace =
        inPlaceIndex < 0 ? nullptr : &neighbour.images[static_cast<std::size_t>(inPlaceIndex)].pixels();
    std::vector<int> means;
    // Without an in-place source of the same sides, the guess is Itself at the full byte count,
    // which fails the next test for any image with pixels.
    const Guess guess = inPlace && inPlace->width == pixels.width && inPlace->height == pixels.height
                            ? bestGuess(pixels, *inPlace, means)
                            : Guess{ImageDelta::Prediction::Itself, byteCount(pixels)};
    // The residual is packed only when the estimate is at most an eighth of the raw bytes, and
    // kept at once only when it packs to a sixteenth. A 64 x 64 image of 16384 bytes needs an
    // estimate of 2048 and a packed size of 1024 or less.
    if (guess.bytes * 8 <= byteCount(pixels)) {
        std::vector<std::uint8_t> residual(byteCount(pixels));
        const std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * 4;
        const std::uint8_t* a = bytesOf(pixels);
        for (int y = 0; y < pixels.height; ++y) {
            std::uint8_t* row = residual.data() + static_cast<std::size_t>(y) * rowBytes;
            guessRow(*inPlace, y, guess.prediction, row, means);
            const std::uint8_t* own = a + static_cast<std::size_t>(y) * rowBytes;
            // Subtraction wraps modulo 256, which apply undoes by adding the same guess back.
            for (std::size_t i = 0; i < rowBytes; ++i) row[i] = static_cast<std::uint8_t>(own[i] - row[i]);
        }
        delta.form = ImageDelta::Form::Predicted;
        delta.source = inPlaceIndex;
        delta.prediction = guess.prediction;
        delta.packed = pack(residual.data(), residual.size(), nullptr);
        if (delta.packed.size() * 16 <= residual.size()) return delta;
    }
    // Packing the pixels with the in-place image as zstd prefix lets moved rows match earlier
    // bytes; with no in-place image the pixels are packed alone.
    std::vector<std::uint8_t> prefixed = pack(bytesOf(pixels), byteCount(pixels), inPlace);
    if (delta.form != ImageDelta::Form::Predicted || prefixed.size() < delta.packed.size()) {
        delta.form = ImageDelta::Form::Prefixed;
        delta.source = inPlaceIndex;
        delta.packed = std::move(prefixed);
    }
    // Any source found by the orientation search still gets its XOR packed, which replaces the
    // kept form when it is smaller.
    if (bestSource >= 0) {
        std::vector<std::uint8_t> xorPacked = packXor();
        if (xorPacked.size() < delta.packed.size()) keepXor(std::move(xorPacked));
    }
    return delta;
}

DocumentDelta DeltaCodec::delta(const IconDocument& neighbour, const IconDocument& target) {
    DocumentDelta delta;
    delta.kind = target.kind;
    delta.images.reserve(target.images.size());
    bool same = target.kind == neighbour.kind && target.images.size() == neighbour.images.size();
    for (std::size_t i = 0; i < target.images.size(); ++i) {
        delta.images.push_back(imageDelta(neighbour, target.images[i], i, target.images.size()));
        const ImageDelta& image = delta.images.back();
        // sameAsNeighbour holds only when kind and count match and every image is Same at its own
        // index.
        same = same && image.form == ImageDelta::Form::Same && image.source == static_cast<int>(i);
    }
    delta.sameAsNeighbour = same;
    return delta;
}

DocumentDelta DeltaCodec::reversed(DocumentDelta delta, const IconDocument& neighbour, const IconDocument& target) {
    // With differing counts the reverse step is computed from scratch.
    if (neighbour.images.size() != target.images.size()) return this->delta(target, neighbour);
    DocumentDelta back;
    back.kind = neighbour.kind;
    back.sameAsNeighbour = delta.sameAsNeighbour;
    back.images.reserve(neighbour.images.size());
    for (std::size_t i = 0; i < neighbour.images.size(); ++i) {
        ImageDelta& forward = delta.images[i];
        // A Same, or an unoriented XOR against the same index, can be reused backwards, since a ^
        // b gives the same bytes whichever side is the source. Other forms are rebuilt against the
        // target.
        const bool inPlace = forward.source == static_cast<int>(i) && forward.orientation == 0 &&
                             (forward.form == ImageDelta::Form::Same || forward.form == ImageDelta::Form::Xor);
        if (!inPlace) {
            back.images.push_back(imageDelta(target, neighbour.images[i], i, neighbour.images.size()));
            continue;
        }
        ImageDelta& reverse = back.images.emplace_back();
        reverse.form = forward.form;
        reverse.source = forward.source;
        takeDescription(reverse, neighbour.images[i]);
        // The forward delta was taken by value, so its packed bytes are moved rather than copied.
        reverse.packed = std::move(forward.packed);
    }
    return back;
}

IconDocument DeltaCodec::apply(const IconDocument& neighbour, const DocumentDelta& delta) {
    IconDocument document;
    document.kind = delta.kind;
    document.images.reserve(delta.images.size());
    for (const ImageDelta& image : delta.images) {
        // A source of -1 means no neighbour image; at() throws for an index outside the
        // neighbour's list.
        const IconImage* source =
            image.source < 0 ? nullptr : &neighbour.images.at(static_cast<std::size_t>(image.source));
        if (image.form == ImageDelta::Form::Same) {
            document.images.push_back(*source);
            continue;
        }
        RgbaImage pixels(image.width, image.height);
        if (image.form == ImageDelta::Form::Xor) {
            std::vector<std::uint8_t> diff(byteCount(pixels));
            unpack(image, nullptr, diff.data(), diff.size());
            // The source is turned to the orientation recorded at packing before the XOR restores
            // the target.
            pixels = oriented(source->pixels(), image.orientation);
            std::uint8_t* out = bytesOf(pixels);
            for (std::size_t i = 0; i < diff.size(); ++i) out[i] ^= diff[i];
        } else if (image.form == ImageDelta::Form::Predicted) {
            std::vector<std::uint8_t> residual(byteCount(pixels));
            unpack(image, nullptr, residual.data(), residual.size());
            const std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * 4;
            std::vector<int> means;
            for (int y = 0; y < pixels.height; ++y) {
                std::uint8_t* row = bytesOf(pixels) + static_cast<std::size_t>(y) * rowBytes;
                // The guess is rebuilt from the same source and prediction as at packing, then the
                // residual is added back modulo 256.
                guessRow(source->pixels(), y, image.prediction, row, means);
                const std::uint8_t* left = residual.data() + static_cast<std::size_t>(y) * rowBytes;
                for (std::size_t i = 0; i < rowBytes; ++i) row[i] = static_cast<std::uint8_t>(row[i] + left[i]);
            }
        } else {
            // For the prefixed form, the source's pixels, when there is a source, serve as the
            // same zstd prefix used at packing.
            unpack(image, source ? &source->pixels() : nullptr, bytesOf(pixels), byteCount(pixels));
        }
        // Everything besides the pixels comes from the description taken at packing.
        IconImage restored(std::move(pixels), image.depth, image.storage);
        restored.hotspot = image.hotspot;
        restored.nominalSize = image.nominalSize;
        restored.setOwnPalette(image.palette);
        if (image.entry) restored.keepStored(*image.entry);
        document.images.push_back(std::move(restored));
    }
    return document;
}

}  // namespace pix
