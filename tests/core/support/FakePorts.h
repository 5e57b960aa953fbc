#pragma once
// Scripted stand-ins for every platform port: answers are queued beforehand, and what the
// editor asked for is recorded for the test to inspect. Header-only so that the
// benchmarks can use them too.
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ports/Ports.h"
#include "ports/Clipboard.h"
#include "ports/DesktopServices.h"
#include "ports/Dialogs.h"
#include "ports/FileTypeIcons.h"
#include "ports/MainView.h"
#include "ports/PictureDecoder.h"
#include "ports/SettingsStore.h"
#include "ports/TextRasterizer.h"
#include "ports/ToolbarMovie.h"
#include "FakeDrawings.h"
#include "FakePngCodec.h"

namespace pix::testing {

struct ShownMessage {
    std::string text;
    std::string title;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
};

class FakeDialogs : public Dialogs {
public:
    // Answers given in turn; when none is queued, the first button of the box (Ok, Yes).
    std::deque<MessageAnswer> answers;
    // Colours chosen in turn; nullopt (or an empty queue) is a cancel.
    std::deque<std::optional<Color>> colors;
    // File dialog results in turn; nullopt (or an empty queue) is a cancel.
    std::deque<std::optional<FileDialogResult>> files;
    // Run while the modal dialog is "open"; empty: the dialog closes untouched.
    std::function<void(SaveDepthDialog&)> onSaveDepthDialog;
    std::function<void(HotspotEditor&)> onHotspotEditor;
    std::function<void(TextDialog&)> onTextDialog;
    std::function<void(LargePictureImport&)> onLargePictureImport;
    std::function<void(IconSizeDialog&)> onIconSizeDialog;
    std::function<void(IconSetExport&)> onIconSetExport;
    // The New Image and Image Depth answers in turn; nullopt (or an empty queue) is a cancel.
    std::deque<std::optional<ImageFormat>> newImages;
    std::deque<std::optional<int>> imageDepths;
    std::vector<ImageFormat> newImageStarts;
    std::vector<int> imageDepthStarts;
    // The Nominal Size answers in turn, and what each asking started from.
    std::deque<std::optional<int>> nominalSizes;
    std::vector<int> nominalSizeStarts;
    // The sizes chosen for a drawing in turn; an empty choice (or queue) is a cancel.
    std::deque<std::vector<int>> drawingSizes;
    std::vector<std::vector<int>> drawingSizeStarts;
    // Run as each message box shows.
    std::function<void()> onMessage;

    std::vector<ShownMessage> messages;
    std::vector<FileDialogRequest> fileRequests;
    int colorDialogs = 0;
    std::vector<std::optional<Color>> colorStarts;
    std::vector<bool> colorAlphaOffered;
    int saveDepthDialogs = 0;
    int hotspotEditors = 0;
    int textDialogs = 0;
    int largePictureImports = 0;
    int iconSizeDialogs = 0;
    int iconSetExports = 0;

