/*
 * Tests the animated-cursor commands: --make-ani builds an .ani file from cursor files, and --info
 * describes icon, cursor and animated-cursor files from their headers. The fixture writes two
 * cursor frames into a temporary folder. Its makeAni and info helpers put the command's flag
 * first, clear the captured streams and call the command runner with a fake decoder. Each test
 * then checks the exit status, the bytes written, or the exact text on the output and error
 * streams.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "support/AniFixtures.h"
#include "formats/ani/AniWriter.h"
#include "cli/MakeAniCommand.h"
#include "cli/InfoCommand.h"
#include "support/FakePorts.h"
#include "support/TempFolder.h"

namespace pix {
namespace {

class AniCommandsTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so folder exists before frameA and frameB ask it for
    // paths, and a and b hold their bytes before this body writes them; every test can then name
    // both frames as existing cursor files.
    AniCommandsTest() {
        testing::writeContent(frameA, a);
        testing::writeContent(frameB, b);
    }

    // The number-to-text function stands in for the command's messages, so a refusal reads
    // "message 30" or "message 31" and a case can tell which numbered message was picked. Only the
    // error stream is reset, because this runner is given no output stream.
    int makeAni(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "--make-ani");
        errors.str("");
        return runMakeAniCommand(arguments, [](int n) { return "message " + std::to_string(n); }, decoder, errors);
    }

    // Both streams are emptied first, so each call's text is checked on its own and not after an
    // earlier call's.
    int info(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "--info");
        out.str("");
        errors.str("");
        return runInfoCommand(arguments, decoder, out, errors);
    }

    testing::TempFolder folder;
    testing::FakeDecoder decoder;
    std::ostringstream out;
    std::ostringstream errors;
    // --info lists a as a 32 x 32, 4-bit frame with hot spot 1,2 and b as 16 x 16, 8 bits, hot
    // spot 5,6, so the two frames differ in every field the listing shows.
    const Bytes a = test::cursorFrame(kWhite, 1, 2);
    const Bytes b = test::cursorFrame(kBlack, 5, 6, 16, 8);
    const std::string frameA = folder.file("a.cur");
    const std::string frameB = folder.file("b.cur");
};

TEST_F(AniCommandsTest, MakeAniWritesWhatTheWindowWrites) {
    const std::string output = folder.file("out.ani");

    // Naming frameA twice gives three frames, not two: the expected file holds a, b and a again,
    // and with no --interval the rate passed to aniFileBytes is 1.
    EXPECT_EQ(makeAni({output, frameA, frameB, frameA}), kMakeAniOk) << errors.str();
    EXPECT_EQ(testing::fileContent(output), aniFileBytes({a, b, a}, 1));

    // Milliseconds, as the window counts them: 120 ms is 7.2 sixtieths of a second.
    EXPECT_EQ(makeAni({output, "--interval", "120", frameB}), kMakeAniOk) << errors.str();
    // The 7.2 sixtieths are stored as 7, and the one-frame file replaces the earlier output at the
    // same path.
    EXPECT_EQ(testing::fileContent(output), aniFileBytes({b}, 7));
}

TEST_F(AniCommandsTest, MakeAniRefusalsLeaveTheOutputUntouched) {
    // The output starts as the three bytes "old", so a write by any refused command would show.
    const std::string output = folder.write("out.ani", "old");
    // A file that begins like a PNG picture, to be refused as a frame because it is not a cursor.
    const std::string picture = folder.write("p.png", "\x89PNG\r\n\x1a\n");
    // A fractional or non-numeric interval gives message 30 and no frame gives message 31, both as
    // usage errors; a missing frame, a non-cursor frame or the output named among the frames fail
    // before anything is written.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string line;
    } cases[] = {
        {{output, "--interval", "0.5", frameA}, kMakeAniUsage, "pixalon: message 30\n"},
        {{output, "--interval", "soon", frameA}, kMakeAniUsage, "pixalon: message 30\n"},
        {{output}, kMakeAniUsage, "pixalon: message 31\n"},
        {{output, "--interval"}, kMakeAniUsage, "pixalon: --interval needs a value\n"},
        {{output, frameA, folder.file("none.cur")}, kMakeAniFailed,
         "pixalon: " + folder.file("none.cur") + ": No such file or directory\n"},
        {{output, frameA, picture}, kMakeAniFailed, "pixalon: " + picture + ": not a cursor file\n"},
        {{output, frameA, output}, kMakeAniFailed,
         "pixalon: " + output + ": the animated cursor would replace its own frame " + output + "\n"},
    };
    // Each case checks status, the exact error line and the untouched output, so a refusal that
    // printed the right line but still replaced the file would fail.
    for (const auto& c : cases) {
        EXPECT_EQ(makeAni(c.arguments), c.status) << errors.str();
        EXPECT_EQ(errors.str(), c.line);
        EXPECT_EQ(testing::fileContent(output), (Bytes{'o', 'l', 'd'}));
    }

    // The cursor named as output and frame stays the cursor it was.
    EXPECT_EQ(makeAni({frameA, frameA}), kMakeAniFailed);
    EXPECT_EQ(testing::fileContent(frameA), a);
}

TEST_F(AniCommandsTest, InfoListsEntriesFramesAndSteps) {
    const std::string ani = folder.file("x.ani");
    // A hand-built file: a header for 2 frames and 3 steps at rate 6, a rate chunk giving each
    // step its own rate, and a seq chunk naming frames 0, 1, 0.
    testing::writeContent(
        ani, test::riff({test::anih(2, 3, 6, 3), test::chunk("rate", test::numbers({6, 30, 6})),
                         test::chunk("seq ", test::numbers({0, 1, 0})), test::frames({a, b})}));
    const std::string icon = folder.file("i.ico");
    testing::writeContent(icon, writeIconFile(Image(24, 24, kWhite), 24, test::kFixtureTransparent));

    EXPECT_EQ(info({frameA, icon, ani}), kInfoOk) << errors.str();

    // Rates are shown in sixtieths and in milliseconds, so 30/60 s is 500 ms. Each step names the
    // frame its seq entry picks, counted from 1, so seq value 1 becomes frame 2.
    EXPECT_EQ(out.str(), frameA + ": cursor, 1 entry\n"
                                  "  entry 1: 32 x 32, 4 bits, hot spot 1,2\n" +
                             icon + ": icon, 1 entry\n"
                                    "  entry 1: 24 x 24, 24 bits\n" +
                             ani + ": animated cursor, 2 frames, 3 steps, display rate 6/60 s (100 ms), rate per "
                                   "step, sequence\n"
                                   "  frame 1: 32 x 32, 4 bits, hot spot 1,2\n"
                                   "  frame 2: 16 x 16, 8 bits, hot spot 5,6\n"
                                   "  step 1: frame 1, 6/60 s (100 ms)\n"
                                   "  step 2: frame 2, 30/60 s (500 ms)\n"
                                   "  step 3: frame 1, 6/60 s (100 ms)\n");
}

TEST_F(AniCommandsTest, InfoListsEverySizeOfEachFrame) {
    const std::string ani = folder.file("sizes.ani");
    // Frame 1 is one cursor file holding three sizes; the listing puts every size on that frame's
    // line, separated by semicolons, before frame 2.
    testing::writeContent(ani, test::riff({test::anih(2, 2, 6), test::frames({test::multiSizeCursor({16, 32, 48}), a})}));
    EXPECT_EQ(info({ani}), kInfoOk) << errors.str();
    EXPECT_NE(out.str().find("  frame 1: 16 x 16, 32 bits, hot spot 4,5; 32 x 32, 32 bits, hot spot 8,10; "
                             "48 x 48, 32 bits, hot spot 12,16\n"
                             "  frame 2: 32 x 32, 4 bits, hot spot 1,2\n"),
              std::string::npos)
        << out.str();
}

TEST_F(AniCommandsTest, InfoListsTheSizeTheReaderTakesFromTheImageHeader) {
    // Real cursors give half the height in the directory; the image's header holds the truth.
    Bytes halfHeight = test::cursorFrame(kWhite, 1, 20);
    // Byte 7 is the first directory entry's height, after the 6-byte file header and the width at
    // byte 6. It now says 16 while the image's own header keeps 32, and 32 x 32 is listed.
    halfHeight[7] = 16;
    Bytes says256 = writeIconFile(Image(16, 16, kWhite), 8, test::kFixtureTransparent);
    // A width and height byte of 0 is how the directory writes 256; the image header's 16 x 16 is
    // listed instead.
    says256[6] = says256[7] = 0;
    Bytes headerOutsideFile = writeIconFile(Image(16, 16, kWhite), 8, test::kFixtureTransparent);
    // Cutting the file to 22 bytes keeps only the 6-byte header and the 16-byte directory entry,
    // so no image header is left and the listing falls back to the directory's 48 x 48 and 8 bits.
    headerOutsideFile[6] = headerOutsideFile[7] = 48;
    headerOutsideFile[12] = 8;  // the directory's bit count
    headerOutsideFile.resize(22);
    const struct {
        const char* name;
        const Bytes& bytes;
        const char* entry;
    } cases[] = {
        {"half.cur", halfHeight, "entry 1: 32 x 32, 4 bits, hot spot 1,20"},
        {"says256.ico", says256, "entry 1: 16 x 16, 8 bits"},
        {"cut.ico", headerOutsideFile, "entry 1: 48 x 48, 8 bits"},
    };
    for (const auto& c : cases) {
        const std::string path = folder.file(c.name);
        testing::writeContent(path, c.bytes);
        EXPECT_EQ(info({path}), kInfoOk) << errors.str();
        // A newline on both sides makes the entry match a whole line, not the start of a longer
        // one.
        EXPECT_NE(out.str().find(std::string("\n  ") + c.entry + "\n"), std::string::npos) << out.str();
    }

    // A frame of an animated cursor keeps its hot spot where the image's header puts the rows.
    const std::string ani = folder.file("half.ani");
    testing::writeContent(ani, test::riff({test::anih(1, 1, 6), test::frames({halfHeight})}));
    EXPECT_EQ(info({ani}), kInfoOk) << errors.str();
    // Row 20 of the hot spot lies past the 16 rows the directory claims but inside the header's
    // 32, and it is listed unchanged.
    EXPECT_NE(out.str().find("  frame 1: 32 x 32, 4 bits, hot spot 1,20\n"), std::string::npos) << out.str();
}

// --info reads headers only: a thousand large PNG frames cost no decoding.
TEST_F(AniCommandsTest, InfoDecodesNoFrame) {
    const std::string ani = folder.file("big.ani");
    // 1024 frames, each a 256 x 256 cursor frame stored as PNG with hot spot 3,4, and 1024 steps
    // at rate 2.
    testing::writeContent(ani, test::riff({test::anih(1024, 1024, 2),
                                           test::frames(std::vector<Bytes>(1024, test::pngCursorFrame(256, 3, 4)))}));

    EXPECT_EQ(info({ani}), kInfoOk) << errors.str();

    // The fake decoder counts its decodes; zero means every frame was described from its header
    // alone, down to the last one checked below.
    EXPECT_EQ(decoder.decodes, 0);
    EXPECT_NE(out.str().find("animated cursor, 1024 frames, 1024 steps"), std::string::npos);
    EXPECT_NE(out.str().find("\n  frame 1024: 256 x 256, 32 bits (PNG), hot spot 3,4\n"), std::string::npos) << out.str();
}

TEST_F(AniCommandsTest, InfoReportsEachUnreadableFileAndGoesOn) {
    const std::string hostile = folder.file("h.ani");
    testing::writeContent(hostile, test::riff({test::anih(1, 1, 1), test::anih(1, 1, 1), test::frames({a})}));
    const std::string text = folder.write("t.txt", "hello");

    // All four files are tried in order; one failure makes the status kInfoUnreadable even though
    // frameA is still listed.
    EXPECT_EQ(info({hostile, text, folder.file("none.cur"), frameA}), kInfoUnreadable);

    // Errors come in argument order, one line each. A file that cannot be opened gets "cannot
    // read" before its path; a file that opens but cannot be parsed gets its path and the reader's
    // reason, here the second header chunk.
    EXPECT_EQ(errors.str(), "pixalon: " + hostile + ": The file holds a second \"anih\" chunk.\n" + "pixalon: " + text +
                                ": not an icon, cursor, animated cursor, X cursor, .icns or program file\n" + "pixalon: cannot read " +
                                folder.file("none.cur") + ": No such file or directory\n");
    EXPECT_EQ(out.str(), frameA + ": cursor, 1 entry\n  entry 1: 32 x 32, 4 bits, hot spot 1,2\n");
    // With no file at all the command reports a usage error.
    EXPECT_EQ(info({}), kInfoUsage);
}

}  // namespace
}  // namespace pix
