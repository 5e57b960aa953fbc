/*
 * Tests RsvgDrawingRenderer through one shared const instance. It checks how sizes in CSS units
 * become a natural size, how a drawing fills the size it is rendered at, and that gzip-compressed
 * text draws like plain text. It also checks that no file or FIFO a drawing names is ever opened,
 * that costly or broken inputs are refused with an error naming the cause, that a live drawing
 * keeps its share of a DecodeBudget, and how a drawing is recognised by its first bytes. Inputs
 * come from the CraftedDrawings helpers. File access is watched with inotify on a real picture and
 * with a FifoWatch thread on a named pipe.
 */
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "formats/svg/CraftedDrawings.h"
#include "formats/svg/RsvgDrawingRenderer.h"
#include "support/TempFolder.h"

namespace pix::testing {
namespace {

const RsvgDrawingRenderer renderer;

// Records a failure together with the error text, but still returns the null, so each caller's
// ASSERT_TRUE is what stops the test.
std::unique_ptr<Drawing> readOrFail(const Bytes& bytes) {
    std::string error;
    auto drawing = renderer.read(bytes, error);
    EXPECT_NE(drawing, nullptr) << error;
    return drawing;
}

// Columns of row `y` whose pixel is mostly opaque.
int opaqueColumns(const RgbaImage& image, int y) {
    // A column counts only when its alpha is above 127, so pixels along a faint antialiased edge
    // are not counted.
    int count = 0;
    for (int x = 0; x < image.width; ++x) count += image.at(x, y).a > 127;
    return count;
}

// The expected natural sizes follow from 96 pixels per inch: 48pt is 48 * 96 / 72 = 64, 0.5in and
// 12.7mm are both 48, 2.54cm is 96 and 1.27cm is 48. A width and height of 100% fall back to the
// viewBox's 64.
TEST(DrawingUnits, CssUnitsAreReadAsLibrsvgReadsThemAndTheViewBoxFillsEachSizeExactly) {
    // A square over the left half of a 64-unit viewBox, under each way of giving the size.
    struct Case {
        std::string width, height;
        ImageSize natural;
    };
    const Case cases[] = {
        {"48pt", "48pt", {64, 64}}, {"0.5in", "0.5in", {48, 48}}, {"12.7mm", "12.7mm", {48, 48}},
        {"2.54cm", "1.27cm", {96, 48}}, {"64px", "64", {64, 64}}, {"100%", "100%", {64, 64}},
    };
    // With preserveAspectRatio='none' the 64-unit viewBox is stretched straight onto the 64 x 64
    // render, whatever the natural size. The rect's 32 units therefore cover exactly columns 0 to
    // 31.
    for (const Case& c : cases) {
        const std::string text = "<svg xmlns='http://www.w3.org/2000/svg' width='" + c.width + "' height='" +
                                 c.height + "' viewBox='0 0 64 64' preserveAspectRatio='none'>"
                                 "<rect width='32' height='64' fill='#ff0000'/></svg>";
        const auto drawing = readOrFail(bytesOf(text));
        ASSERT_TRUE(drawing);
        EXPECT_EQ(drawing->naturalSize(), c.natural) << c.width;
        std::string error;
        const auto image = drawing->render(64, 64, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(opaqueColumns(*image, 10), 32) << c.width;
        EXPECT_EQ(image->at(31, 10), (Rgba{255, 0, 0, 255})) << c.width;
        EXPECT_EQ(image->at(32, 10).a, 0) << c.width;
    }
}

// A 40 x 20 drawing rendered at 32 x 32 keeps its proportions. The scale is 0.8, giving 32 x 16,
// centred with 8 empty rows above. Rows 8 to 23 are green and rows 7 and 24 are clear.
TEST(DrawingUnits, AProportionedDrawingIsCentredAndAnSvgzDrawsAsItsText) {
    const std::string text = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                             "<rect width='40' height='20' fill='#00ff00'/></svg>";
    for (const Bytes& bytes : {bytesOf(text), gzipped(bytesOf(text))}) {
        const auto drawing = readOrFail(bytes);
        ASSERT_TRUE(drawing);
        EXPECT_EQ(drawing->naturalSize(), (ImageSize{40, 20}));
        std::string error;
        const auto image = drawing->render(32, 32, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->at(16, 7).a, 0);
        EXPECT_EQ(image->at(16, 8), (Rgba{0, 255, 0, 255}));
        EXPECT_EQ(image->at(16, 23), (Rgba{0, 255, 0, 255}));
        EXPECT_EQ(image->at(16, 24).a, 0);
    }
}

// Watches a FIFO: a reader opening it lets a non-blocking writer open too, which is
// noted and closed at once, so the reader sees its end rather than blocking.
class FifoWatch {
public:
    // thread_ is declared last, so it is constructed after path_ and both atomics exist, and
    // watch() never sees them uninitialised.
    explicit FifoWatch(std::string path) : path_(std::move(path)), thread_([this] { watch(); }) {}
    // The loop checks stop_ about once a millisecond, so join returns soon after the flag is set.
    ~FifoWatch() {
        stop_ = true;
        thread_.join();
    }
    bool opened() const { return opened_; }

private:
    // A write-only, non-blocking open of a FIFO succeeds only while some reader holds it open.
    // Success therefore means the code under test opened the pipe for reading, and closing at once
    // hands that reader an end of file instead of leaving it blocked.
    void watch() {
        while (!stop_) {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                opened_ = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::string path_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> opened_{false};
    std::thread thread_;
};

// The picture is watched for any open or read. The references cover an absolute path, a file URL,
// a relative name, the FIFO, standard input, a system file and an HTTP address on the local
// machine.
TEST(DrawingReferences, NoFileADrawingNamesIsOpenedAndTheDrawingRendersWithoutIt) {
    TempFolder folder;
    const std::string picture = folder.file("secret.png");
    writeContent(picture, solidPng(32, 32, 255, 0, 0));
    const std::string fifo = folder.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int watch = ::inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, picture.c_str(), IN_OPEN | IN_ACCESS), 0);
    FifoWatch fifoWatch(fifo);

    const std::string references[] = {picture, "file://" + picture, "secret.png", fifo, "/dev/stdin",
                                      "/etc/passwd", "http://127.0.0.1:9/x.png"};
    std::string body;
    for (const std::string& reference : references) body += imageOf(reference);
    // An external entity and a DTD are refused before any is read.
    const std::string text = drawingAround(body + "<use href='" + picture + "#a'/><rect fill='url(" + picture +
                                           "#p)' width='4' height='4'/>");
    const auto drawing = readOrFail(bytesOf(text));
    ASSERT_TRUE(drawing);
    std::string error;
    const auto image = drawing->render(32, 32, error);
    ASSERT_TRUE(image) << error;
    // The marker square must still be drawn while pixel 20,20, which the red 32 x 32 picture would
    // cover, stays clear.
    EXPECT_EQ(image->at(0, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(image->at(20, 20).a, 0) << "a referenced picture was drawn";
    // The drawing must report the refused reference, and its first note must name the picture's
    // path.
    ASSERT_FALSE(drawing->notes().empty());
    EXPECT_NE(drawing->notes().front().find(picture), std::string::npos);

    // Each prologue tries a different way to reach a file through the DTD: a system identifier, an
    // external general entity and an external parameter entity. The results are ignored, because
    // only the absence of file access below matters.
    for (const std::string& prologue :
         {"<!DOCTYPE svg SYSTEM '" + fifo + "'>", "<!DOCTYPE svg [<!ENTITY x SYSTEM '" + fifo + "'>]>",
          "<!DOCTYPE svg [<!ENTITY % p SYSTEM '" + picture + "'> %p;]>"}) {
        const std::string withEntity = drawingAround("<text>&x;</text>", 32, prologue);
        std::string ignored;
        renderer.read(bytesOf(withEntity), ignored);
    }
    char events[4096];
    // The inotify descriptor is non-blocking, so read returns -1 when no event is queued. A result
    // of 0 or less therefore means the picture was never opened or read, including during the
    // entity attempts above.
    EXPECT_LE(::read(watch, events, sizeof events), 0) << "the referenced picture was opened";
    ::close(watch);
    EXPECT_FALSE(fifoWatch.opened()) << "the FIFO was opened";
}

// Each case must make read return null with an error that contains the listed cause.
TEST(DrawingLimits, CostlyAndBrokenDrawingsAreRefusedNamingTheCause) {
    // The header claims 8192 x 4096 while carrying one pixel of data, so the refusal has to come
    // from the header alone.
    const Bytes hugeEmbedded = claimedPng(8192, 4096);
    std::string manyEmbedded;
    // Five pictures claiming 2048 x 2048 each add up to 5 x 4,194,304 = 20,971,520 pixels, which
    // the test expects to be refused only together.
    const std::string midPicture = imageOf(pngUri(claimedPng(2048, 2048)));
    for (int i = 0; i < 5; ++i) manyEmbedded += midPicture;
    struct Case {
        const char* what;
        Bytes bytes;
        const char* cause;
    };
    const Case cases[] = {
        {"billion laughs", bytesOf(billionLaughs()), "too large: its entities expand without end"},
        {"20,000 deep", bytesOf(nestedGroups(20000)), "too deep"},
        {"60,000 elements", bytesOf(drawingAround(repeated("<g/>", 60000))), "too large: more than 50000 elements"},
        {"an .svgz over 16 MB",
         gzipped(bytesOf(drawingAround("<!--" + std::string(17 * 1024 * 1024, ' ') + "-->"))),
         "inflates to more than 16 MB"},
        {"a damaged .svgz", Bytes{0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 3, 1, 2, 3}, "damaged"},
        {"an external entity", bytesOf(drawingAround("<text>&x;</text>", 32,
                                                     "<!DOCTYPE svg [<!ENTITY x SYSTEM '/etc/hostname'>]>")),
         "external reference refused"},
        {"one embedded picture over the limit", bytesOf(drawingAround(imageOf(pngUri(hugeEmbedded)))),
         "embeds pictures too large: 8192 x 4096"},
        {"embedded pictures over the limit together", bytesOf(drawingAround(manyEmbedded)), "embeds pictures too large"},
        {"an embedded PNG of compressed text", bytesOf(drawingAround(imageOf(pngUri(solidPng(4, 4, 1, 2, 3, 127, 1024 * 1024))))),
         "compressed text"},
        {"an embedded drawing",
         bytesOf(drawingAround(imageOf("data:image/svg+xml;base64," + base64(bytesOf(billionLaughs()))))),
         "not PNG or JPEG"},
        {"an embedded PNG claimed to be another kind",
         bytesOf(drawingAround(imageOf("data:image/x-icon;base64," + base64(solidPng(4, 4, 1, 2, 3))))),
         "not PNG or JPEG"},
        {"200 elements through a filter of ten octaves",
         bytesOf(drawingAround("<defs><filter id='f'><feGaussianBlur stdDeviation='9'/>"
                               "<feTurbulence baseFrequency='0.9' numOctaves='10'/></filter></defs>" +
                               repeated("<rect width='9' height='9' filter='url(#f)'/>", 200))),
         "too costly to draw: 200 elements drawn through filters of up to 11 steps"},
        {"one filtered group used 300 times",
         bytesOf(drawingAround("<defs><filter id='f'><feGaussianBlur stdDeviation='9'/></filter></defs>"
                               "<g id='g' style='filter:url(#f)'><rect width='9' height='9'/></g>" +
                               repeated("<use href='#g' x='3'/>", 300))),
         "too costly to draw: 301 elements"},
        {"a web page", bytesOf("<html><body><svg/></body></html>"), "not a drawing: its first element is <html>"},
        {"broken XML", bytesOf("<svg xmlns='http://www.w3.org/2000/svg'><g></svg>"), "not a drawing"},
    };
    // The text of the PNG case is 127 zTXt chunks, each inflating to 1 MiB. The filter case's
    // message counts the blur plus turbulence of ten octaves as 11 steps. The <use> case counts
    // the group itself plus its 300 uses as 301 elements.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(renderer.read(c.bytes, error), nullptr) << c.what;
        EXPECT_NE(error.find(c.cause), std::string::npos) << c.what << ": " << error;
    }
}

// A 16 x 16 picture is stretched over the 32 x 32 drawing, so pixel 20,20, clear of the marker,
// must carry its colour, and no note is expected.
TEST(DrawingLimits, EmbeddedPicturesWithinTheLimitsAreDrawn) {
    const std::string text = drawingAround(imageOf(pngUri(solidPng(16, 16, 200, 100, 50))), 32);
    const auto drawing = readOrFail(bytesOf(text));
    ASSERT_TRUE(drawing);
    EXPECT_TRUE(drawing->notes().empty());
    std::string error;
    const auto image = drawing->render(32, 32, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->at(20, 20), (Rgba{200, 100, 50, 255}));
}

// With a budget of 1 and the drawing holding it, the other thread's hold(1) has to wait. held is
// set only after hold returns, so it must stay false through the 50 ms sleep and become true once
// reset frees the share.
TEST(DrawingLimits, ADrawingHoldsItsCostFromTheBudgetWhileItLives) {
    DecodeBudget budget(1);
    std::string error;
    auto drawing = renderer.read(bytesOf(drawingAround("")), error, &budget);
    ASSERT_TRUE(drawing) << error;
    std::atomic<bool> held{false};
    std::thread other([&] {
        const auto hold = budget.hold(1);
        held = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(held) << "another decode went ahead beside the drawing";
    drawing.reset();
    other.join();
    EXPECT_TRUE(held);
}

// An XML declaration and a comment before <svg> must not stop recognition, and a gzipped copy must
// be recognised as well. An HTML page and a PNG must not be.
TEST(DrawingText, ADrawingIsToldByTheStartOfItsTextCompressedOrNot) {
    const Bytes text = bytesOf("<?xml version='1.0'?><!-- made by hand --><svg xmlns='http://www.w3.org/2000/svg'/>");
    EXPECT_TRUE(renderer.isDrawing(text));
    EXPECT_TRUE(renderer.isDrawing(gzipped(text)));
    EXPECT_FALSE(renderer.isDrawing(bytesOf("<html></html>")));
    EXPECT_FALSE(renderer.isDrawing(solidPng(2, 2, 0, 0, 0)));
}

}  // namespace
}  // namespace pix::testing
