/*
 * Tests --convert, which writes one input as an .ico, .cur, .bmp, .png or .icns chosen by OUT's
 * extension, and its batch form, which converts many inputs into --out-dir in one --format. The
 * fixture writes a 16 x 16 icon with one red pixel on transparency as in.ico. Its run helper puts
 * --convert first, clears the error stream and passes a fake picture decoder, a fake PNG codec and
 * fake drawings as the ports. Tests check exit statuses, single error lines, exact bytes and
 * directory fields of written files, and images read back through readBack, and they check that
 * refused or failing runs leave any output as it was. One further test checks DecodeBudget, which
 * keeps large decodes from running together.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

#include "support/TempFolder.h"
#include "editor/EditorState.h"
#include "formats/bmp/BmpWriter.h"
#include "cli/ConvertCommand.h"
#include "io/DecodeBudget.h"
#include "formats/ico/IconReader.h"
#include "formats/ico/IconWriter.h"
#include "cli/InfoCommand.h"
#include "formats/icns/IcnsFile.h"
#include "support/FakeDrawings.h"
#include "support/IconFiles.h"
#include "support/FakePngCodec.h"
#include "support/PeFixture.h"
#include "support/FileWorkflowFixture.h"

namespace pix {
namespace {

using testing::FakeDecoder;

using testing::FakeDrawings;

// Reads an .ico or .cur into a document through one shared fake PNG codec, so PNG-stored images
// come back too. A failed read is recorded as a test failure and gives an empty document.
IconDocument readBack(const std::string& path) {
    static const testing::FakePngCodec png;
    std::string error;
    auto read = readIconDocument(std::make_shared<const Bytes>(testing::fileContent(path)), &png, error);
    EXPECT_TRUE(read) << error;
    return read ? read->document : IconDocument{};
}

class ConvertCommandTest : public ::testing::Test {
protected:
    ConvertCommandTest() {
        // Every pixel but 3,4 is the transparent colour, so outputs can show that transparency
        // survives.
        icon.set(3, 4, rgb(255, 0, 0));
        testing::writeContent(input, writeIconFile(icon, 24, kStartTransparentColor));
    }

    int run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "--convert");
        errors.str("");
        return runConvertCommand(arguments, ConvertPorts{decoder, &png, &drawings}, errors);
    }

    // Exactly one line, starting with the program's name.
    void expectOneErrorLine() {
        const std::string text = errors.str();
        EXPECT_EQ(text.rfind("pixalon: ", 0), 0u) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }

    testing::TempFolder folder;
    Image icon{16, 16, kStartTransparentColor};
    std::string input = folder.file("in.ico");
    FakeDecoder decoder;
    testing::FakePngCodec png;
    FakeDrawings drawings;
    std::ostringstream errors;
};

TEST_F(ConvertCommandTest, WritesTheFormatTheExtensionNames) {
    // Sizes follow the .ico layout: a 6-byte header and 16-byte directory entry (22), a 40-byte
    // bitmap header, the pixels, then a 1-bit mask of 16 rows of 4 bytes (64). At 24 bits the
    // pixels take 16 x 16 x 3 = 768; at 4 bits a 64-byte palette and 128 pixel bytes give 318; at
    // 1 bit an 8-byte palette and 64 pixel bytes. A .bmp has a 54-byte header before its 768 pixel
    // bytes.
    const struct {
        const char* out;
        std::vector<std::string> options;
        std::size_t size;
        int type;  // 1 icon, 2 cursor, 0 bitmap
        int bitCount;
    } cases[] = {
        // An icon keeps its 24 bits unless --depth says otherwise.
        {"a.ico", {}, 22u + 40 + 768 + 64, 1, 24},
        {"b.ico", {"--depth", "4"}, 318, 1, 4},
        {"c.ICO", {"--depth", "24"}, 22u + 40 + 768 + 64, 1, 24},
        {"d.cur", {"--hotspot", "3,5", "--depth", "1"}, 22u + 40 + 8 + 64 + 64, 2, 1},
        {"e.cur", {}, 22u + 40 + 768 + 64, 2, 24},
        {"f.bmp", {}, 54u + 16 * 16 * 3, 0, 24},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{input, folder.file(c.out)};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(run(arguments), kConvertOk) << c.out << ": " << errors.str();
        EXPECT_EQ(errors.str(), "");
        const Bytes out = testing::fileContent(folder.file(c.out));
        ASSERT_EQ(out.size(), c.size) << c.out;
        if (c.type == 0) {
            EXPECT_EQ(out[0], 'B');
            // Offset 28 is the bit count in the bitmap header that follows the 14-byte file
            // header.
            EXPECT_EQ(readU16(out, 28), 24u);
            continue;
        }
        // Offset 2 is the file type, 1 for icons and 2 for cursors; offset 36 is the bit count, 14
        // bytes into the bitmap header that starts at 22.
        EXPECT_EQ(readU16(out, 2), static_cast<std::uint32_t>(c.type)) << c.out;
        EXPECT_EQ(readU16(out, 36), static_cast<std::uint32_t>(c.bitCount)) << c.out;
        std::string error;
        const auto decoded = decodeIconFile(out, nullptr, error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(decoded->at(0, 0), kNoColor) << "transparent pixels stay transparent";
    }
    const Bytes cursor = testing::fileContent(folder.file("d.cur"));
    // In a cursor's directory entry, bytes 10 and 12 hold the hot spot, here the 3,5 given.
    EXPECT_EQ(readU16(cursor, 10), 3u);
    EXPECT_EQ(readU16(cursor, 12), 5u);
    // An icon converted to a cursor without --hotspot gets 0,0.
    EXPECT_EQ(readU16(testing::fileContent(folder.file("e.cur")), 10), 0u);
}

TEST_F(ConvertCommandTest, PicturesComeThroughTheDecoderUpTo256Pixels) {
    testing::writeContent(folder.file("in.png"), Bytes(100, 7));
    decoder.result = Image(40, 30, rgb(0, 0, 255));
    ASSERT_EQ(run({folder.file("in.png"), folder.file("out.ico"), "--depth", "24"}), kConvertOk) << errors.str();
    // Bytes 6 and 7 are the directory's width and height: 40 and 30, as decoded.
    EXPECT_EQ(testing::fileContent(folder.file("out.ico"))[6], 40);
    EXPECT_EQ(testing::fileContent(folder.file("out.ico"))[7], 30);

    decoder.result = Image(256, 80, rgb(0, 0, 255));
    ASSERT_EQ(run({folder.file("in.png"), folder.file("wide.ico")}), kConvertOk) << errors.str();
    // A side of 256 is written as 0, while the other side stays 80.
    EXPECT_EQ(testing::fileContent(folder.file("wide.ico"))[6], 0);
    EXPECT_EQ(testing::fileContent(folder.file("wide.ico"))[7], 80);

    decoder.result = Image(300, 80);
    // 300 is wider than an icon can be, so nothing is written and the error names the size and the
    // options that would fit it.
    EXPECT_EQ(run({folder.file("in.png"), folder.file("big.ico")}), kConvertFailed);
    expectOneErrorLine();
    EXPECT_NE(errors.str().find("300 x 80"), std::string::npos);
    EXPECT_NE(errors.str().find("--size WxH"), std::string::npos);
    EXPECT_NE(errors.str().find("--fit fill|aspect"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.file("big.ico")));
}

TEST_F(ConvertCommandTest, PicturesTooLargeAreRefusedFromTheirHeaderBeforeDecoding) {
    testing::writeContent(folder.file("in.png"), Bytes(100, 7));
    decoder.result = Image(4, 4);
    struct Case {
        const char* name;
        ImageSize header;
        int bytesPerPixel;
        std::vector<std::string> options;
        const char* says;
    };
    const std::vector<std::string> fitted{"--size", "32x32"};
    // The limit is 64,000,000 pixels at 4 bytes each: 8000 x 8000 is exactly that and fails only
    // for lacking --size, while 8001 x 8000 is 64,008,000 and fails even with it. At 8 bytes per
    // pixel the limit halves, so 5700 x 5700, 32,490,000 pixels, is over.
    const Case cases[] = {
        {"larger than an icon, no --size", {8000, 8000}, 4, {}, "8000 x 8000 pixels; give --size WxH"},
        {"over the pixel limit, even with --size", {8001, 8000}, 4, fitted,
         "8001 x 8000 pixels, more than the 64 megapixels Pixalon opens\n"},
        {"over the limit on one long side", {64'000'001, 1}, 4, fitted, "more than the 64 megapixels"},
        {"a decoder holding a copy of its own halves the limit", {5700, 5700}, 8, fitted,
         "5700 x 5700 pixels, more than the 32 megapixels Pixalon opens in this format\n"},
    };
    for (const Case& c : cases) {
        decoder.headerSize = c.header;
        decoder.bytesPerPixel = c.bytesPerPixel;
        decoder.decodes = 0;
        std::vector<std::string> arguments{folder.file("in.png"), folder.file("out.ico")};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        EXPECT_EQ(run(arguments), kConvertFailed) << c.name;
        expectOneErrorLine();
        EXPECT_NE(errors.str().find(c.says), std::string::npos) << c.name << ": " << errors.str();
        // Each refusal comes from the header the fake reports, with no decode at all.
        EXPECT_EQ(decoder.decodes, 0) << c.name;
        EXPECT_FALSE(std::filesystem::exists(folder.file("out.ico"))) << c.name;
    }

    // At the limit the picture is decoded, once, and fitted.
    decoder.result = Image(80, 80, kWhite);
    // 8000 x 8000 at 4 bytes and 5600 x 5600 (31,360,000 pixels) at 8 bytes sit within their
    // limits, so each is decoded exactly once.
    for (const auto& [header, bytesPerPixel] : {std::pair{ImageSize{8000, 8000}, 4}, std::pair{ImageSize{5600, 5600}, 8}}) {
        decoder.headerSize = header;
        decoder.bytesPerPixel = bytesPerPixel;
        decoder.decodes = 0;
        EXPECT_EQ(run({folder.file("in.png"), folder.file("out.ico"), "--size", "32x32"}), kConvertOk) << errors.str();
        EXPECT_EQ(decoder.decodes, 1);
    }
}

TEST_F(ConvertCommandTest, LargePicturesFitTheGivenSizeAsTheImportDoes) {
    testing::writeContent(folder.file("in.png"), Bytes(100, 7));
    // Left half red and right half blue, so the corners show where each half lands.
    Image picture(300, 200, rgb(255, 0, 0));
    for (int y = 0; y < 200; ++y)
        for (int x = 150; x < 300; ++x) picture.set(x, y, rgb(0, 0, 255));
    decoder.result = picture;
    // fill stretches to the whole size; aspect keeps 300:200 and fills 32 x 200 / 300 = 21.3 rows,
    // so 21, leaving the lower rows transparent. The x may be upper case and the options come in
    // any order.
    const struct {
        std::vector<std::string> options;
        int width, height;
        int filledRows;  // rows holding the picture, the rest transparent
    } cases[] = {
        {{"--size", "32x32"}, 32, 32, 32},  // fill is the default
        {{"--size", "48x48", "--fit", "fill"}, 48, 48, 48},
        {{"--size", "32x32", "--fit", "aspect"}, 32, 32, 21},
        {{"--fit", "fill", "--size", "64X24"}, 64, 24, 24},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{folder.file("in.png"), folder.file("out.ico"), "--depth", "24"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(run(arguments), kConvertOk) << errors.str();
        std::string error;
        const auto read = decodeIconFile(testing::fileContent(folder.file("out.ico")), nullptr, error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->width, c.width) << ::testing::PrintToString(c.options);
        EXPECT_EQ(read->height, c.height);
        EXPECT_EQ(read->at(0, 0), rgb(255, 0, 0));
        // The top-right pixel is blue in every case, so the picture's whole width is used.
        EXPECT_EQ(read->at(c.width - 1, 0), rgb(0, 0, 255));
        EXPECT_EQ(read->at(0, c.filledRows - 1), rgb(255, 0, 0));
        if (c.filledRows < c.height) {
            EXPECT_EQ(read->at(0, c.filledRows), kNoColor);
        }
    }

    // Pictures that fit convert at their own size whatever --size says.
    decoder.result = Image(40, 30, rgb(0, 0, 255));
    ASSERT_EQ(run({folder.file("in.png"), folder.file("small.ico"), "--size", "16x16"}), kConvertOk);
    // Width 40 in the directory byte: a picture that fits keeps its own size.
    EXPECT_EQ(testing::fileContent(folder.file("small.ico"))[6], 40);
}

// The whole first icon group, as the window's extraction takes it; a bitmap is the one
// picture the editor opens, at 32 x 32.
TEST_F(ConvertCommandTest, ProgramFilesGiveTheirIconAsExtractionTakesIt) {
    // A 48 x 48 green image with a transparent top-left pixel, stored at 32 bits in one icon group
    // beside a 16 x 16 red one at 8 bits.
    Image art(48, 48, kGreen);
    art.set(0, 0, kStartTransparentColor);
    const std::string program = folder.file("Tool.DLL");
    testing::writeContent(program, testing::programWithIcons({{testing::iconImage(1, Image(16, 16, kRed), 8,
                                                                                  kStartTransparentColor),
                                                               testing::iconImage(2, art, 32, kStartTransparentColor)}})
                                       .bytes);
    ASSERT_EQ(run({program, folder.file("tool.ico")}), kConvertOk) << errors.str();
    const IconDocument icon = readBack(folder.file("tool.ico"));
    // Both images of the group come out in order, with their sizes and depths.
    ASSERT_EQ(icon.images.size(), 2u);
    EXPECT_EQ(std::pair(icon.images[0].width(), icon.images[0].depth()), std::pair(16, 8));
    EXPECT_EQ(std::pair(icon.images[1].width(), icon.images[1].depth()), std::pair(48, 32));
    // The transparent colour reads back as alpha 0.
    EXPECT_EQ(icon.images[1].pixels().at(0, 0).a, 0);
    EXPECT_EQ(icon.images[1].pixels().at(47, 47), (Rgba{0, 255, 0, 255}));

    ASSERT_EQ(run({program, folder.file("tool.bmp")}), kConvertOk) << errors.str();
    // Offset 18 is the width in the bitmap header: 32.
    EXPECT_EQ(readU32(testing::fileContent(folder.file("tool.bmp")), 18), 32u);
    std::string error;

    const std::string iconless = folder.file("plain.exe");
    testing::writeContent(iconless, testing::buildPeFile({}).bytes);
    EXPECT_EQ(run({iconless, folder.file("plain.ico")}), kConvertFailed);
    // The message puts the input after "cannot read" and adds the reader's reason; no output is
    // made.
    EXPECT_EQ(errors.str(), "pixalon: cannot read " + iconless + ": The file has no icon\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file("plain.ico")));
}

TEST_F(ConvertCommandTest, WrongArgumentsExitWithUsageAndWriteNothing) {
    // Each case is refused before anything is written: for example a .gif output, depth 3, sizes
    // of 0 or 257, a repeated or trailing size, --sizes with --size or for a .bmp, --image for an
    // .ico or counted from 0, a value missing or with trailing text, --hotspot for a non-cursor, a
    // badly separated, negative or 16-wide hot spot in a 16-pixel image, --depth for a .bmp, a
    // malformed or out-of-range --size, and an unknown --fit.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {input},
        {input, folder.file("out.gif")},
        {input, folder.file("out.ico"), "--depth", "3"},
        {input, folder.file("out.ico"), "--sizes", "16,0"},
        {input, folder.file("out.ico"), "--sizes", "16,257"},
        {input, folder.file("out.ico"), "--sizes", "16,16"},
        {input, folder.file("out.ico"), "--sizes", "16,"},
        {input, folder.file("out.ico"), "--sizes", "32", "--size", "32x32"},
        {input, folder.file("out.bmp"), "--sizes", "32"},
        {input, folder.file("out.ico"), "--image", "1"},
        {input, folder.file("out.png"), "--image", "0"},
        {input, folder.file("out.ico"), "--depth", "8x"},
        {input, folder.file("out.ico"), "--depth"},
        {input, folder.file("out.ico"), "--hotspot", "1,1"},
        {input, folder.file("out.bmp"), "--depth", "8"},
        {input, folder.file("out.cur"), "--hotspot", "1;1"},
        {input, folder.file("out.cur"), "--hotspot", "16,0"},
        {input, folder.file("out.cur"), "--hotspot", "-1,0"},
        {input, folder.file("out.ico"), "--size", "16"},
        {input, folder.file("out.ico"), "--size", "2x32"},
        {input, folder.file("out.ico"), "--size", "260x32"},
        {input, folder.file("out.ico"), "--size", "18x16"},
        {input, folder.file("out.ico"), "--size", "16x"},
        {input, folder.file("out.ico"), "--fit", "stretch"},
    };
    for (const auto& arguments : cases) {
        EXPECT_EQ(run(arguments), kConvertUsage) << ::testing::PrintToString(arguments);
        expectOneErrorLine();
    }
    // None of the output names exist afterwards, whichever case named them.
    for (const char* out : {"out.gif", "out.png", "out.ico", "out.bmp", "out.cur"})
        EXPECT_FALSE(std::filesystem::exists(folder.file(out))) << out;
}

TEST_F(ConvertCommandTest, FailuresLeaveAnExistingOutputUntouched) {
    // Full permissions first, so the subfolder can be made inside the folder.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
    std::filesystem::create_directory(folder.path() / "locked");
    const std::string out = folder.file("locked/out.ico");
    testing::writeContent(out, {1, 2, 3});
    // Eight bytes: a directory header whose entry is cut off, so the file cannot be decoded.
    testing::writeContent(folder.file("damaged.ico"), {0, 0, 1, 0, 1, 0, 16, 16});

    EXPECT_EQ(run({folder.file("missing.ico"), out}), kConvertFailed);
    expectOneErrorLine();
    EXPECT_EQ(errors.str(), "pixalon: cannot read " + folder.file("missing.ico") + ": No such file or directory\n");
    EXPECT_EQ(run({folder.file("damaged.ico"), out}), kConvertFailed);
    expectOneErrorLine();

    ::chmod(folder.file("locked").c_str(), 0555);
    int status = kConvertOk;
    {
        // Runs without privileges, since root writes despite the mode; the scope ends before the
        // checks.
        testing::UnprivilegedScope unprivileged;
        status = run({input, out});
    }
    EXPECT_EQ(status, kConvertFailed);
    EXPECT_EQ(errors.str(), "pixalon: cannot write " + out + ": Permission denied\n");
    // The failed write leaves the old three bytes in place.
    EXPECT_EQ(testing::fileContent(out), (Bytes{1, 2, 3}));
}

TEST_F(ConvertCommandTest, ACursorKeepsItsHotspotUnlessOneIsGiven) {
    std::string error;
    // A 4-bit cursor with hot spot 7,9 as input.
    testing::writeContent(folder.file("in.cur"), *cursorBytes(writeIconFile(icon, 4, kStartTransparentColor), {7, 9}, error));
    // A cursor input keeps its own hot spot, --hotspot replaces it, and an icon input gets 0,0.
    const struct {
        const char* in;
        std::vector<std::string> options;
        std::uint32_t x, y;
    } cases[] = {
        {"in.cur", {}, 7, 9},
        {"in.cur", {"--hotspot", "1,2"}, 1, 2},
        {"in.ico", {}, 0, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{folder.file(c.in), folder.file("out.cur")};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(run(arguments), kConvertOk) << errors.str();
        const Bytes out = testing::fileContent(folder.file("out.cur"));
        EXPECT_EQ(readU16(out, 10), c.x) << c.in;
        EXPECT_EQ(readU16(out, 12), c.y) << c.in;
    }
    // The help states the same rule for the default hot spot.
    EXPECT_NE(commandLineHelp().find("when not given, IN's own if IN is a cursor"), std::string::npos);
}

TEST_F(ConvertCommandTest, AnOutputLinkHasTheFileItPointsToWritten) {
    std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
    std::filesystem::create_directory(folder.path() / "real");
    const std::string shared = folder.file("real/shared.ico");
    const std::string readOnly = folder.file("real/readonly.ico");
    testing::writeContent(shared, {1});
    testing::writeContent(readOnly, {2});
    ::chmod(shared.c_str(), 0640);
    ::chmod(readOnly.c_str(), 0444);
    // A relative link target is resolved from the link's folder, so shared.ico points at
    // real/shared.ico.
    std::filesystem::create_symlink("real/shared.ico", folder.file("shared.ico"));
    std::filesystem::create_symlink(readOnly, folder.file("readonly.ico"));
    // A link whose target folder does not exist.
    std::filesystem::create_symlink("absent/gone.ico", folder.file("gone.ico"));
    const struct {
        const char* link;
        std::string target;
        int status;
        const char* error;
    } cases[] = {
        {"shared.ico", shared, kConvertOk, ""},
        {"readonly.ico", readOnly, kConvertFailed, "Permission denied"},
        {"gone.ico", folder.file("absent/gone.ico"), kConvertFailed, "No such file or directory"},
    };
    for (const auto& c : cases) {
        int status = kConvertOk;
        {
            // Root writes read-only files; the shared file is root's own.
            std::optional<testing::UnprivilegedScope> unprivileged;
            if (c.target == readOnly) unprivileged.emplace();
            status = run({input, folder.file(c.link)});
        }
        EXPECT_EQ(status, c.status) << c.link;
        // In every case the link stays a link: its target is written through it, never replaced by
        // a plain file.
        EXPECT_TRUE(std::filesystem::is_symlink(folder.file(c.link))) << c.link;
        if (c.status == kConvertOk) {
            EXPECT_EQ(testing::fileContent(c.target).size(), 22u + 40 + 768 + 64);
            struct stat info {};
            ASSERT_EQ(::stat(c.target.c_str(), &info), 0);
            // The target keeps its 0640 mode after being rewritten.
            EXPECT_EQ(info.st_mode & 0777, 0640u);
        } else {
            // The error names the link as given, not its target.
            EXPECT_EQ(errors.str(), "pixalon: cannot write " + folder.file(c.link) + ": " + c.error + "\n");
        }
    }
    // The read-only target is unchanged after the refused write.
    EXPECT_EQ(testing::fileContent(readOnly), (Bytes{2}));
}

TEST_F(ConvertCommandTest, BatchConvertsEveryFileAndReportsEachFailureInOrder) {
    // Batch options come before the inputs; every output is a 4-bit cursor with hot spot 2,3.
    std::vector<std::string> arguments{"--out-dir", folder.file("made/out"), "--format", "cur", "--depth", "4",
                                       "--hotspot", "2,3"};
    for (int i = 0; i < 40; ++i) {
        const std::string name = folder.file("icon" + std::to_string(i) + ".ico");
        // Widths run from 8 to 16 as i % 9 cycles, so each output's width byte shows which input
        // it came from.
        testing::writeContent(name, writeIconFile(Image(8 + i % 9, 16, rgb(i, 0, 0)), 24, kStartTransparentColor));
        arguments.push_back(name);
    }
    testing::writeContent(folder.file("damaged.ico"), {0, 0, 1, 0, 1, 0, 16, 16});
    std::filesystem::create_directory(folder.path() / "again");
    testing::writeContent(folder.file("again/icon3.bmp"), {1});
    const std::vector<std::string> failing = {folder.file("missing.png"), folder.file("damaged.ico"),
                                              folder.file("again/icon3.bmp")};
    // The failing inputs go after the eight option words and twelve inputs, so a failure in the
    // middle must not stop the files after it.
    arguments.insert(arguments.begin() + 20, failing.begin(), failing.end());

    // One failure makes the whole batch fail, though the other files are still written.
    EXPECT_EQ(run(arguments), kConvertFailed);
    std::istringstream lines(errors.str());
    // Error lines come in the order the failing inputs were given, one each and nothing more.
    for (const std::string& input : failing) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << errors.str();
        EXPECT_EQ(line.rfind("pixalon: ", 0), 0u) << line;
        EXPECT_NE(line.find(input), std::string::npos) << "line for " << input << ": " << line;
    }
    std::string extra;
    EXPECT_FALSE(std::getline(lines, extra)) << extra;

    for (int i = 0; i < 40; ++i) {
        // Each output takes its input's base name with the format's extension, inside the nested
        // folder the run created.
        const Bytes out = testing::fileContent(folder.file("made/out/icon" + std::to_string(i) + ".cur"));
        ASSERT_GT(out.size(), 22u) << i;
        EXPECT_EQ(out[6], 8 + i % 9) << i;
        EXPECT_EQ(readU16(out, 2), 2u);
        EXPECT_EQ(readU16(out, 10), 2u);
        EXPECT_EQ(readU16(out, 12), 3u);
    }
    // Failing inputs leave no output of their own.
    EXPECT_FALSE(std::filesystem::exists(folder.file("made/out/missing.cur")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("made/out/damaged.cur")));
}

TEST_F(ConvertCommandTest, BatchSucceedsSilentlyWhenEveryFileConverts) {
    ASSERT_EQ(run({"--format", "bmp", input, "--out-dir", folder.file("out")}), kConvertOk) << errors.str();
    EXPECT_EQ(errors.str(), "");
    // The output keeps the input's base name, in.bmp, and holds 54 + 768 bytes.
    EXPECT_EQ(testing::fileContent(folder.file("out/in.bmp")).size(), 54u + 16 * 16 * 3);
}

TEST_F(ConvertCommandTest, BatchTakesProgramIconsAndFitsLargePicturesAsTheOneFileFormDoes) {
    Image art(48, 48, kGreen);
    art.set(0, 0, kStartTransparentColor);
    const std::string program = folder.file("Tool.DLL");
    testing::writeContent(program,
                          testing::programWithIcons({{testing::iconImage(1, art, 24, kStartTransparentColor)}}).bytes);
    const std::string photo = folder.file("photo.png");
    testing::writeContent(photo, Bytes(100, 7));
    Image picture(300, 200, rgb(255, 0, 0));
    for (int y = 0; y < 200; ++y)
        for (int x = 150; x < 300; ++x) picture.set(x, y, rgb(0, 0, 255));
    decoder.result = picture;
    const std::vector<std::string> options{"--depth", "24", "--size", "32x32", "--fit", "aspect"};

    // Batch and single-file runs take the same options; each batch output must match its
    // single-file twin byte for byte.
    std::vector<std::string> batch{"--out-dir", folder.file("out"), "--format", "ico"};
    batch.insert(batch.end(), options.begin(), options.end());
    batch.insert(batch.end(), {program, photo});
    ASSERT_EQ(run(batch), kConvertOk) << errors.str();

    for (const auto& [input, output] : {std::pair{program, "Tool.ico"}, std::pair{photo, "photo.ico"}}) {
        std::vector<std::string> single{input, folder.file(std::string("single-") + output)};
        single.insert(single.end(), options.begin(), options.end());
        ASSERT_EQ(run(single), kConvertOk) << errors.str();
        EXPECT_EQ(testing::fileContent(folder.file(std::string("out/") + output)),
                  testing::fileContent(folder.file(std::string("single-") + output)))
            << output;
    }
    std::string error;
    const auto icon = decodeIconFile(testing::fileContent(folder.file("out/Tool.ico")), nullptr, error);
    ASSERT_TRUE(icon) << error;
    EXPECT_EQ(icon->width, 48);
    // The program icon's transparent corner stays transparent in the batch output.
    EXPECT_EQ(icon->at(0, 0), kNoColor);
    EXPECT_EQ(icon->at(47, 47), kGreen);
    const auto fitted = decodeIconFile(testing::fileContent(folder.file("out/photo.ico")), nullptr, error);
    ASSERT_TRUE(fitted) << error;
    EXPECT_EQ(fitted->at(0, 20), rgb(255, 0, 0));
    EXPECT_EQ(fitted->at(31, 0), rgb(0, 0, 255));
    EXPECT_EQ(fitted->at(0, 21), kNoColor);  // 300 x 200 at its own proportions fills 21 rows

    // A wrong fit is refused once, before any file is converted.
    EXPECT_EQ(run({"--out-dir", folder.file("none"), "--format", "ico", "--fit", "tall", photo}), kConvertUsage);
    expectOneErrorLine();
    // The refusal comes before the output folder would be created.
    EXPECT_FALSE(std::filesystem::exists(folder.file("none")));
}

TEST_F(ConvertCommandTest, BatchDecodesLargePicturesOneAtATime) {
    std::vector<std::string> batch{"--out-dir", folder.file("out"), "--format", "ico", "--size", "32x32"};
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
        testing::writeContent(folder.file(name), Bytes(100, 7));
        batch.push_back(folder.file(name));
    }
    decoder.result = Image(80, 80, kWhite);
    // Each decode lasts 20 ms, long enough that decodes run in parallel would overlap and be
    // counted.
    decoder.decodeTime = std::chrono::milliseconds(20);
    // Two pictures of more than half the allowance, whatever their format, never overlap.
    for (const auto& [header, bytesPerPixel] : {std::pair{ImageSize{8000, 8000}, 4}, std::pair{ImageSize{6000, 6000}, 4},
                                                std::pair{ImageSize{4100, 4000}, 8}}) {
        // mostAtOnce records the most decodes running together. 8000 x 8000 at 4 bytes is
        // 256,000,000 bytes, the largest picture one conversion accepts; 6000 x 6000 x 4 is
        // 144,000,000 and 4100 x 4000 x 8 is 131,200,000, each above half of it.
        decoder.headerSize = header;
        decoder.bytesPerPixel = bytesPerPixel;
        decoder.decodes = 0;
        decoder.mostAtOnce = 0;
        ASSERT_EQ(run(batch), kConvertOk) << errors.str();
        // All four pictures are decoded, yet never two at once.
        EXPECT_EQ(decoder.decodes, 4);
        EXPECT_EQ(decoder.mostAtOnce, 1) << header.width << " x " << header.height;
    }
}

TEST(DecodeBudget, HoldsThatFitGoTogetherAndALargerOneWaitsForThemToEnd) {
    DecodeBudget budget(100);
    auto first = budget.hold(40);
    // 40 and 60 together fill the budget of 100 exactly.
    auto second = budget.hold(60);  // fits beside the first: no wait
    std::atomic<bool> granted = false;
    // The third hold of 30 would bring the total to 130, so it waits on its own thread.
    std::thread third([&] {
        const auto hold = budget.hold(30);
        granted = true;
    });
    // 30 ms gives the thread time to be granted if it could be; granted still false shows it is
    // waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(granted);
    first.release();
    third.join();  // 30 fits once the first's 40 are back
    EXPECT_TRUE(granted);

    // A hold larger than the whole budget goes ahead alone once the others end.
    granted = false;
    std::thread huge([&] {
        // 500 is more than the whole budget; it waits while anything else is held, then goes
        // ahead.
        const auto hold = budget.hold(500);
        granted = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(granted);
    // Assigning an empty Hold gives back the second's 60; the third's 30 went back when its
    // thread's hold was destroyed.
    second = DecodeBudget::Hold();
    huge.join();
    EXPECT_TRUE(granted);
}

TEST_F(ConvertCommandTest, BatchWithWrongArgumentsConvertsNothing) {
    const std::string out = folder.file("out");
    // Batch refusals: no --out-dir, no --format, an unknown format, no inputs, depth 3, --depth
    // for bitmaps, --hotspot without cursors, and an option missing its value at the end.
    const std::vector<std::vector<std::string>> cases = {
        {"--format", "ico", input},
        {"--out-dir", out, input},
        {"--out-dir", out, "--format", "gif", input},
        {"--out-dir", out, "--format", "ico"},
        {"--out-dir", out, "--format", "ico", "--depth", "3", input},
        {"--out-dir", out, "--format", "bmp", "--depth", "8", input},
        {"--out-dir", out, "--format", "ico", "--hotspot", "1,1", input},
        {"--out-dir", out, "--format", "ico", input, "--depth"},
    };
    for (const auto& arguments : cases) {
        EXPECT_EQ(run(arguments), kConvertUsage) << ::testing::PrintToString(arguments);
        expectOneErrorLine();
    }
    // No refusal creates the output folder.
    EXPECT_FALSE(std::filesystem::exists(out));

    const std::string plainFile = folder.write("plain", "x");
    // An --out-dir that is an existing file fails rather than being a usage error, and the line
    // names the path.
    EXPECT_EQ(run({"--out-dir", plainFile, "--format", "ico", input}), kConvertFailed);
    expectOneErrorLine();
    EXPECT_NE(errors.str().find(plainFile), std::string::npos) << errors.str();
}

TEST(ConvertCommand, RecognisedByItsFlagAndDescribedByTheHelp) {
    EXPECT_TRUE(isConvertCommand({"--convert", "a.ico", "b.bmp"}));
    EXPECT_FALSE(isConvertCommand({"a.ico"}));
    EXPECT_FALSE(isConvertCommand({}));
    // Each option and output extension of --convert must appear in the help.
    const std::string help = commandLineHelp();
    for (const char* part : {"--convert IN OUT", "--depth", "--hotspot X,Y", "--size WxH", "--fit fill|aspect", ".ico",
                             ".cur", ".bmp", ".png", "--sizes N,N...", "--image N", "--out-dir DIR --format ico|cur|bmp|png",
                             "[OPTION VALUE]..."})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

TEST_F(ConvertCommandTest, IconsAndCursorsKeepEveryImage) {
    // A cursor of four images with different sides, depths and storage, the largest stored as PNG,
    // each with a hot spot at a quarter and a half of its side.
    IconDocument mixed;
    mixed.kind = IconKind::Cursor;
    const struct {
        int side;
        int depth;
        IconStorage storage;
    } made[] = {{16, 4, IconStorage::Bitmap}, {32, 8, IconStorage::Bitmap}, {48, 32, IconStorage::Bitmap},
                {256, 32, IconStorage::Png}};
    for (const auto& m : made) {
        mixed.images.emplace_back(RgbaImage(m.side, m.side, Rgba{0, 0, 255, 255}), m.depth, m.storage);
        mixed.images.back().hotspot = {m.side / 4, m.side / 2};
    }
    std::string error;
    const Bytes cursor = *writeIconDocument(mixed, &png, error);
    testing::writeContent(folder.file("in.cur"), cursor);
    // An image that cannot be read stops the conversion rather than go missing.
    EXPECT_EQ(run({folder.file("in.cur"), folder.file("same.cur")}), kConvertFailed);
    expectOneErrorLine();
    // The count is the PNG image, which the fake decoder cannot read until the test sets its
    // result.
    EXPECT_NE(errors.str().find("1 of its images cannot be read"), std::string::npos) << errors.str();
    // The PNG image, as the decoder reads it.
    decoder.result = Image(256, 256, rgb(0, 0, 255));

    ASSERT_EQ(run({folder.file("in.cur"), folder.file("same.cur")}), kConvertOk) << errors.str();
    // Cursor to cursor with no options gives back the same bytes.
    EXPECT_EQ(testing::fileContent(folder.file("same.cur")), cursor);

    ASSERT_EQ(run({folder.file("in.cur"), folder.file("out.ico")}), kConvertOk) << errors.str();
    const IconDocument icon = readBack(folder.file("out.ico"));
    // The output extension makes the file an icon, while each image keeps its side, depth, storage
    // and pixels.
    EXPECT_EQ(icon.kind, IconKind::Icon);
    ASSERT_EQ(icon.images.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(icon.images[i].width(), made[i].side);
        EXPECT_EQ(icon.images[i].depth(), made[i].depth);
        EXPECT_EQ(icon.images[i].storage(), made[i].storage);
        EXPECT_EQ(icon.images[i].pixels(), mixed.images[i].pixels());
    }

    ASSERT_EQ(run({folder.file("out.ico"), folder.file("back.cur"), "--hotspot", "3,9"}), kConvertOk) << errors.str();
    // --hotspot gives every image the same hot spot.
    for (const IconImage& image : readBack(folder.file("back.cur")).images) EXPECT_EQ(image.hotspot, (CursorHotspot{3, 9}));
    // 20,0 lies outside the 16 x 16 image, so the request is a usage error.
    EXPECT_EQ(run({folder.file("out.ico"), folder.file("far.cur"), "--hotspot", "20,0"}), kConvertUsage);
    expectOneErrorLine();

    ASSERT_EQ(run({folder.file("in.cur"), folder.file("eight.ico"), "--depth", "8"}), kConvertOk) << errors.str();
    // --depth 8 turns every image into an 8-bit bitmap, the 256 x 256 PNG one included.
    for (const IconImage& image : readBack(folder.file("eight.ico")).images) {
        EXPECT_EQ(image.depth(), 8);
        EXPECT_EQ(image.storage(), IconStorage::Bitmap);
    }
}

// An icon of more entries than any reader reads: --convert and --info take the first 256, as
// the window does, and name the rest in one line.
TEST_F(ConvertCommandTest, EntriesBeyondTheBoundsAreCountedAndNamedInOneLine) {
    const std::string many = folder.file("many.ico");
    // 300 copies of the same 4-bit 16 x 16 icon in one file.
    testing::writeContent(
        many, test::multiImageIcon(std::vector<Bytes>(300, writeIconFile(Image(16, 16, kRed), 4, kStartTransparentColor))));
    ASSERT_EQ(run({many, folder.file("out.ico")}), kConvertOk) << errors.str();
    // 300 - 256 = 44 images are left out; the line is printed once, not per image, and the
    // conversion still succeeds.
    const std::string line = "44 more images are left out: at most 256 images of 8388608 pixels in all are read";
    EXPECT_EQ(errors.str(), "pixalon: " + many + ": " + line + "\n");
    EXPECT_EQ(readBack(folder.file("out.ico")).images.size(), 256u);

    std::ostringstream out;
    std::ostringstream infoErrors;
    EXPECT_EQ(runInfoCommand({"--info", many}, decoder, out, infoErrors), kInfoOk);
    // --info counts all 300 entries in its heading but lists 256 and ends with the same line.
    EXPECT_TRUE(out.str().starts_with(many + ": icon, 300 entries\n")) << out.str().substr(0, 80);
    EXPECT_TRUE(out.str().ends_with("  entry 256: 16 x 16, 4 bits\n  " + line + "\n")) << out.str();
}

TEST_F(ConvertCommandTest, APictureWithSoftEdgesKeepsItsOpacityAt32Bits) {
    testing::writeContent(folder.file("in.png"), Bytes(100, 7));
    RgbaImage soft(20, 20, Rgba{10, 20, 200, 255});
    soft.at(0, 0) = {10, 20, 200, 0};
    soft.at(1, 0) = {10, 20, 200, 96};
    // The plain decode is opaque; withAlpha supplies the same picture with alpha 0 at 0,0 and 96
    // at 1,0.
    decoder.result = Image(20, 20, rgb(10, 20, 200));
    decoder.withAlpha = soft;
    const struct {
        std::vector<std::string> extra;
        int depth;
        Rgba halfPixel;
    } cases[] = {
        {{}, 32, {10, 20, 200, 96}},                     // any opacity below full: 32 bits
        {{"--depth", "8"}, 8, {0, 0, 0, 0}},              // asked for 8: the mask rule
        {{"--sizes", "20,40"}, 32, {10, 20, 200, 96}},    // each size from the opacity too
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{folder.file("in.png"), folder.file("soft.ico")};
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        ASSERT_EQ(run(arguments), kConvertOk) << errors.str();
        const IconDocument icon = readBack(folder.file("soft.ico"));
        EXPECT_EQ(icon.images[0].depth(), c.depth);
        // Pixel 1,0 keeps its alpha of 96 at 32 bits; at 8 bits it comes back fully transparent.
        EXPECT_EQ(icon.images[0].pixels().at(1, 0), c.halfPixel);
        EXPECT_EQ(icon.images[0].pixels().at(5, 5).a, 255);
    }
    // A picture with every pixel opaque stays at the usual depth.
    decoder.withAlpha.reset();
    ASSERT_EQ(run({folder.file("in.png"), folder.file("opaque.ico")}), kConvertOk) << errors.str();
    // An opaque picture is written at 8 bits when no depth is given.
    EXPECT_EQ(readBack(folder.file("opaque.ico")).images[0].depth(), 8);
}

TEST_F(ConvertCommandTest, SizesMakeOneImagePerSizeFromOnePicture) {
    testing::writeContent(folder.file("in.png"), Bytes(100, 7));
    decoder.result = Image(600, 400, rgb(0, 200, 0));
    for (const auto& [depth, expected] : {std::pair{std::vector<std::string>{}, 32}, {{"--depth", "8"}, 8}}) {
        std::vector<std::string> arguments{folder.file("in.png"), folder.file("sizes.ico"), "--sizes", "16,24,256,300"};
        // 300 is beyond what an .ico can hold, so the whole list is refused.
        EXPECT_EQ(run(arguments), kConvertUsage);
        arguments[3] = "16,24,32,48,256";
        arguments.insert(arguments.end(), depth.begin(), depth.end());
        // Without --depth every size here comes out at 32 bits, although a one-size conversion of
        // an opaque picture chose 8; with --depth 8 each smaller size is 8 bits.
        ASSERT_EQ(run(arguments), kConvertOk) << errors.str();
        const IconDocument icon = readBack(folder.file("sizes.ico"));
        ASSERT_EQ(icon.images.size(), 5u);
        const int sides[] = {16, 24, 32, 48, 256};
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(icon.images[i].width(), sides[i]);
            EXPECT_EQ(icon.images[i].height(), sides[i]);
            // The 256 image is always a 32-bit PNG, whatever --depth says.
            EXPECT_EQ(icon.images[i].depth(), sides[i] == 256 ? 32 : expected);
            EXPECT_EQ(icon.images[i].storage(), sides[i] == 256 ? IconStorage::Png : IconStorage::Bitmap);
        }
        EXPECT_EQ(icon.images[4].pixels().at(100, 100), (Rgba{0, 200, 0, 255}));
    }
}

// A hot spot given in the picture's pixels lands where its point falls in each size, inside
// the image: the arrow's tip stays on the tip at 24 as at 96.
TEST_F(ConvertCommandTest, SizesScaleTheHotSpotToEachSize) {
    testing::writeContent(folder.file("in.png"), Bytes(100, 7));
    decoder.result = Image(96, 96, rgb(0, 200, 0));
    // Each size takes the hot spot scaled and rounded down: 14,13 at 24 of 96 gives 3.5,3.25, so
    // 3,3; at 48 it gives 7,6.5, so 7,6. 95,95 lands on the last pixel of each size, 23 at 24.
    const struct {
        const char* hotspot;
        std::vector<CursorHotspot> spots;
    } cases[] = {
        {"14,13", {{3, 3}, {4, 4}, {7, 6}, {9, 8}, {14, 13}}},
        {"95,95", {{23, 23}, {31, 31}, {47, 47}, {63, 63}, {95, 95}}},
        {"0,0", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(run({folder.file("in.png"), folder.file("p.cur"), "--sizes", "24,32,48,64,96", "--hotspot", c.hotspot}),
                  kConvertOk)
            << errors.str();
        const IconDocument cursor = readBack(folder.file("p.cur"));
        ASSERT_EQ(cursor.images.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(cursor.images[i].hotspot, c.spots[i]) << c.hotspot << ", " << i;
    }
    // 96,0 is outside the 96-pixel picture, so it is refused.
    EXPECT_EQ(run({folder.file("in.png"), folder.file("p.cur"), "--sizes", "24,32", "--hotspot", "96,0"}), kConvertUsage);
    expectOneErrorLine();
}

TEST_F(ConvertCommandTest, DrawingsAreRenderedAtEachSize) {
    testing::writeContent(folder.file("in.svg"), Bytes{'<', 's', 'v', 'g', '/', '>'});
    ASSERT_EQ(run({folder.file("in.svg"), folder.file("out.ico"), "--sizes", "16,32,256"}), kConvertOk) << errors.str();
    // The drawing is rendered once at each requested side, in the order listed.
    EXPECT_EQ(drawings.renderedSides, (std::vector<int>{16, 32, 256}));
    const IconDocument icon = readBack(folder.file("out.ico"));
    ASSERT_EQ(icon.images.size(), 3u);
    // Red equals the side modulo 256, 0 for 256, so each image was rendered at its own side.
    for (const IconImage& image : icon.images) EXPECT_EQ(image.pixels().at(0, 0).r, image.width() % 256);

    // Without --sizes, at the drawing's own size when an icon can hold it.
    ASSERT_EQ(run({folder.file("in.svg"), folder.file("own.ico")}), kConvertOk) << errors.str();
    // Without --sizes the fake drawing's own size, 48, is used.
    EXPECT_EQ(readBack(folder.file("own.ico")).images.at(0).width(), 48);
    // At 512 the drawing is too large for an .ico, and the message points to --sizes.
    drawings.natural = {512, 512};
    EXPECT_EQ(run({folder.file("in.svg"), folder.file("big.ico")}), kConvertFailed);
    expectOneErrorLine();
    EXPECT_NE(errors.str().find("--sizes"), std::string::npos);
}

TEST_F(ConvertCommandTest, ARefusedDrawingNamesItsCauseAndWritesNothing) {
    const std::string bomb = "<svg><!-- billions --></svg>";
    testing::writeContent(folder.file("bomb.svg"), Bytes(bomb.begin(), bomb.end()));
    // The fake renderer refuses content equal to refusedText, giving refusal as its reason.
    drawings.refusedText = bomb;
    drawings.refusal = "the drawing is too large: its entities expand without end";
    for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--sizes", "16,32"}}) {
        errors.str("");
        std::vector<std::string> arguments{folder.file("bomb.svg"), folder.file("out.ico")};
        arguments.insert(arguments.end(), options.begin(), options.end());
        EXPECT_EQ(run(arguments), kConvertFailed);
        expectOneErrorLine();
        // The reason follows the file's name, and no --sizes hint is added.
        EXPECT_NE(errors.str().find("bomb.svg: the drawing is too large: its entities expand without end"),
                  std::string::npos)
            << errors.str();
        EXPECT_EQ(errors.str().find("--sizes"), std::string::npos) << errors.str();
        // Nothing is written, with or without --sizes.
        EXPECT_FALSE(std::filesystem::exists(folder.file("out.ico")));
    }
    // Named as a drawing, read as one, whatever it holds: the renderer says what it is not.
    testing::writeContent(folder.file("page.svg"), Bytes{'<', 'h', 't', 'm', 'l', '>'});
    drawings.refusedText = "<html>";
    drawings.refusal = "not a drawing: its first element is <html>, not <svg>";
    EXPECT_EQ(run({folder.file("page.svg"), folder.file("page.ico")}), kConvertFailed);
    EXPECT_NE(errors.str().find("not a drawing"), std::string::npos) << errors.str();
}

TEST_F(ConvertCommandTest, OneImageOfAnIconGoesOutAsPng) {
    IconDocument two;
    two.images.emplace_back(RgbaImage(16, 16, Rgba{1, 2, 3, 255}), 32);
    two.images.emplace_back(RgbaImage(32, 32, Rgba{4, 5, 6, 100}), 32);
    std::string error;
    testing::writeContent(folder.file("two.ico"), *writeIconDocument(two, &png, error));
    // With no --image the first image goes out; --image 2 picks the second, counted from 1, and
    // its alpha of 100 survives in the PNG.
    for (const auto& [options, expected] : {std::pair{std::vector<std::string>{}, &two.images[0]},
                                            {{"--image", "2"}, &two.images[1]}}) {
        std::vector<std::string> arguments{folder.file("two.ico"), folder.file("one.png")};
        arguments.insert(arguments.end(), options.begin(), options.end());
        ASSERT_EQ(run(arguments), kConvertOk) << errors.str();
        EXPECT_EQ(png.decodeWithAlpha(testing::fileContent(folder.file("one.png")), error), expected->pixels());
    }
    // Asking for image 3 of a two-image file fails, the message gives how many images the file
    // holds, and no PNG is written.
    EXPECT_EQ(run({folder.file("two.ico"), folder.file("three.png"), "--image", "3"}), kConvertFailed);
    expectOneErrorLine();
    EXPECT_NE(errors.str().find("holds 2 images"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.file("three.png")));
}

}  // namespace
}  // namespace pix

namespace pix {
namespace {

TEST_F(ConvertCommandTest, IcnsGoesBothWaysAndWhatAFileCannotHoldIsNamed) {
    testing::writeContent(folder.file("logo.svg"), Bytes{'<', 's', 'v', 'g', '/', '>'});
    ASSERT_EQ(run({folder.file("logo.svg"), folder.file("app.icns"), "--sizes", "16,20,32,64,256,512,1024"}), kConvertOk);
    // 20 has no place in an .icns: the file is written and the line says so.
    expectOneErrorLine();
    EXPECT_NE(errors.str().find("leaves out the 20 x 20 image"), std::string::npos) << errors.str();
    // The 20 x 20 image is still rendered before it is left out.
    EXPECT_EQ(drawings.renderedSides, (std::vector<int>{16, 20, 32, 64, 256, 512, 1024}));
    std::string error;
    const auto icns = readIcnsDocument(std::make_shared<const Bytes>(testing::fileContent(folder.file("app.icns"))),
                                       &png, error);
    ASSERT_TRUE(icns) << error;
    std::vector<int> sides;
    for (const IconImage& image : icns->document.images) sides.push_back(image.width());
    // The file holds the six sides an .icns can place.
    EXPECT_EQ(sides, (std::vector<int>{16, 32, 64, 256, 512, 1024}));
    // 1024 % 256 is 0: the largest image is the drawing rendered at 1024.
    EXPECT_EQ(icns->document.images.back().pixels().at(5, 5), (Rgba{1024 % 256, 0, 0, 255}));
    // --info lists every chunk from its header.
    std::ostringstream listing;
    // The fake PNG codec serves as --info's decoder here.
    ASSERT_EQ(runInfoCommand({"--info", folder.file("app.icns")}, png, listing, errors), kInfoOk);
    const std::string text = listing.str();
    // The listing starts with its 9 entries and a 64-byte table of contents, and lists the 1024
    // image last, as PNG.
    EXPECT_EQ(text.rfind(folder.file("app.icns") + ": icns, 9 entries\n  entry 1: TOC , table of contents, 64 bytes\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("  entry 9: ic10, 1024 x 1024, PNG, "), std::string::npos) << text;

    // Back to an .ico: the images up to 256 go in, the larger ones are named.
    errors.str("");
    // Called directly with the fake PNG codec as decoder, so the PNG-stored .icns images can be
    // read.
    ASSERT_EQ(runConvertCommand({"--convert", folder.file("app.icns"), folder.file("app.ico")},
                                ConvertPorts{png, &png, &drawings}, errors),
              kConvertOk)
        << errors.str();
    expectOneErrorLine();
    EXPECT_NE(errors.str().find("leaves out the 512 x 512 and 1024 x 1024 images"), std::string::npos) << errors.str();
    const IconDocument ico = readBack(folder.file("app.ico"));
    // Four sides fit an .ico, 16, 32, 64 and 256, each with the .icns image's pixels.
    ASSERT_EQ(ico.images.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(ico.images[i].pixels(), icns->document.images[i].pixels());

    // The sides --sizes takes follow OUT.
    EXPECT_EQ(run({folder.file("logo.svg"), folder.file("big.ico"), "--sizes", "16,512"}), kConvertUsage);
    EXPECT_EQ(run({folder.file("logo.svg"), folder.file("big.icns"), "--sizes", "16,2048"}), kConvertUsage);
    // 20 and 24 pass as sizes, but neither has a place in an .icns, so the run fails and writes
    // nothing.
    EXPECT_EQ(run({folder.file("logo.svg"), folder.file("odd.icns"), "--sizes", "20,24"}), kConvertFailed);
    EXPECT_FALSE(std::filesystem::exists(folder.file("odd.icns")));
}

}  // namespace
}  // namespace pix
