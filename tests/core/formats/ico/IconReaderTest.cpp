/*
 * Drives decodeIconFile and decodeIcon with icons from writeIconFile, cursorBytes and
 * multiImageIcon, or with icons laid out byte by byte with ByteBuilder in the ICO directory and
 * bitmap header layout. The cases cover round trips at depths 1, 4, 8 and 24, and 16- and 32-bit
 * entries with alpha, masks or bit fields. They also cover which of the directory and the bitmap
 * header sets sizes and table lengths, the choice among several entries, PNG entries handed to a
 * PictureDecoder, cursor hot spots and damaged input. See-through pixels come back as kNoColor,
 * and decoded rows run top first although bitmaps store the bottom row first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "support/ByteBuilder.h"
#include "support/IconFiles.h"
#include "formats/ico/IconPalette.h"
#include "formats/ico/IconReader.h"
#include "formats/ico/IconWriter.h"

namespace pix {
namespace {

using test::ByteBuilder;
using test::multiImageIcon;

// The transparent colour handed to writeIconFile; pixels of this colour are expected back as
// kNoColor.
constexpr Color T = rgb(197, 197, 197);

// Besides decoding, checks the reader's contract: a result comes with an empty error, and a
// failure comes with a message.
std::optional<Image> decode(const Bytes& bytes, const PictureDecoder* png = nullptr) {
    std::string error;
    auto image = decodeIconFile(bytes, png, error);
    EXPECT_EQ(image.has_value(), error.empty()) << error;
    return image;
}

// Seeded, so repeatable: a draw divisible by 5 gives T, and any other pixel gets a random 24-bit
// colour from a second draw.
Image randomImage(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    Image image(w, h);
    for (Color& c : image.pixels) c = random() % 5 == 0 ? T : static_cast<Color>(random() & 0xFFFFFF);
    return image;
}

TEST(IconReader, RoundTripKeepsPixelsAtTrueColourAndTableColoursBelow) {
    for (auto [w, h] : {std::pair{5, 7}, std::pair{33, 20}, std::pair{64, 64}}) {
        const Image source = randomImage(w, h, static_cast<unsigned>(w * 100 + h));
        for (int depth : {1, 4, 8, 24}) {
            const auto decoded = decode(writeIconFile(source, depth, T));
            ASSERT_TRUE(decoded);
            ASSERT_EQ(decoded->width, w);
            ASSERT_EQ(decoded->height, h);
            for (std::size_t i = 0; i < source.pixels.size(); ++i) {
                const Color s = source.pixels[i];
                // T becomes kNoColor, 24 bits keep the colour exactly, and lower depths give the
                // entry nearestPaletteIndex picks, so writer and reader must quantise alike.
                const Color expected = s == T ? kNoColor
                                       : depth == 24 ? s
                                                     : iconPalette(depth)[nearestPaletteIndex(iconPalette(depth), s)];
                ASSERT_EQ(decoded->pixels[i], expected) << w << "x" << h << " at " << depth << " pixel " << i;
            }
        }
    }
}

// A 2 x 2 entry of 32 bits: colours with the given alphas, mask bits for the left column
// unless the mask is left out (the byte count then covers the colours only).
Bytes thirtyTwoBitIcon(std::initializer_list<int> alphas, bool withMask = true) {
    ByteBuilder b;
    // Directory: reserved 0, type 1, one 2 x 2 entry, planes 1, 32 bits, then the byte count and
    // offset 22. The count is the 40-byte header, 16 colour bytes and, with a mask, two mask rows
    // padded to 4 bytes each.
    b.u16(0).u16(1).u16(1).u8({2, 2, 0, 0}).u16(1).u16(32).u32(40 + 16 + (withMask ? 8 : 0)).u32(22);
    // Header height 4 is twice the 2 rows, since it counts colour and mask together; there is no
    // compression and the image holds 24 bytes.
    b.u32(40).u32(2).u32(4).u16(1).u16(32).u32(0).u32(24).u32(0).u32(0).u32(0).u32(0);
    const Color colors[] = {kRed, kGreen, kBlue, kWhite};  // bottom-left, bottom-right, top-left, top-right
    auto alpha = alphas.begin();
    // Each pixel is stored as blue, green, red, then the next alpha in the order of colors.
    for (Color c : colors) b.u8({blueOf(c), greenOf(c), redOf(c), *alpha++});
    // Each 4-byte mask row sets only its top bit, which is the left pixel of that row.
    if (withMask) b.u8({0x80, 0, 0, 0, 0x80, 0, 0, 0});
    return b.bytes();
}

TEST(IconReader, ThirtyTwoBitsUseTheMaskOnlyWhenEveryAlphaIsZero) {
    const auto masked = decode(thirtyTwoBitIcon({0, 0, 0, 0}));
    ASSERT_TRUE(masked);
    // With every alpha at zero the mask decides, so both left pixels (red at bottom, blue at top)
    // go; output runs top row first.
    EXPECT_EQ(masked->pixels, (std::vector<Color>{kNoColor, kWhite, kNoColor, kGreen}));

    // Alphas 255, 127, 128 and 0 go to red, green, blue and white: 128 and 255 stay, 127 and 0
    // vanish. The mask is ignored here, since the top-left blue survives its mask bit.
    const auto alpha = decode(thirtyTwoBitIcon({255, 127, 128, 0}));
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->pixels, (std::vector<Color>{kBlue, kNoColor, kRed, kNoColor}));
}

TEST(IconReader, ThirtyTwoBitsWithoutAnAndMaskAreRead) {
    // The entry ends right after the 16 colour bytes, yet gives the same alpha result as with a
    // mask.
    const auto alpha = decode(thirtyTwoBitIcon({255, 127, 128, 0}, false));
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->pixels, (std::vector<Color>{kBlue, kNoColor, kRed, kNoColor}));
    // No alpha and no mask: nothing is see-through.
    const auto opaque = decode(thirtyTwoBitIcon({0, 0, 0, 0}, false));
    ASSERT_TRUE(opaque);
    EXPECT_EQ(opaque->pixels, (std::vector<Color>{kBlue, kWhite, kRed, kGreen}));
}

// A one-entry icon whose directory says dirWidth x dirHeight around the entry's bytes.
Bytes iconAround(const Bytes& entry, int dirWidth, int dirHeight) {
    ByteBuilder b;
    // The directory gives planes 1 and bit count 0, so the depth can only come from the entry's
    // own header.
    b.u16(0).u16(1).u16(1).u8({dirWidth, dirHeight, 0, 0}).u16(1).u16(0);
    b.u32(static_cast<std::uint32_t>(entry.size())).u32(22).append(entry);
    return b.bytes();
}

// A 2 x 1 entry: a header of `headerSize` bytes (bit-field masks inside it when it has
// room), masks after a 40-byte one, the colour row and an AND mask for the right pixel.
Bytes packedEntry(std::uint32_t headerSize, int depth, std::uint32_t compression,
                  const std::vector<std::uint32_t>& masks, const Bytes& row) {
    ByteBuilder b;
    // Height 2 is twice the single row, counting colour and mask.
    b.u32(headerSize).u32(2).u32(2).u16(1).u16(static_cast<std::uint32_t>(depth)).u32(compression);
    b.u32(0).u32(0).u32(0).u32(0).u32(0);
    for (std::uint32_t mask : masks) b.u32(mask);
    // Pads the header out to headerSize. With 40, the 12 mask bytes stay after it and 52 bytes are
    // already written, so nothing is added; with 108, the 16 mask bytes lie inside it and 52 zero
    // bytes fill the rest.
    b.repeat(0, headerSize - std::min<std::size_t>(headerSize, b.bytes().size()));
    // Mask byte 0x40 marks the second pixel, so each case expects kNoColor on the right.
    b.append(row).u8({0x40, 0, 0, 0});
    return b.bytes();
}

TEST(IconReader, SixteenBitAndBitFieldEntriesAreRead) {
    // Compression codes as in BMP.
    constexpr std::uint32_t kRgb = 0;
    constexpr std::uint32_t kBitFields = 3;
    struct Case {
        const char* name;
        Bytes entry;
        Color left;
    };
    const Case cases[] = {
        // 0x0210: green and blue at 16 of 31.
        {"16 bits 5-5-5", packedEntry(40, 16, kRgb, {}, {0x10, 0x02, 0, 0}), rgb(0, 131, 131)},
        // 0xFC00: red at 31, green at 32 of 63.
        {"16 bits 5-6-5 fields", packedEntry(40, 16, kBitFields, {0xF800, 0x07E0, 0x001F}, {0x00, 0xFC, 0, 0}),
         rgb(255, 129, 0)},
        // Red in the low byte: a reader that ignores the masks swaps red and blue.
        {"32 bits fields after the header",
         packedEntry(40, 32, kBitFields, {0x0000FF, 0x00FF00, 0xFF0000}, {10, 20, 30, 0, 0, 0, 0, 0}),
         rgb(10, 20, 30)},
        {"32 bits fields inside a larger header",
         packedEntry(108, 32, kBitFields, {0x0000FF, 0x00FF00, 0xFF0000, 0xFF000000},
                     {10, 20, 30, 255, 1, 2, 3, 0}),
         rgb(10, 20, 30)},
    };
    for (const Case& c : cases) {
        // Each entry sits behind a one-entry directory that says 2 x 1.
        const auto image = decode(iconAround(c.entry, 2, 1));
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->pixels, (std::vector<Color>{c.left, kNoColor})) << c.name;
    }
}

TEST(IconReader, TheBitmapHeaderDecidesTheSizeWhenTheDirectoryDisagrees) {
    const Image square = randomImage(64, 64, 3);
    const Image small = randomImage(16, 16, 4);
    struct Case {
        const char* name;
        Bytes bytes;
        Image source;
    };
    std::string error;
    // Turns a 64 x 64 8-bit icon into a cursor with hot spot (5, 6), then cuts its directory
    // height at byte 7 to 32.
    Bytes halfHeightCursor = *cursorBytes(writeIconFile(square, 8, T), {5, 6}, error);
    halfHeightCursor[7] = 32;
    Bytes sixteenSaysThirtyTwo = writeIconFile(small, 4, T);
    // Bytes 6 and 7 are the directory width and height, so this 16 x 16 icon claims 32 x 32.
    sixteenSaysThirtyTwo[6] = sixteenSaysThirtyTwo[7] = 32;
    Bytes sixteenSays256 = writeIconFile(small, 24, T);
    // In the directory 0 stands for 256.
    sixteenSays256[6] = sixteenSays256[7] = 0;
    const Case cases[] = {
        {"cursor with a half-height directory", halfHeightCursor, square},
        {"directory larger than the image", sixteenSaysThirtyTwo, small},
        {"directory of 256", sixteenSays256, small},
    };
    for (const Case& c : cases) {
        const auto image = decode(c.bytes);
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->width, c.source.width) << c.name;
        EXPECT_EQ(image->height, c.source.height) << c.name;
        // The reference is encoded at the depth in byte 36, the bitmap header's bit count, which
        // serves for icon and cursor alike.
        EXPECT_EQ(*image, *decode(writeIconFile(c.source, readU16(c.bytes, 36), T))) << c.name;
    }
}

TEST(IconReader, EntriesOver64PixelsComeAtTheirOwnSize) {
    // Scaling would squeeze the proportions; over 64 pixels it is the import's work.
    for (auto [w, h] : {std::pair{76, 24}, std::pair{100, 100}}) {
        const auto image = decode(writeIconFile(Image(w, h, kGreen), 4, T));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, w);
        EXPECT_EQ(image->height, h);
    }
}

TEST(IconReader, CursorsBringTheirHotspotInTheirPixels) {
    std::string error;
    const Bytes icon = writeIconFile(Image(16, 16, kRed), 4, T);
    // The hot spot (7, 9) set by cursorBytes comes back on the picture; a plain icon has none.
    auto picture = decodeIcon(*cursorBytes(icon, {7, 9}, error), nullptr, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->hotspot, (CursorHotspot{7, 9}));
    EXPECT_FALSE(decodeIcon(icon, nullptr, error)->hotspot);

    // A hot spot beyond the picture, as damaged files carry, lands on its last pixel.
    picture = decodeIcon(*cursorBytes(icon, {40, 16}, error), nullptr, error);
    // 40 and 16 both reach past the last column or row of the 16 x 16 picture, so each is held at
    // 15.
    EXPECT_EQ(picture->hotspot, (CursorHotspot{15, 15}));
}

TEST(IconReader, CursorWithTheHotspotInTheDirectoryDecodesLikeItsIcon) {
    const Image source = randomImage(16, 16, 7);
    for (int depth : {1, 4, 8, 24}) {
        const Bytes icon = writeIconFile(source, depth, T);
        std::string error;
        // A hot spot of (15, 31) in the directory must leave every decoded pixel unchanged at each
        // depth.
        const auto cursor = cursorBytes(icon, {15, 31}, error);
        ASSERT_TRUE(cursor) << error;
        EXPECT_EQ(decode(*cursor), decode(icon)) << depth;
    }
}

TEST(IconReader, PaletteSizeComesFromTheHeaderNotTheDirectory) {
    // 8-bit entry with a two-colour table (biClrUsed 2) and 0 in bColorCount.
    ByteBuilder b;
    // One 4 x 1 entry: a 40-byte header, a two-entry table (8 bytes), one 4-byte row of indices
    // and one 4-byte mask row; header height 2 counts colour and mask.
    b.u16(0).u16(1).u16(1).u8({4, 1, 0, 0}).u16(0).u16(0).u32(40 + 8 + 4 + 4).u32(22);
    b.u32(40).u32(4).u32(2).u16(1).u16(8).u32(0).u32(8).u32(0).u32(0).u32(2).u32(0);
    b.u8({0, 0, 255, 0, 255, 0, 0, 0});  // red, blue
    b.u8({1, 0, 1, 7});                    // index 7 lies past the table: black
    b.u8({0x40, 0, 0, 0});
    const auto image = decode(b.bytes());
    ASSERT_TRUE(image);
    // Index 1 is blue, index 0 (red) is masked by the 0x40 bit, and index 7, outside the table,
    // reads as black.
    EXPECT_EQ(image->pixels, (std::vector<Color>{kBlue, kNoColor, kBlue, kBlack}));
}

// Columns from side / 2 onward take right; the rest keep left.
Image halves(int side, Color left, Color right) {
    Image image(side, side, left);
    for (int y = 0; y < side; ++y)
        for (int x = side / 2; x < side; ++x) image.set(x, y, right);
    return image;
}

TEST(IconReader, ChoosesTheEntryOfTheDocumentSize) {
    struct Case {
        const char* name;
        std::vector<Bytes> icons;
        Image expected;
    };
    // The first entry's size wins. Among the 16 x 16 entries the 8-bit blue one beats the 4- and
    // 1-bit ones, a 256 x 256 first entry is kept over smaller ones, and a tall 8 x 80 first entry
    // wins over a square 20 x 20.
    const Case cases[] = {
        {"same size, deepest wins",
         {writeIconFile(Image(16, 16, kRed), 4, T), writeIconFile(Image(32, 32, kGreen), 8, T),
          writeIconFile(Image(16, 16, kBlue), 8, T), writeIconFile(Image(16, 16, kWhite), 1, T)},
         Image(16, 16, kBlue)},
        {"a first entry of 256 opens at its own size",
         {writeIconFile(Image(256, 256, kWhite), 1, T), writeIconFile(Image(48, 48, kWhite), 4, T),
          writeIconFile(halves(40, kGreen, kBlue), 24, T)},
         Image(256, 256, kWhite)},
        {"the first entry's size, whatever its proportions",
         {writeIconFile(Image(8, 80, kRed), 4, T), writeIconFile(Image(20, 20, kGreen), 4, T)},
         Image(8, 80, kRed)},
    };
    for (const Case& c : cases) {
        const auto image = decode(multiImageIcon(c.icons));
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(*image, c.expected) << c.name;
    }
}

// Records the bytes it was handed and returns result; when result is empty it reports "broken
// PNG".
class FakePngDecoder : public PictureDecoder {
public:
    std::optional<Image> decode(const Bytes& bytes, std::string& error) const override {
        received = bytes;
        if (!result) error = "broken PNG";
        return result;
    }
    std::optional<Image> result;
    mutable Bytes received;
};

Bytes pngEntryIcon(int side) {
    ByteBuilder png;
    // The PNG signature, followed by the length and type of an IHDR chunk.
    png.u8({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
    // IHDR width and height, each side as big-endian 32 bits, then bit depth 8 and colour type 6.
    png.u8({0, 0, side >> 8, side & 0xFF, 0, 0, side >> 8, side & 0xFF, 8, 6, 0, 0, 0});
    ByteBuilder b;
    // The directory keeps only the low byte of side, so 256 writes 0 and 300 writes 44.
    b.u16(0).u16(1).u16(1).u8({side & 0xFF, side & 0xFF, 0, 0}).u16(1).u16(32);
    b.u32(static_cast<std::uint32_t>(png.bytes().size())).u32(22).append(png.bytes());
    return b.bytes();
}

TEST(IconReader, PngEntriesGoThroughThePictureDecoder) {
    FakePngDecoder png;
    png.result = Image(2, 2, kRed);
    png.result->set(1, 0, kNoColor);
    const Bytes icon = pngEntryIcon(2);
    EXPECT_EQ(decode(icon, &png), png.result);
    // The decoder gets the entry's bytes, from offset 22 to the end of the file.
    EXPECT_EQ(png.received, Bytes(icon.begin() + 22, icon.end()));

    std::string error;
    png.result.reset();
    EXPECT_FALSE(decodeIconFile(icon, &png, error));
    // The decoder's message comes back behind the "Invalid icon: " prefix.
    EXPECT_EQ(error, "Invalid icon: broken PNG");
    // A PNG entry fails without a decoder, and also fails with one when its IHDR says 300, beyond
    // 256.
    EXPECT_FALSE(decodeIconFile(icon, nullptr, error));
    EXPECT_FALSE(decodeIconFile(pngEntryIcon(300), &png, error));
}

TEST(IconReader, DamagedFilesFailWithAnError) {
    const Bytes good = writeIconFile(Image(8, 8, kRed), 4, T);
    // Copies the good 8 x 8 4-bit file and applies one change to the copy.
    const auto damaged = [&](const std::function<void(Bytes&)>& change) {
        Bytes bytes = good;
        change(bytes);
        return bytes;
    };
    // Writes v little-endian at byte offset at.
    const auto put32 = [](Bytes& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Byte offsets in the good file: 0 reserved, 2 type, 4 and 5 the entry count, 14 the byte
    // count and 18 the image offset. Then come the bitmap header fields: 22 header size, 26 width,
    // 30 height, 36 bit count, 38 compression and 54 colour count. Setting byte 5 to 3 claims over
    // 768 entries.
    const Case cases[] = {
        {"empty", {}},
        {"five bytes", Bytes(good.begin(), good.begin() + 5)},
        {"directory only", Bytes(good.begin(), good.begin() + 22)},
        {"half the image", Bytes(good.begin(), good.begin() + good.size() / 2)},
        {"last byte missing", Bytes(good.begin(), good.end() - 1)},
        {"no entries", damaged([](Bytes& b) { b[4] = 0; })},
        {"type 3", damaged([](Bytes& b) { b[2] = 3; })},
        {"reserved not 0", damaged([](Bytes& b) { b[0] = 1; })},
        {"more entries than the file holds", damaged([](Bytes& b) { b[5] = 0x03; })},
        {"offset past the end", damaged([&](Bytes& b) { put32(b, 18, 1u << 30); })},
        {"offset in the last byte", damaged([&](Bytes& b) { put32(b, 18, static_cast<std::uint32_t>(b.size() - 1)); })},
        {"size huge", damaged([&](Bytes& b) { put32(b, 14, 0xFFFFFFFF); })},
        {"size zero", damaged([&](Bytes& b) { put32(b, 14, 0); })},
        {"header size zero", damaged([&](Bytes& b) { put32(b, 22, 0); })},
        {"header size huge", damaged([&](Bytes& b) { put32(b, 22, 0xFFFFFFF0); })},
        {"width over 256", damaged([&](Bytes& b) { put32(b, 26, 300); })},
        {"width zero", damaged([&](Bytes& b) { put32(b, 26, 0); })},
        {"height odd", damaged([&](Bytes& b) { put32(b, 30, 17); })},
        {"height negative", damaged([&](Bytes& b) { put32(b, 30, static_cast<std::uint32_t>(-16)); })},
        {"2 bits", damaged([](Bytes& b) { b[36] = 2; })},
        {"bit fields on 4 bits", damaged([&](Bytes& b) { put32(b, 38, 3); })},
        {"0 bits", damaged([](Bytes& b) { b[36] = 0; })},
        {"compressed", damaged([&](Bytes& b) { put32(b, 38, 1); })},
        {"huge colour count", damaged([&](Bytes& b) { put32(b, 54, 100000); })},
        {"colour count over 2^bits", damaged([&](Bytes& b) { put32(b, 54, 17); })},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(decodeIconFile(c.bytes, nullptr, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(IconReader, ADamagedEntryIsPassedOverForAGoodOne) {
    Bytes icon = multiImageIcon({writeIconFile(Image(16, 16, kRed), 8, T), writeIconFile(Image(16, 16, kGreen), 4, T)});
    // The directory entry starts at byte 6 and its offset field sits 12 bytes in; setting the top
    // byte makes the offset at least 0x7F000000.
    icon[6 + 12 + 3] = 0x7F;  // first entry's offset far past the end
    EXPECT_EQ(decode(icon), Image(16, 16, kGreen));
}

}  // namespace
}  // namespace pix
