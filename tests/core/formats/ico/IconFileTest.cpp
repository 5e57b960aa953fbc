/*
 * Tests writing and reading .ico and .cur documents through writeIconDocument and readIconDocument
 * with a FakePngCodec. documentOf builds documents from random pixels at chosen sizes, depths and
 * storages, and expectedPixel works out what each pixel should read back as at that depth. Tests
 * cover mixed-depth round trips, the directory fields, keeping the stored bytes of unedited
 * images, lenient reading of unusual entries, passing over damaged entries and the bounds on
 * hostile directories.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "support/ByteBuilder.h"
#include "io/Bytes.h"
#include "formats/ico/IconPalette.h"
#include "formats/ico/IconReader.h"
#include "formats/ico/IconWriter.h"
#include "support/FakePngCodec.h"

namespace pix {
namespace {

using test::ByteBuilder;
using testing::FakePngCodec;

RgbaImage randomPixels(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    RgbaImage image(w, h);
    // Zero and 255 are listed twice so transparent and opaque pixels are common; 40 and 200 fall
    // on either side of the 128 cutoff expectedPixel uses.
    const std::uint8_t alphas[] = {0, 0, 255, 255, 255, 40, 200};
    for (Rgba& p : image.pixels)
        p = {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
             static_cast<std::uint8_t>(random()), alphas[random() % std::size(alphas)]};
    return image;
}

// What a file of the image at its depth gives back.
Rgba expectedPixel(Rgba p, int depth, IconStorage storage) {
    // PNG storage keeps every pixel exactly.
    if (storage == IconStorage::Png) return p;
    // At 32 bits a pixel is kept with its alpha, except that alpha 0 reads back as all zero.
    if (depth == 32) return p.a == 0 ? Rgba{} : p;
    // Below 32 bits there is only the mask, so alpha under 128 reads back transparent and anything
    // else opaque.
    if (p.a < 128) return {};
    if (depth == 24) return {p.r, p.g, p.b, 255};
    // Indexed depths give the nearest colour in that depth's palette, made opaque.
    const auto& palette = iconPalette(depth);
    const Color c = palette[nearestPaletteIndex(palette, rgb(p.r, p.g, p.b))];
    return {static_cast<std::uint8_t>(redOf(c)), static_cast<std::uint8_t>(greenOf(c)),
            static_cast<std::uint8_t>(blueOf(c)), 255};
}

struct Made {
    int side;
    int depth;
    IconStorage storage;
};

IconDocument documentOf(IconKind kind, const std::vector<Made>& images) {
    IconDocument document;
    document.kind = kind;
    unsigned seed = 1;
    for (const Made& m : images) {
        IconImage image(randomPixels(m.side, m.side, seed++), m.depth, m.storage);
        // The hotspot is the middle of the bottom row, so it differs for every size.
        image.hotspot = {m.side / 2, m.side - 1};
        document.images.push_back(std::move(image));
    }
    return document;
}

std::shared_ptr<const Bytes> shared(Bytes bytes) { return std::make_shared<const Bytes>(std::move(bytes)); }

std::optional<IconFileRead> read(const Bytes& bytes, std::string* errorOut = nullptr) {
    static const FakePngCodec png;
    std::string error;
    auto result = readIconDocument(shared(bytes), &png, error);
    // A result must come with an empty error and a failure with a message.
    EXPECT_EQ(result.has_value(), error.empty()) << error;
    if (errorOut) *errorOut = error;
    return result;
}

Bytes write(const IconDocument& document) {
    static const FakePngCodec png;
    std::string error;
    auto bytes = writeIconDocument(document, &png, error);
    EXPECT_TRUE(bytes) << error;
    // On failure the expectation above fails and an empty file is returned.
    return bytes.value_or(Bytes{});
}

// As real icons mix them: indexed small sizes beside true colour and a 256 PNG.
const std::vector<Made> kMixed = {{16, 4, IconStorage::Bitmap},  {32, 4, IconStorage::Bitmap},
                                  {16, 8, IconStorage::Bitmap},  {32, 8, IconStorage::Bitmap},
                                  {48, 1, IconStorage::Bitmap},  {24, 24, IconStorage::Bitmap},
                                  {48, 32, IconStorage::Bitmap}, {20, 32, IconStorage::Bitmap},
                                  {64, 32, IconStorage::Png},    {256, 32, IconStorage::Png}};

TEST(IconFile, EveryDepthAndStorageMixedInOneFileRoundTrips) {
    for (IconKind kind : {IconKind::Icon, IconKind::Cursor}) {
        const IconDocument source = documentOf(kind, kMixed);
        const Bytes bytes = write(source);
        const auto got = read(bytes);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->passedOver, 0u);
        EXPECT_EQ(got->document.kind, kind);
        ASSERT_EQ(got->document.images.size(), kMixed.size());
        for (std::size_t i = 0; i < kMixed.size(); ++i) {
            const IconImage& in = source.images[i];
            const IconImage& out = got->document.images[i];
            SCOPED_TRACE(std::to_string(in.width()) + " at " + std::to_string(in.depth()));
            EXPECT_EQ(out.width(), in.width());
            EXPECT_EQ(out.height(), in.height());
            EXPECT_EQ(out.depth(), in.depth());
            EXPECT_EQ(out.storage(), in.storage());
            // Icons carry no hotspot, so they read back with the default one.
            EXPECT_EQ(out.hotspot, kind == IconKind::Cursor ? in.hotspot : CursorHotspot{});
            for (std::size_t p = 0; p < in.pixels().pixels.size(); ++p)
                ASSERT_EQ(out.pixels().pixels[p], expectedPixel(in.pixels().pixels[p], in.depth(), in.storage()))
                    << "pixel " << p;
        }
        // Untouched images go back as they came.
        EXPECT_EQ(write(got->document), bytes);
    }
}

TEST(IconFile, DirectoryHoldsWhatTheSystemLoaderReads) {
    const Bytes icon = write(documentOf(IconKind::Icon, {{256, 32, IconStorage::Png}, {16, 4, IconStorage::Bitmap},
                                                         {48, 32, IconStorage::Bitmap}}));
    // The 6-byte header and three 16-byte directory entries must be present.
    ASSERT_GE(icon.size(), 6u + 3 * 16);
    EXPECT_EQ(readU16(icon, 2), 1u);
    // width, height, colours, planes, bit count
    const std::vector<std::vector<std::uint32_t>> fields = {{0, 0, 0, 1, 32}, {16, 16, 16, 1, 4}, {48, 48, 0, 1, 32}};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t at = 6 + 16 * i;
        EXPECT_EQ((std::vector<std::uint32_t>{icon[at], icon[at + 1], icon[at + 2], readU16(icon, at + 4),
                                              readU16(icon, at + 6)}),
                  fields[i])
            << "entry " << i;
    }
    // The 48-pixel bitmap: BGRA rows and an AND mask after them, set where alpha is 0.
    const std::size_t data = readU32(icon, 6 + 32 + 12);
    // 40-byte header, 48 x 48 x 4 colour bytes and a mask row of 48 bits padded to 8 bytes for
    // each of 48 rows: 9640.
    EXPECT_EQ(readU32(icon, 6 + 32 + 8), 40u + 48 * 48 * 4 + 48 * 8);
    // Byte 14 of the bitmap header is its bit count.
    EXPECT_EQ(readU16(icon, data + 14), 32u);
    const IconDocument again = read(icon)->document;
    const RgbaImage& pixels = again.images[2].pixels();
    const std::size_t maskRow0 = data + 40 + 48 * 48 * 4 + 47 * 8;  // the top row is stored last
    for (int x = 0; x < 48; ++x)
        EXPECT_EQ((icon[maskRow0 + x / 8] >> (7 - x % 8)) & 1, pixels.at(x, 0).a == 0 ? 1 : 0) << x;

    const Bytes cursor = write(documentOf(IconKind::Cursor, {{32, 8, IconStorage::Bitmap}, {256, 32, IconStorage::Png}}));
    EXPECT_EQ(readU16(cursor, 2), 2u);
    // For a cursor the planes and bit count hold the hotspot: (16, 31) for the 32 side and, in the
    // next entry at byte 22, (128, 255) for the 256.
    EXPECT_EQ(readU16(cursor, 6 + 4), 16u);
    EXPECT_EQ(readU16(cursor, 6 + 6), 31u);
    EXPECT_EQ(readU16(cursor, 22 + 4), 128u);
    EXPECT_EQ(readU16(cursor, 22 + 6), 255u);
}

TEST(IconFile, AnEditedImageIsWrittenAfreshAndTheOthersKeepTheirBytes) {
    const Bytes bytes = write(documentOf(IconKind::Icon, kMixed));
    auto document = read(bytes)->document;
    IconImage& edited = document.images[2];
    RgbaImage pixels = edited.pixels();
    pixels.at(0, 0) = {255, 0, 0, 255};
    edited.setPixels(pixels);
    // After setPixels the image no longer holds stored bytes, so it is encoded again on writing.
    EXPECT_FALSE(edited.stored());
    const Bytes again = write(document);
    const auto reread = read(again);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->document.images[2].pixels().at(0, 0), (Rgba{255, 0, 0, 255}));
    const auto first = read(bytes);
    // The unedited images, bitmaps and the 256 PNG alike, keep exactly their stored bytes.
    for (std::size_t i : {0u, 1u, 3u, 9u}) {
        const auto a = first->document.images[i].stored()->bytes();
        const auto b = reread->document.images[i].stored()->bytes();
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << i;
    }
}

// A 2 x 2 bitmap entry of `depth` bits with `colorBytes` of colour rows and, optionally, its mask.
Bytes oneEntryFile(int directoryWidth, int depth, const Bytes& colorRows, bool withMask) {
    ByteBuilder data;
    // The header height is 4, twice the 2 rows, as icon bitmaps count the mask rows too.
    data.u32(40).u32(2).u32(4).u16(1).u16(depth).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
    data.append(colorRows);
    // Each mask row is one bit per pixel padded to 4 bytes, bottom row first.
    if (withMask) data.u8({0x40, 0, 0, 0, 0x80, 0, 0, 0});  // bottom row: right pixel; top row: left pixel
    ByteBuilder b;
    b.u16(0).u16(1).u16(1).u8({directoryWidth, directoryWidth, 0, 0}).u16(1).u16(depth);
    // The data starts at 22, right after the one directory entry.
    b.u32(static_cast<std::uint32_t>(data.bytes().size())).u32(22).append(data.bytes());
    return b.bytes();
}

TEST(IconFile, ReadsAsLenientlyAsTheSystemLoader) {
    // 16 bits (5-5-5): white and red on the bottom row, green and blue on top; the directory says 64.
    const Bytes sixteen = oneEntryFile(64, 16, {0xFF, 0x7F, 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00}, true);
    auto got = read(sixteen);
    ASSERT_TRUE(got);
    const IconImage& image = got->document.images[0];
    EXPECT_EQ(image.width(), 2);
    // The 2 x 2 size comes from the bitmap header, not the 64 the directory claims, and 16 bits
    // read as depth 24.
    EXPECT_EQ(image.depth(), 24);
    EXPECT_EQ(image.pixels().at(0, 0).a, 0);
    EXPECT_EQ(image.pixels().at(1, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(image.pixels().at(0, 1), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(image.pixels().at(1, 1).a, 0);
    // Kept as it came, 16-bit header and all; the directory now gives the real size.
    const Bytes back = write(got->document);
    // Everything after the directory is written back unchanged.
    EXPECT_EQ(Bytes(back.begin() + 22, back.end()), Bytes(sixteen.begin() + 22, sixteen.end()));
    EXPECT_EQ(back[6], 2);
    EXPECT_EQ(readU16(back, 6 + 6), 16u);

    // 32 bits with no AND mask: the alpha decides.
    const Bytes noMask = oneEntryFile(2, 32, {1, 2, 3, 255, 0, 0, 0, 0, 9, 8, 7, 128, 0, 0, 0, 0}, false);
    got = read(noMask);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->document.images[0].pixels().at(0, 1), (Rgba{3, 2, 1, 255}));
    // With no mask, alpha 128 survives as it is.
    EXPECT_EQ(got->document.images[0].pixels().at(0, 0), (Rgba{7, 8, 9, 128}));
    EXPECT_EQ(got->document.images[0].pixels().at(1, 0).a, 0);
}

TEST(IconFile, DamagedEntriesArePassedOverAndNoneReadableIsAnError) {
    Bytes bytes = write(documentOf(IconKind::Icon, {{16, 8, IconStorage::Bitmap}, {32, 32, IconStorage::Bitmap}}));
    // The second entry's data offset is at byte 12 of the entry that starts at 22.
    const std::size_t secondData = readU32(bytes, 22 + 12);
    bytes[secondData + 14] = 7;  // an unknown bit count
    auto got = read(bytes);
    ASSERT_TRUE(got);
    // The damaged entry is dropped and counted while the first still reads.
    EXPECT_EQ(got->document.images.size(), 1u);
    EXPECT_EQ(got->passedOver, 1u);
    EXPECT_NE(got->firstProblem.find("depth 7"), std::string::npos);

    // With the first header's size broken too, no entry is readable and the whole read fails.
    bytes[readU32(bytes, 6 + 12)] = 3;  // the first header's size
    std::string error;
    EXPECT_FALSE(read(bytes, &error));
    EXPECT_FALSE(error.empty());
}

// Every reader takes the file's images up to the bounds and counts the rest (the window,
// --convert and --info by the same rule): no more than 256 entries or 8 M pixels are decoded.
TEST(IconFile, HostileDirectoriesAreReadUpToTheBoundsAndTheRestCounted) {
    // One 256 x 256 one-bit entry that every directory entry points at.
    ByteBuilder data;
    // A 1-bit 256 x 256 header (height 512 for picture and mask) with a black and a white palette
    // entry.
    data.u32(40).u32(256).u32(512).u16(1).u16(1).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0xFFFFFF);
    // 512 rows of 32 bytes, 256 bits each, for picture and mask.
    data.repeat(0x55, 2 * 256 * 32);
    const auto hostile = [&](std::uint32_t count, int side) {
        ByteBuilder b;
        b.u16(0).u16(1).u16(count);
        // Every entry points at the single copy of the data after the directory.
        const std::uint32_t offset = 6 + 16 * count;
        for (std::uint32_t i = 0; i < count; ++i)
            b.u8({side % 256, side % 256, 0, 0}).u16(1).u16(1).u32(static_cast<std::uint32_t>(data.bytes().size())).u32(offset);
        return b.append(data.bytes()).bytes();
    };
    // 128 images of 256 x 256 are the 8 M pixels.
    for (const auto& [bytes, leftOut] : {std::pair{hostile(65535, 0), 65535u - 128}, std::pair{hostile(257, 0), 257u - 128},
                                         std::pair{hostile(200, 16), 200u - 128}}) {
        const auto got = read(bytes);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->document.images.size(), 128u);
        EXPECT_EQ(got->leftOut, leftOut);
        std::string error;
        const auto listed = readIconDirectory(bytes, error);
        ASSERT_TRUE(listed) << error;
        EXPECT_EQ(listed->entries.size(), 128u);
        EXPECT_EQ(listed->leftOut, leftOut);
    }
    // 65407 is 65535 - 128.
    EXPECT_EQ(leftOutEntriesLine(65407), "65407 more images are left out: at most 256 images of 8388608 pixels in all are read");
    // Within the bounds, the same overlapping data reads, sharing one copy of the file.
    const auto within = read(hostile(100, 0));
    ASSERT_TRUE(within);
    EXPECT_EQ(within->document.images.size(), 100u);
}

TEST(IconFile, WritingRefusesWhatAFileCannotHold) {
    std::string error;
    // A document with no images gives nothing to write.
    EXPECT_FALSE(writeIconDocument(IconDocument{}, nullptr, error));
    IconDocument big;
    big.images.emplace_back(RgbaImage(257, 16));
    // A 257 side is past what a directory entry can hold.
    EXPECT_FALSE(writeIconDocument(big, nullptr, error));
    IconDocument png;
    png.images.emplace_back(RgbaImage(16, 16), 32, IconStorage::Png);
    // PNG storage with no codec cannot be written, and the error names PNG.
    EXPECT_FALSE(writeIconDocument(png, nullptr, error));
    EXPECT_NE(error.find("PNG"), std::string::npos);
}

}  // namespace
}  // namespace pix