    MessageAnswer message(const std::string& text, const std::string& title, MessageButtons buttons,
                          MessageIcon icon) override {
        messages.push_back({text, title, buttons, icon});
        if (onMessage) onMessage();
        if (answers.empty()) return firstButton(buttons);
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::optional<Color> chooseColor(std::optional<Color> start, bool withAlpha) override {
        ++colorDialogs;
        colorAlphaOffered.push_back(withAlpha);
        colorStarts.push_back(start);
        return take(colors);
    }

    std::optional<ImageFormat> chooseNewImage(const ImageFormat& start) override {
        newImageStarts.push_back(start);
        return take(newImages);
    }

    std::optional<std::vector<int>> chooseDrawingSizes(const std::vector<int>& checked) override {
        drawingSizeStarts.push_back(checked);
        if (drawingSizes.empty() || drawingSizes.front().empty()) return std::nullopt;
        std::vector<int> chosen = drawingSizes.front();
        drawingSizes.pop_front();
        return chosen;
    }

    std::optional<int> chooseImageDepth(int current) override {
        imageDepthStarts.push_back(current);
        return take(imageDepths);
    }

    std::optional<int> chooseNominalSize(int current) override {
        nominalSizeStarts.push_back(current);
        return take(nominalSizes);
    }

    std::optional<FileDialogResult> chooseFile(const FileDialogRequest& request) override {
        fileRequests.push_back(request);
        return take(files);
    }

    void showSaveDepthDialog(SaveDepthDialog& dialog) override {
        ++saveDepthDialogs;
        if (onSaveDepthDialog) onSaveDepthDialog(dialog);
    }

    void showHotspotEditor(HotspotEditor& editor) override {
        ++hotspotEditors;
        if (onHotspotEditor) onHotspotEditor(editor);
    }

    void showTextDialog(TextDialog& dialog) override {
        ++textDialogs;
        if (onTextDialog) onTextDialog(dialog);
    }

    void showLargePictureImport(LargePictureImport& import) override {
        ++largePictureImports;
        if (onLargePictureImport) onLargePictureImport(import);
    }

    void showIconSizeDialog(IconSizeDialog& dialog) override {
        ++iconSizeDialogs;
        if (onIconSizeDialog) onIconSizeDialog(dialog);
    }
    void showIconSetExport(IconSetExport& dialog) override {
        ++iconSetExports;
        if (onIconSetExport) onIconSetExport(dialog);
    }

private:
    static MessageAnswer firstButton(MessageButtons buttons) {
        return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel ? MessageAnswer::Yes
                                                                                          : MessageAnswer::Ok;
    }

    template <class T>
    static std::optional<T> take(std::deque<std::optional<T>>& queue) {
        if (queue.empty()) return std::nullopt;
        std::optional<T> value = std::move(queue.front());
        queue.pop_front();
        return value;
    }
};

class FakeClipboard : public Clipboard {
public:
    std::optional<Image> content;
    int clears = 0;

    bool hasBitmap() const override { return content.has_value(); }
    std::optional<Image> bitmap() const override { return content; }
    Color seeThrough = kNoColor;

    void setBitmap(const Image& image, Color transparent) override {
        content = image;
        seeThrough = transparent;
    }
    void clear() override {
        content.reset();
        ++clears;
    }
};

class FakeToolbar : public ToolbarMovie {
public:
    std::map<std::string, std::string> variables;
    std::vector<std::pair<std::string, std::string>> log;  // every SetVariable in order

    void setVariable(const std::string& name, const std::string& value) override {
        variables[name] = value;
        log.emplace_back(name, value);
    }
    std::string getVariable(const std::string& name) const override {
        const auto found = variables.find(name);
        return found == variables.end() ? std::string() : found->second;
    }
    // The value last written, or "<unset>".
    std::string value(const std::string& name) const {
        const auto found = variables.find(name);
        return found == variables.end() ? "<unset>" : found->second;
    }
};

class FakeSettings : public SettingsStore {
public:
    std::map<std::pair<std::string, std::string>, std::string> values;
    int writes = 0;

    std::string readSetting(const std::string& section, const std::string& key,
                            const std::string& defaultValue) const override {
        const auto found = values.find({section, key});
        return found == values.end() ? defaultValue : found->second;
    }
    void writeSetting(const std::string& section, const std::string& key, const std::string& value) override {
        values[{section, key}] = value;
        ++writes;
    }
};

class FakeDecoder : public PictureDecoder {
public:
    // The picture every decode returns, as decodeKeepingAlpha gives it (decode() makes pixels
    // less than half opaque kNoColor and the others opaque); nullopt fails with errorText.
    std::optional<Image> result;
    std::string errorText = "not a picture";
    // What the picture's header says, read before decoding; nullopt: the decoder cannot tell.
    std::optional<ImageSize> headerSize;
    int bytesPerPixel = kPictureBytesPerPixel;
    // Each decode lasts this long, so that a batch's decodes would overlap if allowed to.
    std::chrono::milliseconds decodeTime{0};
    mutable std::atomic<int> decodes = 0;
    // Decodes under way at once, and the most there ever were.
    mutable std::atomic<int> decoding = 0;
    mutable std::atomic<int> mostAtOnce = 0;

