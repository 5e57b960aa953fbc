/*
 * Reads SVG and gzipped SVG bytes into a drawing that librsvg renders, with every library call
 * going through the loaded DrawingLibraries table. read finds the drawing's text and surveys it,
 * holding decode budget first for the text and then for the cost the survey measures, and only
 * then builds a librsvg handle with no base file. The handle, the notes about outside references
 * and the budget hold all move into an RsvgDrawing. That drawing fixes its natural size once, at
 * 96 pixels an inch, and each render call draws into a fresh Cairo surface and converts it to
 * straight RGBA.
 */
#include "formats/svg/RsvgDrawingRenderer.h"

#include <cmath>
#include <string_view>

#include "formats/svg/DrawingLibraries.h"
#include "formats/svg/DrawingSurvey.h"
#include "formats/svg/DrawingText.h"

namespace pix {

namespace {

// What the renderer holds besides the text, measured: about 2.5 KB an element, and each
// embedded pixel twice (decoded, then as a surface).
constexpr std::int64_t kBytesPerElement = 3 * 1024;
constexpr std::int64_t kBytesPerEmbeddedPixel = 8;
constexpr std::int64_t kRenderBytes = 2 * 256 * 256 * 4;
constexpr double kCssPixelsPerInch = 96;

// Takes `error` over: its message is copied before the GError is freed, and a null error or
// message gives "cannot be drawn". Trailing newlines and spaces are trimmed so the text can end a
// longer sentence.
std::string errorText(const DrawingLibraries& f, GError* error) {
    std::string text = error && error->message ? error->message : "cannot be drawn";
    if (error) f.freeError(error);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// librsvg's own words, where its limits are the cause.
std::string renderFailure(std::string text) {
    // Matches substrings of librsvg's message; any other message passes through unchanged.
    if (text.find("instancing limit") != std::string::npos || text.find("too many") != std::string::npos)
        return "the drawing is too large: it reuses its parts too many times";
    if (text.find("XML parse error") != std::string::npos) return "not a drawing: " + text;
    return text;
}

// Clamps to 1e6 before rounding so the int cannot overflow, and to at least 1: 0.4 rounds to 0 and
// becomes 1, and 2.5e6 becomes 1000000.
int pixelsOf(double length) { return std::max(1, static_cast<int>(std::lround(std::min(length, 1e6)))); }

class RsvgDrawing : public Drawing {
public:
    RsvgDrawing(const DrawingLibraries& f, RsvgHandle* handle, std::vector<std::string> notes, DecodeBudget::Hold hold)
        : f_(f), handle_(handle), notes_(std::move(notes)), hold_(std::move(hold)) {
        // CSS's 96 pixels an inch (1pt = 4/3 px), not librsvg's older default of 90.
        f_.setDpi(handle_, kCssPixelsPerInch);
        gdouble width = 0;
        gdouble height = 0;
        // Used only when librsvg gives an absolute size with both sides positive.
        if (f_.intrinsicPixels(handle_, &width, &height) && width > 0 && height > 0) {
            size_ = ImageSize{pixelsOf(width), pixelsOf(height)};
            return;
        }
        // Sized in percent or not at all: the viewBox gives the proportions and the size.
        gboolean hasWidth = FALSE;
        gboolean hasHeight = FALSE;
        gboolean hasViewBox = FALSE;
        RsvgLength ignoredWidth{};
        RsvgLength ignoredHeight{};
        RsvgRectangle viewBox{};
        f_.intrinsicDimensions(handle_, &hasWidth, &ignoredWidth, &hasHeight, &ignoredHeight, &hasViewBox, &viewBox);
        // When neither source gives a positive size, size_ stays empty and naturalSize reports
        // none.
        if (hasViewBox && viewBox.width > 0 && viewBox.height > 0)
            size_ = ImageSize{pixelsOf(viewBox.width), pixelsOf(viewBox.height)};
    }
    // The drawing owns one handle reference; copying is deleted so it is dropped exactly once.
    ~RsvgDrawing() override { f_.unref(handle_); }
    RsvgDrawing(const RsvgDrawing&) = delete;
    RsvgDrawing& operator=(const RsvgDrawing&) = delete;

    std::optional<ImageSize> naturalSize() const override { return size_; }
    std::vector<std::string> notes() const override { return notes_; }

    std::optional<RgbaImage> render(int width, int height, std::string& error) const override {
        // Each call draws on a surface of its own, so calls share no pixels.
        cairo_surface_t* surface = f_.createSurface(CAIRO_FORMAT_ARGB32, width, height);
        // Cairo gives an error surface rather than null on failure, so the status is checked and
        // that surface is still destroyed.
        if (f_.surfaceStatus(surface) != CAIRO_STATUS_SUCCESS) {
            f_.destroySurface(surface);
            error = "no memory for a " + std::to_string(width) + " x " + std::to_string(height) + " picture";
            return std::nullopt;
        }
        cairo_t* context = f_.createContext(surface);
        const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
        GError* failure = nullptr;
        const bool drawn = f_.renderDocument(handle_, context, &viewport, &failure);
        // The context goes before the pixels are read; flushSurface then makes sure the drawing
        // has reached the memory surfaceData points to.
        f_.destroyContext(context);
        std::optional<RgbaImage> image;
        if (drawn) {
            f_.flushSurface(surface);
            image = straightPixels(f_.surfaceData(surface), f_.surfaceStride(surface), width, height);
        } else {
            // On failure the image stays empty and `error` carries librsvg's message as
            // renderFailure words it.
            error = renderFailure(errorText(f_, failure));
        }
        f_.destroySurface(surface);
        return image;
    }

private:
    // Cairo's premultiplied native-endian ARGB to straight RGBA.
    static RgbaImage straightPixels(const unsigned char* data, int stride, int width, int height) {
        RgbaImage image(width, height);
        for (int y = 0; y < height; ++y) {
            // The stride may exceed width * 4, so each row starts at its own offset; pixels are
            // read as 32-bit words, so alpha is the top byte whatever the byte order.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < width; ++x) {
                const std::uint32_t argb = row[x];
                const int a = static_cast<int>(argb >> 24);
                const auto straight = [a](std::uint32_t c) {
                    // Undoes premultiplication with rounding: at a = 128 a stored 64 gives (64 *
                    // 255 + 64) / 128 = 128; a = 0 gives black, and the min caps a colour stored
                    // above its alpha at 255.
                    return static_cast<std::uint8_t>(a == 0 ? 0 : std::min<int>(255, (static_cast<int>(c) * 255 + a / 2) / a));
                };
                image.at(x, y) = {straight(argb >> 16 & 0xFF), straight(argb >> 8 & 0xFF), straight(argb & 0xFF),
                                  static_cast<std::uint8_t>(a)};
            }
        }
        return image;
    }

    const DrawingLibraries& f_;
    RsvgHandle* handle_;
    std::optional<ImageSize> size_;
    std::vector<std::string> notes_;
    DecodeBudget::Hold hold_;
};

}  // namespace

bool RsvgDrawingRenderer::isDrawing(const std::vector<std::uint8_t>& bytes) const {
    // An XML preamble, comments or a doctype may come first; the root element is near the start.
    const Bytes head = drawingTextHead(bytes, 4096);
    // A plain substring test on the head drawingTextHead gives, at most 4096 bytes.
    return std::string_view(reinterpret_cast<const char*>(head.data()), head.size()).find("<svg") !=
           std::string_view::npos;
}

std::unique_ptr<Drawing> RsvgDrawingRenderer::read(const std::vector<std::uint8_t>& bytes, std::string& error,
                                                   DecodeBudget* budget) const {
    const DrawingLibraries* f = drawingLibraries(error);
    if (!f) return nullptr;
    DecodeBudget::Hold hold;
    // The text and the parser's pass through it, before the drawing's own cost is known.
    const auto textBytes = static_cast<std::int64_t>(isGzip(bytes) ? kMaxDrawingTextBytes : bytes.size());
    if (budget) hold = budget->hold(2 * textBytes);
    const auto text = drawingText(bytes, error);
    if (!text) return nullptr;
    const auto survey = surveyDrawing(*f, *text, error);
    if (!survey) return nullptr;
    // For example, 10,000 bytes of text with 100 elements and no pictures hold 10,000 + 307,200 +
    // 0 + 524,288 = 841,488 bytes.
    if (budget) {
        // The first hold is given back before the measured one is taken; the measured hold then
        // moves into the drawing and lasts as long as it does.
        hold.release();
        hold = budget->hold(static_cast<std::int64_t>(text->size()) + survey->elements * kBytesPerElement +
                            survey->embeddedPixels * kBytesPerEmbeddedPixel + kRenderBytes);
    }
    GInputStream* stream = f->memoryInputStream(text->data(), static_cast<gssize>(text->size()), nullptr);
    GError* failure = nullptr;
    // No base file: librsvg then loads no file or address the drawing names, only data: URIs.
    RsvgHandle* handle = f->newHandle(stream, nullptr, RSVG_HANDLE_FLAGS_NONE, nullptr, &failure);
    // newHandle reads the stream synchronously, so the stream's reference is dropped here whether
    // or not a handle was made.
    f->unref(stream);
    if (!handle) {
        error = renderFailure(errorText(*f, failure));
        return nullptr;
    }
    std::vector<std::string> notes;
    // One note per outside reference the survey found; the drawing is still made without them.
    for (const std::string& reference : survey->outsideReferences)
        notes.push_back("its reference to " + reference +
                        " is not read (a drawing may only hold its pictures as data: URIs)");
    return std::make_unique<RsvgDrawing>(*f, handle, std::move(notes), std::move(hold));
}

}  // namespace pix
