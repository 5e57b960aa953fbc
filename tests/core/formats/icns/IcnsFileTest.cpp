/*
 * Tests the .icns reader and writer together with the run-length packer they use. Helpers build
 * pixel planes either raw or packed with packIcnsRuns, and IcnsBuilder assembles chunk streams by
 * hand so the reader can be given layouts other writers produce, including damaged or hostile
 * ones. The read helper passes a FakePngCodec to readIcnsDocument unless the test gives its own
 * decoder; CountingPngCodec is used to show that bad files are refused before any PNG reaches the
 * decoder. Round trips check that images read from a file are written back as the same bytes
 * without being encoded again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "formats/icns/IcnsBuilder.h"
#include "formats/icns/IcnsFile.h"
#include "formats/icns/IcnsRunLength.h"
#include "formats/icns/Jpeg2000Sample.h"
#include "support/FakePngCodec.h"

namespace pix {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::FakePngCodec;
using testing::IcnsBuilder;

// Seeded, so every call with the same seed gives the same image; the alpha table makes fully
// transparent, opaque and partial pixels all occur.
RgbaImage randomPixels(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    RgbaImage image(w, h);
    const std::uint8_t alphas[] = {0, 255, 255, 40, 200};
    // Runs of equal pixels as well as noise, so run-length entries pack both ways.
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = i % 7 < 3 && i > 0 ? image.pixels[i - 1]
                                             : Rgba{static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                                                    static_cast<std::uint8_t>(random()), alphas[random() % std::size(alphas)]};
    return image;
}

// Counts what reaches the PNG decoder: hostile headers must be refused before it.
class CountingPngCodec : public FakePngCodec {
public:
    // Mutable because decodeWithAlpha is const; counts every call before it is handed on to the
    // fake decoder.
    mutable int decodes = 0;
    std::optional<RgbaImage> decodeWithAlpha(const Bytes& bytes, std::string& error) const override {
        ++decodes;
        return FakePngCodec::decodeWithAlpha(bytes, error);
    }
};

// Wraps the bytes in a shared buffer as readIcnsDocument takes them, using a static FakePngCodec
// whenever the test passes no decoder.
std::optional<IcnsFileRead> read(const Bytes& bytes, std::string& error, const PictureDecoder* png = nullptr) {
    static const FakePngCodec fake;
    return readIcnsDocument(std::make_shared<const Bytes>(bytes), png ? png : &fake, error);
}

// Reads a big-endian 32-bit field, the byte order .icns headers and lengths use; `at` must leave
// four bytes in range.
std::uint32_t field(const Bytes& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
}

// The four-character chunk code starting at `at`.
std::string codeAt(const Bytes& bytes, std::size_t at) { return std::string(bytes.begin() + at, bytes.begin() + at + 4); }

Bytes packed(const Bytes& plane) {
    Bytes out;
    packIcnsRuns(plane, out);
    return out;
}

// Lays out whole planes one after another in the order given: 0 red, 1 green, 2 blue and any other
// value alpha.
Bytes planesOf(const RgbaImage& image, std::initializer_list<int> channels) {
    Bytes out;
    for (int c : channels)
        for (const Rgba& p : image.pixels) out.push_back(c == 0 ? p.r : c == 1 ? p.g : c == 2 ? p.b : p.a);
    return out;
}

// Packs each channel separately and concatenates the results, so a run never spans two planes.
Bytes packedPlanesOf(const RgbaImage& image, std::initializer_list<int> channels) {
    Bytes out;
    for (int c : channels) {
        const Bytes plane = planesOf(image, {c});
        packIcnsRuns(plane, out);
    }
    return out;
}

// Sets every alpha to 255, for entries such as an unpacked il32 with no mask, which come back
// opaque.
RgbaImage opaque(RgbaImage image) {
    for (Rgba& p : image.pixels) p.a = 255;
    return image;
}

TEST(IcnsFile, WritesEverySizeItHoldsBehindATableOfContentsAndReadsThemBack) {
    IconDocument document;
    unsigned seed = 1;
    // 20 is not a size the format holds, and a third 32 is one more than its entries can take;
    // both are left out along with the 16 x 12 image.
    for (int side : {16, 32, 32, 20, 48, 64, 128, 256, 32, 512, 1024}) {
        // Only the 48 asks for bitmap storage; the rest ask for PNG.
        const IconStorage storage = side == 48 ? IconStorage::Bitmap : IconStorage::Png;
        document.images.emplace_back(randomPixels(side, side, seed++), 32, storage);
    }
    document.images.emplace_back(randomPixels(16, 12, seed++), 32, IconStorage::Png);
    const FakePngCodec png;
    std::string error;
    const auto written = writeIcnsDocument(document, &png, error);
    ASSERT_TRUE(written) << error;
    // Of the three 32s, the third (index 8) is the one left out.
    EXPECT_EQ(written->leftOut, (std::vector<ImageSize>{{20, 20}, {32, 32}, {16, 12}}));

    const Bytes& bytes = written->bytes;
    EXPECT_EQ(codeAt(bytes, 0), "icns");
    EXPECT_EQ(field(bytes, 4), bytes.size());
    ASSERT_EQ(codeAt(bytes, 8), "TOC ");
    // One code per stored chunk: the bitmap sizes bring a mask chunk each, and the second 32 goes
    // in as ic11, a PNG entry.
    const std::vector<std::string> codes = {"is32", "s8mk", "il32", "l8mk", "ic11", "ih32", "h8mk",
                                            "ic12", "it32", "t8mk", "ic08", "ic09", "ic10"};
    // The table of contents chunk is its 8-byte header plus 8 bytes (code and length) for each
    // listed chunk.
    ASSERT_EQ(field(bytes, 12), 8 + 8 * codes.size());
    // The table lists every chunk after it, in order, with its length.
    std::size_t at = 8 + field(bytes, 12);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(codeAt(bytes, 16 + 8 * i), codes[i]);
        EXPECT_EQ(codeAt(bytes, at), codes[i]);
        EXPECT_EQ(field(bytes, 20 + 8 * i), field(bytes, at + 4));
        at += field(bytes, at + 4);
    }
    // The chunks must fill the file exactly, with nothing after the last.
    EXPECT_EQ(at, bytes.size());

    const auto back = read(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->passedOver, 0u);
    std::vector<const IconImage*> kept;
    // The indices of the images that were written, in the order they come back.
    for (std::size_t i : {0, 1, 2, 4, 5, 6, 7, 9, 10}) kept.push_back(&document.images[i]);
    ASSERT_EQ(back->document.images.size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back->document.images[i].pixels(), kept[i]->pixels());
        // Sizes up to 128 come back as run-length bitmaps even when PNG storage was asked for,
        // except the 64 and the second 32 (i == 2), which are held as PNG entries.
        const bool runLength = kept[i]->width() <= 128 && kept[i]->width() != 64 && i != 2;
        EXPECT_EQ(back->document.images[i].storage(), runLength ? IconStorage::Bitmap : IconStorage::Png);
    }

    // Read images go back out as the bytes they came in: the same file again, no encoding.
    const FakePngCodec counting;
    const auto again = writeIcnsDocument(back->document, &counting, error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(counting.encodes, 0);
    EXPECT_EQ(again->bytes, bytes);
}

TEST(IcnsFile, WritesNothingWithoutAnImageOfASizeItHolds) {
    IconDocument document;
    document.images.emplace_back(randomPixels(24, 24, 3), 32, IconStorage::Png);
    const FakePngCodec png;
    std::string error;
    // 24 x 24 is no size the format holds, so nothing remains to write and the call fails.
    EXPECT_FALSE(writeIcnsDocument(document, &png, error));
    EXPECT_NE(error.find("sizes an .icns holds"), std::string::npos) << error;
}

TEST(IcnsFile, ReadsOlderEntriesAndStepsOverChunksItDoesNotShow) {
    // Each picture gets its own seed, so no two share pixels and a mix-up between entries shows.
    const RgbaImage small = randomPixels(16, 16, 10);
    const RgbaImage medium = opaque(randomPixels(32, 32, 11));
    const RgbaImage large = randomPixels(128, 128, 12);
    const RgbaImage argb = randomPixels(16, 16, 13);
    Bytes mono(256);
    // ICN# holds a 32 x 32 one-bit picture in its first 128 bytes and its mask in the next 128;
    // the multipliers only give varied bit patterns.
    for (std::size_t i = 0; i < 128; ++i) {
        mono[i] = static_cast<std::uint8_t>(i * 37);       // 1 is black
        mono[128 + i] = static_cast<std::uint8_t>(i * 11);  // 1 is opaque
    }
    // it32 data starts with four zero bytes ahead of its packed planes.
    Bytes it32 = {0, 0, 0, 0};
    const Bytes largePlanes = packedPlanesOf(large, {0, 1, 2});
    it32.insert(it32.end(), largePlanes.begin(), largePlanes.end());
    // ic04 data is the ARGB tag followed by packed planes with alpha first.
    Bytes ic04 = {'A', 'R', 'G', 'B'};
    const Bytes argbPlanes = packedPlanesOf(argb, {3, 0, 1, 2});
    ic04.insert(ic04.end(), argbPlanes.begin(), argbPlanes.end());

    // The table lists only is32, and with a length that does not match, yet every chunk is still
    // read; icnV, name and info are stepped over without counting as passed over.
    const Bytes file = IcnsBuilder()
                           .chunk("TOC ", {'i', 's', '3', '2', 0, 0, 0, 9})
                           .chunk("s8mk", planesOf(small, {3}))  // masks may come before their picture
                           .chunk("is32", packedPlanesOf(small, {0, 1, 2}))
                           .chunk("icnV", {0x42, 0x48, 0, 0})
                           .chunk("il32", planesOf(medium, {0, 1, 2}))  // unpacked, no mask
                           .chunk("name", {'i', 'c', 'o', 'n'})
                           .chunk("it32", it32)
                           .chunk("t8mk", planesOf(large, {3}))
                           .chunk("ICN#", mono)
                           .chunk("icl8", Bytes(1024, 7))  // an indexed picture beside ICN#: not read
                           .chunk("ic04", ic04)
                           .chunk("info", Bytes(40, 1))
                           .bytes();
    std::string error;
    // No PNG decoder is needed: every entry read here is a bitmap.
    const auto read = pix::readIcnsDocument(std::make_shared<const Bytes>(file), nullptr, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->passedOver, 0u) << read->firstProblem;
    const auto& images = read->document.images;
    // Five images: the three RGB entries with their masks, the ICN# picture and ic04, in file
    // order.
    ASSERT_EQ(images.size(), 5u);
    EXPECT_EQ(images[0].pixels(), small);
    EXPECT_EQ(images[0].depth(), 32);
    EXPECT_EQ(images[1].pixels(), medium);
    // il32 has no mask chunk here, so it reads as 24 bits deep.
    EXPECT_EQ(images[1].depth(), 24);
    EXPECT_EQ(images[2].pixels(), large);
    EXPECT_EQ(images[4].pixels(), argb);
    for (const IconImage& image : images) EXPECT_EQ(image.storage(), IconStorage::Bitmap);

    const IconImage& icon = images[3];
    ASSERT_EQ(icon.width(), 32);
    EXPECT_EQ(icon.depth(), 1);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Each row of a 32-pixel one-bit plane is 4 bytes, with the leftmost pixel in the
            // highest bit.
            const std::size_t at = y * 4 + x / 8;
            const int bit = 7 - x % 8;
            const bool black = (mono[at] >> bit & 1) != 0;
            const bool shown = (mono[128 + at] >> bit & 1) != 0;
            // A clear mask bit gives a fully transparent pixel whatever the picture bit says.
            const Rgba expected = !shown ? Rgba{} : black ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
            ASSERT_EQ(icon.pixels().at(x, y), expected) << x << "," << y;
        }
}

TEST(IcnsFile, ReadsJpeg2000EntriesThroughOpenJpeg) {
    std::string error;
    // The same picture under a name whose size it does not have is passed over.
    const Bytes file = IcnsBuilder().chunk("icp4", testing::kJpeg2000Sample16).chunk("ic11", testing::kJpeg2000Sample16).bytes();
    const auto read = pix::readIcnsDocument(std::make_shared<const Bytes>(file), nullptr, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->document.images.size(), 1u);
    // One of the two entries is refused for its size and counted, and the other is kept.
    EXPECT_EQ(read->passedOver, 1u);
    EXPECT_NE(read->firstProblem.find("not the size"), std::string::npos) << read->firstProblem;
    const IconImage& image = read->document.images[0];
    // The picture is held as an encoded entry, which storage() reports as Png.
    EXPECT_EQ(image.storage(), IconStorage::Png);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(image.pixels().at(x, y), (Rgba{static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16),
                                                     128, static_cast<std::uint8_t>(x < 8 ? 255 : 0)}))
                << x << "," << y;
}

TEST(IcnsFile, HostileFilesAreHeldToTheirBoundsBeforeAnyPixelIsDecoded) {
    const FakePngCodec png;
    std::string ignored;
    const Bytes smallPng = *png.encodePng(randomPixels(16, 16, 5), ignored);
    Bytes hugePng = smallPng;
    hugePng.resize(24);
    // Bytes 16 and 20 get high byte 0x7F, which the original comment reads as about 2 G pixels a
    // side.
    for (std::size_t at : {16, 20}) hugePng[at] = 0x7F;  // 2 G pixels a side

    IcnsBuilder tooMany;
    // 300 empty chunks, each only its 8-byte header.
    for (int i = 0; i < 300; ++i) tooMany.header("icp4", 8);
    IcnsBuilder tooLarge;
    // Nine ic10 entries of 1024 x 1024 claim 9 x 1048576 = 9437184 pixels, the count the refusal
    // reports.
    for (int i = 0; i < 9; ++i) tooLarge.chunk("ic10", smallPng);
    // Runs that go on past the 3 x 256 bytes of the planes stop at their end.
    Bytes longRuns;
    // Each 0xFF byte is a run of 0xFF - 125 = 130 copies, so seven give 910 bytes against the 768
    // that three 16 x 16 planes need.
    for (int i = 0; i < 7; ++i) longRuns.insert(longRuns.end(), {0xFF, 0x40});
    // After a run of 130, 0x7F starts 128 literal bytes but only two follow.
    Bytes truncatedRuns = {0xFF, 0x40, 0x7F, 1, 2};
    Bytes shortFile = IcnsBuilder().chunk("icp4", smallPng).chunk("ic07", smallPng).bytes();
    // The header's length ends after icp4.
    Bytes shortLength;
    // The length covers the 8-byte file header and the icp4 chunk only, so ic07 lies outside it.
    IcnsBuilder::appendField(shortLength, 8 + 8 + smallPng.size());
    std::copy(shortLength.begin(), shortLength.end(), shortFile.begin() + 4);

    struct Case {
        const char* name;
        Bytes file;
        // With images 0 the whole file must be refused and the decoder never called.
        std::size_t images;  // 0: the whole file is refused
        // Entries counted as passed over; firstProblem must contain `message`.
        std::size_t passedOver;
        const char* message;
    };
    const Case cases[] = {
        {"not an icns", {'G', 'I', 'F', '8', '9', 'a', 0, 0}, 0, 0, "not an .icns"},
        {"empty", {}, 0, 0, "not an .icns"},
        {"a chunk runs past the file", IcnsBuilder().chunk("icp4", smallPng).header("ic07", 1000000).bytes(), 1, 1,
         "runs past the end"},
        {"a chunk shorter than its header", IcnsBuilder().chunk("icp4", smallPng).header("ic07", 4).bytes(), 1, 1,
         "runs past the end"},
        {"only a broken chunk", IcnsBuilder().header("ic08", 0xFFFFFFFF).bytes(), 0, 0, "runs past the end"},
        {"too many images", tooMany.bytes(), 0, 0, "300 images"},
        {"too many pixels", tooLarge.bytes(), 0, 0, "9437184 pixels"},
        {"a PNG larger than its entry", IcnsBuilder().chunk("ic07", hugePng).chunk("icp4", smallPng).bytes(), 1, 1,
         "not the size"},
        {"runs past the planes", IcnsBuilder().chunk("is32", longRuns).bytes(), 1, 0, ""},
        {"planes cut short", IcnsBuilder().chunk("is32", truncatedRuns).chunk("icp4", smallPng).bytes(), 1, 1,
         "ends before its pixels"},
        {"1-bit planes cut short", IcnsBuilder().chunk("ics#", Bytes(40, 0xFF)).bytes(), 0, 0, "ends before"},
        {"chunks past the header's length", shortFile, 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CountingPngCodec counting;
        std::string error;
        const auto result = read(c.file, error, &counting);
        // A refused file must not have let any entry reach the PNG decoder.
        if (c.images == 0) {
            EXPECT_FALSE(result);
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
            EXPECT_EQ(counting.decodes, 0);
            continue;
        }
        ASSERT_TRUE(result) << error;
        EXPECT_EQ(result->document.images.size(), c.images);
        EXPECT_EQ(result->passedOver, c.passedOver);
        EXPECT_NE(result->firstProblem.find(c.message), std::string::npos) << result->firstProblem;
        // At most the one intact PNG entry is decoded, never a refused one.
        EXPECT_LE(counting.decodes, 1);
    }
}

TEST(IcnsRunLength, UnpacksAsOtherWritersPackAndPacksWhatItUnpacks) {
    // Two literals, a literal, runs of 3, 4 and 5.
    const Bytes sample = {0x02, 0x01, 0x02, 0x02, 0x80, 0x03, 0x81, 0x04, 0x82, 0x05};
    // A byte n below 0x80 copies the next n + 1 bytes; a byte b from 0x80 up repeats the next byte
    // b - 125 times: 3 + 3 + 4 + 5 = 15 bytes.
    EXPECT_EQ(unpackIcnsRuns(sample, 15), (Bytes{1, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5}));
    // Asking for 16 bytes fails because the data gives only 15.
    EXPECT_FALSE(unpackIcnsRuns(sample, 16));

    std::mt19937 random(7);
    // 130 and 131 sit at the longest run one byte can hold, and {1, 2} has no run at all.
    std::vector<Bytes> planes = {Bytes(1, 9), Bytes(130, 4), Bytes(131, 4), Bytes(1000, 0), {1, 2}, {1, 1, 2, 2, 2}};
    Bytes noise(700);
    for (auto& b : noise) b = static_cast<std::uint8_t>(random() % 3);
    planes.push_back(noise);
    for (const Bytes& plane : planes) {
        const Bytes packedPlane = packed(plane);
        EXPECT_EQ(unpackIcnsRuns(packedPlane, plane.size()), plane) << plane.size();
    }
    // 1000 equal bytes need 8 runs of at most 130, at 2 bytes each, so 16 bytes at most.
    EXPECT_LE(packed(Bytes(1000, 0)).size(), 16u);
}

}  // namespace
}  // namespace pix