    std::optional<ImageSize> size(const std::vector<std::uint8_t>&) const override { return headerSize; }
    int decodeBytesPerPixel(const std::vector<std::uint8_t>&) const override { return bytesPerPixel; }
    std::optional<Image> decode(const std::vector<std::uint8_t>& bytes, std::string& error) const override {
        auto picture = decodeKeepingAlpha(bytes, error);
        if (picture)
            for (Color& c : picture->pixels) c = alphaOf(c) < 128 ? kNoColor : opaque(c);
        return picture;
    }
    std::optional<Image> decodeKeepingAlpha(const std::vector<std::uint8_t>&, std::string& error) const override {
        ++decodes;
        const int now = ++decoding;
        for (int most = mostAtOnce; now > most && !mostAtOnce.compare_exchange_weak(most, now);) {}
        std::this_thread::sleep_for(decodeTime);
        --decoding;
        if (!result) error = errorText;
        return result;
    }
    // The picture with its opacity: `withAlpha` when given, else `result` with its
    // transparent pixels see-through (not counted as a decode).
    std::optional<RgbaImage> withAlpha;
    std::optional<RgbaImage> decodeWithAlpha(const std::vector<std::uint8_t>&, std::string& error) const override {
        if (withAlpha) return withAlpha;
        if (!result) {
            error = errorText;
            return std::nullopt;
        }
        RgbaImage pixels(result->width, result->height);
        for (std::size_t i = 0; i < pixels.pixels.size(); ++i) {
            const Color c = result->pixels[i];
            if (c != kNoColor)
                pixels.pixels[i] = {static_cast<std::uint8_t>(redOf(c)), static_cast<std::uint8_t>(greenOf(c)),
                                    static_cast<std::uint8_t>(blueOf(c)), 255};
        }
        return pixels;
    }
};

// Every character is a full block of glyphWidth x glyphHeight, side by side.
class FakeTextRasterizer : public TextRasterizer {
public:
    int glyphWidth = 3;
    int glyphHeight = 5;
    std::vector<std::pair<std::string, FontSpec>> requests;

    GlyphMask rasterize(const std::string& utf8, const FontSpec& font) override {
        requests.emplace_back(utf8, font);
        GlyphMask mask;
        mask.width = glyphWidth * static_cast<int>(utf8.size());
        mask.height = utf8.empty() ? 0 : glyphHeight;
        mask.coverage.assign(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height), 255);
        return mask;
    }
};

class FakeMainView : public MainView {
public:
    int refreshes = 0;
    bool shown = false;
    int processedEvents = 0;
    int minimizes = 0;
    int endPrograms = 0;
    int canvasFocuses = 0;
    int selectionPopups = 0;
    bool marqueeTimerRunning = false;
    // Run at every processEvents, as if a window event arrived then.
    std::function<void()> onProcessEvents;

    void showWindow() override { shown = true; }
    void refresh() override { ++refreshes; }
    void processEvents() override {
        ++processedEvents;
        if (onProcessEvents) onProcessEvents();
    }
    void minimize() override { ++minimizes; }
    void endProgram() override { ++endPrograms; }
    void setMarqueeTimer(bool running) override { marqueeTimerRunning = running; }
    void focusCanvas() override { ++canvasFocuses; }
    void showSelectionPopup() override { ++selectionPopups; }
    std::vector<std::string> animatedCursorsShown;
    void showAnimatedCursor(const std::string& path) override { animatedCursorsShown.push_back(path); }
};

class FakeDesktop : public DesktopServices {
public:
    std::string executable = "/opt/pixalon/bin/pixalon";
    std::vector<std::string> openedDocuments;
    std::vector<std::string> refreshedFolders;

    void openDocument(const std::string& path) override { openedDocuments.push_back(path); }
    std::string executablePath() const override { return executable; }
    void refreshApplicationCaches(const std::string& folder) override { refreshedFolders.push_back(folder); }
};

// The desktop's icons for file types: the same icon for every file, or none.
class FakeFileTypeIcons : public FileTypeIcons {
public:
    std::optional<Image> icon;
    mutable std::vector<std::pair<std::string, int>> requests;  // path and side asked for

    std::optional<Image> iconFor(const std::string& path, int side) const override {
        requests.emplace_back(path, side);
        return icon;
    }
};

// One of each fake, handed to the editor as its ports.
struct FakePorts {
    FakeDialogs dialogs;
    FakeClipboard clipboard;
    FakeToolbar toolbar;
    FakeSettings settings;
    FakeDecoder decoder;
    FakeTextRasterizer text;
    FakeMainView view;
    FakeDesktop desktop;
    FakeFileTypeIcons fileTypeIcons;
    FakePngCodec encoder;
    FakeDrawings drawings;

    Ports ports() {
        return Ports{dialogs, clipboard, toolbar, settings, decoder, text, view, desktop, fileTypeIcons, encoder,
                     drawings};
    }
};

}  // namespace pix::testing
