#pragma once

namespace pix {

class Dialogs;
class Clipboard;
class ToolbarMovie;
class SettingsStore;
class PictureDecoder;
class PictureEncoder;
class DrawingRenderer;
class TextRasterizer;
class MainView;
class DesktopServices;
class FileTypeIcons;

// The platform services the editor uses; all outlive the editor.
struct Ports {
    Dialogs& dialogs;
    Clipboard& clipboard;
    ToolbarMovie& toolbar;
    SettingsStore& settings;
    PictureDecoder& decoder;
    TextRasterizer& text;
    MainView& view;
    DesktopServices& desktop;
    FileTypeIcons& fileTypeIcons;
    PictureEncoder& encoder;
    DrawingRenderer& drawings;
};

}  // namespace pix
