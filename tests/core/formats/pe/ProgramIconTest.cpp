/*
 * Tests for reading a program file's icon. `programIcon` takes a byte source and a wanted size of
 * 32, and returns one image or sets an error text; `ProgramIcons::read` lists the file's icon
 * groups. The test programs are built by fixture helpers that place icon group and icon image
 * resources into a PE file. The cases cover several rules: the first group wins, the nearest size
 * is scaled with ties going to the larger, PNG entries go to the given decoder and 32-bit entries
 * use their alpha. Damaged files either fail with a message or fall back to another usable image.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/ByteBuilder.h"
#include "formats/pe/ProgramIcon.h"
#include "support/FakePorts.h"
#include "support/ImageQueries.h"
#include "support/PeFixture.h"

namespace pix::testing {
namespace {

// Art drawn in this colour is handed to `iconImage` as its transparent colour, so such pixels come
// back as `kNoColor`, as the checks at (0, 0) show.
constexpr Color T = rgb(197, 197, 197);

// side x side of `color`, transparent at (0, 0).
Image art(int side, Color color) {
    Image image(side, side, color);
    image.set(0, 0, T);
    return image;
}

// Always asks for a 32-pixel icon. A null `png` means no PNG decoder is offered.
std::optional<Image> iconOf(const Bytes& file, std::string& error, const PictureDecoder* png = nullptr) {
    const SpanByteSource source(file);
    return programIcon(source, 32, png, error);
}

std::optional<Image> iconOf(const Bytes& file) {
    std::string error;
    auto icon = iconOf(file, error);
    // Holds the reader to its contract: an icon comes with an empty error, and no icon comes with
    // a non-empty one.
    EXPECT_EQ(icon.has_value(), error.empty()) << error;
    return icon;
}

// A 32-bit image: opaque red on the left half, fully transparent on the right.
PeIconImage alphaImage(std::uint16_t id) {
    constexpr int kSide = 32;
    test::ByteBuilder b;
    // A 40-byte bitmap info header: width 32, height 64 because the colour rows and the mask rows
    // are counted together, 1 plane, 32 bits per pixel, and six zero fields.
    b.u32(40).u32(kSide).u32(2 * kSide).u16(1).u16(32).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
    // Pixels are stored as blue, green, red, alpha, so (0, 0, 255) is red, and columns 0 to 15 get
    // alpha 255.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) b.u8({0, 0, 255, x < kSide / 2 ? 255 : 0});
    // One bit per pixel gives 32 rows of 4 bytes each.
    b.repeat(0, 4 * kSide);  // the mask says opaque everywhere: the alpha decides
    return PeIconImage{id, b.bytes(), kSide, kSide, 32};
}

// The start of a PNG of side x side: its signature and header chunk, as a reader sees them.
PeIconImage pngImage(std::uint16_t id, int side) {
    test::ByteBuilder b;
    // The 8-byte PNG signature, then the big-endian chunk length 13 and the chunk type `IHDR`.
    b.u8({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
    // Width and height as big-endian 32-bit values, which holds for sides below 65536. Then bit
    // depth 8, colour type 6 (RGBA), and zero compression, filter and interlace.
    b.u8({0, 0, side >> 8, side & 0xFF, 0, 0, side >> 8, side & 0xFF, 8, 6, 0, 0, 0});
    b.repeat(0, 16);
    return PeIconImage{id, b.bytes(), side, side, 32};
}

TEST(ProgramIcon, TakesThe32By32ImageOfTheFirstGroupWithItsMask) {
    // Runs the same layout as PE32 and as PE32+.
    for (const bool pe32Plus : {false, true}) {
        // The first group holds 16 and 32 images, the second a green 32. All 1023 non-transparent
        // pixels being red proves that the first group and its 32 image are taken.
        const PeFile program = programWithIcons({{iconImage(1, art(16, kBlue), 8, T), iconImage(2, art(32, kRed), 24, T)},
                                                 {iconImage(3, art(32, kGreen), 24, T)}},
                                                pe32Plus);
        const auto icon = iconOf(program.bytes);
        ASSERT_TRUE(icon) << pe32Plus;
        EXPECT_EQ(icon->width, 32);
        EXPECT_EQ(icon->at(0, 0), kNoColor);
        EXPECT_EQ(countColor(*icon, kRed), 32 * 32 - 1) << pe32Plus;
    }
}

// Distance from 32 picks the image. For 16 and 48 both are 16 away and the larger, green, wins.
// For 16 and 64 the 16 is nearer (16 against 32), so the result is blue even though it is listed
// second.
TEST(ProgramIcon, WithoutA32By32ImageTheNearestSizeIsScaledTo32) {
    const struct {
        const char* name;
        std::vector<PeIconImage> images;
        Color expected;
    } cases[] = {
        {"only 48", {iconImage(1, art(48, kGreen), 24, T)}, kGreen},
        {"16 and 48: the larger of two equally near", {iconImage(1, art(16, kBlue), 24, T), iconImage(2, art(48, kGreen), 24, T)}, kGreen},
        {"16 and 64", {iconImage(1, art(64, kGreen), 24, T), iconImage(2, art(16, kBlue), 24, T)}, kBlue},
    };
    for (const auto& c : cases) {
        const auto icon = iconOf(programWithIcons({c.images}).bytes);
        ASSERT_TRUE(icon) << c.name;
        EXPECT_EQ(icon->width, 32) << c.name;
        EXPECT_EQ(icon->height, 32) << c.name;
        EXPECT_EQ(icon->at(0, 0), kNoColor) << c.name;
        // The far corner is checked because (0, 0) is always transparent in `art`.
        EXPECT_EQ(icon->at(31, 31), c.expected) << c.name;
    }
}

TEST(ProgramIcon, DecodesPngAnd32BitImages) {
    FakeDecoder png;
    png.result = Image(32, 32, kYellow);
    png.result->set(5, 5, kNoColor);
    std::string error;
    // The 16 blue bitmap and a PNG that says 32 are offered, and the PNG is chosen. Its pixels are
    // the decoder's result, keeping the decoder's transparent pixel at (5, 5).
    const auto fromPng = iconOf(programWithIcons({{iconImage(1, art(16, kBlue), 8, T), pngImage(2, 32)}}).bytes, error, &png);
    ASSERT_TRUE(fromPng) << error;
    EXPECT_EQ(fromPng->at(5, 5), kNoColor);
    EXPECT_EQ(countColor(*fromPng, kYellow), 32 * 32 - 1);

    const auto fromAlpha = iconOf(programWithIcons({{alphaImage(7)}}).bytes);
    ASSERT_TRUE(fromAlpha);
    // The red part spans columns 0 to 15 over all 32 rows. The 512 transparent pixels show that
    // alpha 0 overrides a mask that says opaque.
    EXPECT_EQ(boundsOf(*fromAlpha, kRed), (PixelBox{0, 0, 15, 31}));
    EXPECT_EQ(countColor(*fromAlpha, kNoColor), 16 * 32);
}

TEST(ProgramIcon, ListsGroupsInStoredOrderWithTheirNamesAndImages) {
    const PeIconImage red = iconImage(5, art(32, kRed), 24, T);
    const PeIconImage blue = iconImage(6, art(16, kBlue), 4, T);
    // Each resource is given as type, id, name and data. The named group is stored first and is
    // listed first.
    const PeFile program = buildPeFile({{kIconGroupResource, 0, "MAINICON", groupDirectory({red, blue})},
                                        {kIconGroupResource, 9, {}, groupDirectory({blue})},
                                        {kIconResource, 5, {}, red.data},
                                        {kIconResource, 6, {}, blue.data}});
    const SpanByteSource source(program.bytes);
    std::string error;
    const auto icons = ProgramIcons::read(source, error);
    ASSERT_TRUE(icons) << error;
    ASSERT_EQ(icons->groupCount(), 2u);
    const auto first = icons->group(0, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(first->name, "MAINICON");
    ASSERT_EQ(first->entries.size(), 2u);
    EXPECT_EQ(first->entries[1].width, 16);
    EXPECT_EQ(first->entries[1].bitCount, 4);
    EXPECT_EQ(first->entries[1].iconId, 6);
    // The entry's fields come from the group directory, and `bytesInRes` equals the size of the
    // image data written.
    EXPECT_EQ(first->entries[1].bytesInRes, blue.data.size());
    // A group without a name is shown as `#` followed by its id.
    EXPECT_EQ(icons->group(1, error)->name, "#9");
    // `programIcon` takes the first group's 32 red image, as in the first test.
    EXPECT_EQ(countColor(*iconOf(program.bytes), kRed), 32 * 32 - 1);
}

TEST(ProgramIcon, DamagedFilesGiveNoIconOrTheNextUsableImageWithoutHanging) {
    const std::vector<PeIconImage> images = {iconImage(1, art(16, kBlue), 8, T), iconImage(2, art(32, kRed), 24, T)};
    const PeFile valid = programWithIcons({images});
    // Data entries: the group's first, then the images in order.
    const std::size_t groupData = valid.dataEntryOffsets[0];
    const std::size_t image32Data = valid.dataEntryOffsets[2];
    // These offsets assume the PE header at 0x40 and a PE32 optional header. The 4-byte signature
    // plus the 20-byte file header reach the optional header. The resource directory is the third
    // 8-byte data directory after its first 96 bytes.
    const std::size_t optionalHeader = 0x40 + 24;
    const std::size_t resourceDirectory = optionalHeader + 96 + 16;
    const struct {
        const char* name;
        std::function<void(Bytes&)> damage;
        std::optional<Color> expected;  // the colour the icon shows, or no icon
    } cases[] = {
        {"resource directory past the end", [&](Bytes& b) { putU32(b, resourceDirectory, 0x7FFFF000); }, std::nullopt},
        {"section data past the end", [&](Bytes& b) { putU32(b, valid.sectionHeaderOffset + 20, 0xFFFFFE00); }, std::nullopt},
        {"file cut inside the section", [&](Bytes& b) { b.resize(valid.resourceOffset + 40); }, std::nullopt},
        {"type directory points to the root",
         [&](Bytes& b) { putU32(b, valid.typeEntryOffsets[0] + 4, 0x80000000); }, std::nullopt},
        {"group's language directory points to itself",
         [&](Bytes& b) {
             // Follows the resource tree by hand. The type entry's offset, minus its subdirectory
             // bit, gives the name directory. Skipping the 16-byte directory header reaches its
             // first entry, whose offset leads to the language directory. The first entry of that
             // language directory is then pointed at the directory itself.
             const std::uint32_t nameDirectory = readU32(b, valid.typeEntryOffsets[0] + 4) & 0x7FFFFFFF;
             const std::size_t nameEntry = valid.resourceOffset + nameDirectory + 16;
             const std::uint32_t languages = readU32(b, nameEntry + 4);
             putU32(b, valid.resourceOffset + (languages & 0x7FFFFFFF) + 16 + 4, languages);
         },
         std::nullopt},
        {"group data past the end", [&](Bytes& b) { putU32(b, groupData, 0x10000000); }, std::nullopt},
        {"group claims 65535 images", [&](Bytes& b) { b[valid.resourceOffset + readU32(b, groupData) - valid.resourceRva + 4] = 0xFF;
                                                       b[valid.resourceOffset + readU32(b, groupData) - valid.resourceRva + 5] = 0xFF; },
         kRed},
        {"32 x 32 image data past the end", [&](Bytes& b) { putU32(b, image32Data, 0x7FFFFFF0); }, kBlue},
        {"32 x 32 image of 4 GB", [&](Bytes& b) { putU32(b, image32Data + 4, 0xFFFFFFFF); }, kBlue},
        {"32 x 32 image where the section is only loaded, not stored",
         [&](Bytes& b) {
             // The virtual size grows to 16 MB while the raw size stays. The image RVA then points
             // just past the stored bytes, inside the section when loaded but outside the file.
             putU32(b, valid.sectionHeaderOffset + 8, 0x01000000);
             putU32(b, image32Data, valid.resourceRva + readU32(b, valid.sectionHeaderOffset + 16));
         },
         kBlue},
        {"32 x 32 image header garbled", [&](Bytes& b) { putU32(b, valid.resourceOffset + readU32(b, image32Data) - valid.resourceRva, 7); }, kBlue},
        {"header pointer past the end", [&](Bytes& b) { putU32(b, 0x3C, 0xFFFFFFF0); }, std::nullopt},
        {"65535 sections", [&](Bytes& b) { b[0x40 + 6] = 0xFF; b[0x40 + 7] = 0xFF; }, std::nullopt},
    };
    for (const auto& c : cases) {
        Bytes bytes = valid.bytes;
        c.damage(bytes);
        std::string error;
        const auto icon = iconOf(bytes, error);
        // Each case either yields an icon or fails with a message; it never does both.
        ASSERT_EQ(icon.has_value(), c.expected.has_value()) << c.name << ": " << error;
        if (icon) {
            EXPECT_EQ(icon->width, 32) << c.name;
            // The centre pixel tells the red 32 image from the blue 16 image scaled up.
            EXPECT_EQ(icon->at(16, 16), *c.expected) << c.name;
        } else {
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }
}

// Bytes that are no PE file fail differently from a PE file whose resources lack icon groups. The
// fourth case holds only a resource of type 24.
TEST(ProgramIcon, FilesThatAreNotProgramsOrHaveNoIconSaySo) {
    const struct {
        const char* name;
        Bytes bytes;
        const char* error;
    } cases[] = {
        {"empty", {}, "Not a program file"},
        {"DOS header only", Bytes{'M', 'Z', 0, 0}, "Not a program file"},
        {"text", Bytes(200, 'a'), "Not a program file"},
        {"no icon resources", buildPeFile({{24, 1, {}, Bytes(40, 1)}}).bytes, "The file has no icon"},
        {"no resources at all", buildPeFile({}).bytes, "The file has no icon"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(iconOf(c.bytes, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

}  // namespace
}  // namespace pix::testing
