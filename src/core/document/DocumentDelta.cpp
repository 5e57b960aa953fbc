#include "document/DocumentDelta.h"

#include <zstd.h>

#include <algorithm>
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

std::uint32_t word(const Rgba& p) {
    std::uint32_t w;
    std::memcpy(&w, &p, sizeof w);
    return w;
}

// The source's sides for a target of w x h in orientation `o`.
std::pair<int, int> sourceSides(int o, int w, int h) { return o & 4 ? std::pair(h, w) : std::pair(w, h); }

// Where target pixel (x, y) comes from in the source: target(x, y) = source(u, v).
std::size_t sourceIndex(int o, int x, int y, const RgbaImage& source) {
    int u = o & 4 ? y : x;
    int v = o & 4 ? x : y;
    if (o & 1) u = source.width - 1 - u;
    if (o & 2) v = source.height - 1 - v;
    return static_cast<std::size_t>(v) * static_cast<std::size_t>(source.width) + static_cast<std::size_t>(u);
}

// The source turned or mirrored into the target's frame.
RgbaImage oriented(const RgbaImage& source, int o) {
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
    const int every = std::max(1, target.height / 32);
    std::size_t runs = 0;
    std::size_t seen = 0;
    for (int y = 0; y < target.height; y += every) {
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

bool sameEntry(const std::optional<StoredEntry>& a, const std::optional<StoredEntry>& b) {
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
    return a == b || *a == *b;
}

bool sameImage(const IconImage& a, const IconImage& b) {
    return a.width() == b.width() && a.height() == b.height() && a.depth() == b.depth() &&
           a.storage() == b.storage() && a.hotspot == b.hotspot && a.nominalSize == b.nominalSize && sameEntry(a.stored(), b.stored()) &&
           samePalette(a.ownPalette(), b.ownPalette()) && a.pixels() == b.pixels();
}

}  // namespace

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

std::size_t DocumentDelta::memoryBytes() const {
    std::size_t bytes = sizeof(DocumentDelta) + images.capacity() * sizeof(ImageDelta);
    for (const ImageDelta& image : images) bytes += image.packed.capacity();
    return bytes;
}

std::vector<std::uint8_t> DeltaCodec::pack(const std::uint8_t* bytes, std::size_t size, const RgbaImage* prefix) {
    if (!contexts_) contexts_ = std::make_unique<Contexts>();
    ZSTD_CCtx* cctx = contexts_->compress.get();
    ZSTD_CCtx_reset(cctx, ZSTD_reset_session_and_parameters);
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_compressionLevel, kLevel);
    if (prefix) ZSTD_CCtx_refPrefix(cctx, bytesOf(*prefix), byteCount(*prefix));
    std::vector<std::uint8_t>& scratch = contexts_->scratch;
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

    std::vector<std::uint8_t> xorPacked;
    if (bestSource >= 0) {
        std::vector<std::uint8_t> diff(byteCount(pixels));
        const std::uint8_t* a = bytesOf(pixels);
        const RgbaImage& source = neighbour.images[static_cast<std::size_t>(bestSource)].pixels();
        const RgbaImage turned = bestOrientation == 0 ? RgbaImage() : oriented(source, bestOrientation);
        const std::uint8_t* b = bytesOf(bestOrientation == 0 ? source : turned);
        for (std::size_t i = 0; i < diff.size(); ++i) diff[i] = a[i] ^ b[i];
        xorPacked = pack(diff.data(), diff.size(), nullptr);
        if (bestRuns >= 0.75) {
            delta.form = ImageDelta::Form::Xor;
            delta.source = bestSource;
            delta.orientation = static_cast<std::uint8_t>(bestOrientation);
            delta.packed = std::move(xorPacked);
            return delta;
        }
    }
    // Little of it repeats the neighbour in place: rows may have moved, or it is new.
    const int prefixSource = candidates.empty() ? -1 : static_cast<int>(candidates.front());
    std::vector<std::uint8_t> prefixed =
        pack(bytesOf(pixels), byteCount(pixels),
             prefixSource < 0 ? nullptr : &neighbour.images[static_cast<std::size_t>(prefixSource)].pixels());
    if (bestSource >= 0 && xorPacked.size() <= prefixed.size()) {
        delta.form = ImageDelta::Form::Xor;
        delta.source = bestSource;
        delta.orientation = static_cast<std::uint8_t>(bestOrientation);
        delta.packed = std::move(xorPacked);
    } else {
        delta.form = ImageDelta::Form::Prefixed;
        delta.source = prefixSource;
        delta.packed = std::move(prefixed);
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
        same = same && image.form == ImageDelta::Form::Same && image.source == static_cast<int>(i);
    }
    delta.sameAsNeighbour = same;
    return delta;
}

DocumentDelta DeltaCodec::reversed(DocumentDelta delta, const IconDocument& neighbour, const IconDocument& target) {
    if (neighbour.images.size() != target.images.size()) return this->delta(target, neighbour);
    DocumentDelta back;
    back.kind = neighbour.kind;
    back.sameAsNeighbour = delta.sameAsNeighbour;
    back.images.reserve(neighbour.images.size());
    for (std::size_t i = 0; i < neighbour.images.size(); ++i) {
        ImageDelta& forward = delta.images[i];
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
        reverse.packed = std::move(forward.packed);
    }
    return back;
}

IconDocument DeltaCodec::apply(const IconDocument& neighbour, const DocumentDelta& delta) {
    IconDocument document;
    document.kind = delta.kind;
    document.images.reserve(delta.images.size());
    for (const ImageDelta& image : delta.images) {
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
            pixels = oriented(source->pixels(), image.orientation);
            std::uint8_t* out = bytesOf(pixels);
            for (std::size_t i = 0; i < diff.size(); ++i) out[i] ^= diff[i];
        } else {
            unpack(image, source ? &source->pixels() : nullptr, bytesOf(pixels), byteCount(pixels));
        }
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
