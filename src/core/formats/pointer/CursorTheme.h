#pragma once
#include <optional>
#include <string>
#include <vector>

#include "io/Bytes.h"
#include "formats/pointer/CursorNames.h"
#include "formats/pointer/WindowsCursorScheme.h"

namespace pix {

class PictureDecoder;
class PictureEncoder;

// One name's X cursor file.
struct ThemeCursor {
    std::string role;
    Bytes xcursor;
};

// A Windows scheme's images from 64 pixels up go in as PNG: a tenth of the bytes.
inline constexpr int kSchemePngFrom = 64;

// The folder under %WINDIR%\Cursors a scheme named `name` goes to: what Windows refuses in a
// file name becomes "_".
std::string windowsFolderName(const std::string& name);

// The index.theme text: the theme's name, its comment, the theme it falls back to (none when
// `inherits` is empty) and the mark that says we wrote it.
std::string cursorThemeIndex(const std::string& name, const std::string& comment, const std::string& inherits);
// The cursor.theme beside it, which names the theme's folder: a copy of the theme as the
// desktop's "default" pointer theme inherits the theme itself.
std::string cursorThemeSelf(const std::string& folderName);

// What goes into a theme's folder besides its cursors.
struct ThemeExtras {
    std::string index;
    std::string self;
    // thumbnail.png, the theme's main pointers as theme choosers show them; none when empty.
    Bytes thumbnail;
    // The Windows scheme's files, for DIR/windows; no folder when empty.
    std::vector<SchemeFile> windows;
};

// Writes DIR/index.theme, DIR/cursor.theme, DIR/thumbnail.png, DIR/windows/* and DIR/cursors/NAME for every cursor, with the
// links as relative links beside them. DIR must be missing, an empty folder, or a theme we
// wrote (our index.theme beside what we write, nothing else), whose files are then replaced.
// DIR itself may not be a link, and every file is created anew without following links, so
// nothing outside DIR is ever written.
bool writeCursorTheme(const std::string& dir, const ThemeExtras& extras, const std::vector<ThemeCursor>& cursors,
                      const std::vector<CursorLink>& links, std::string& error);

// What a theme is made of: its folder, name, comment, the theme it falls back to (none when
// empty), a file (.cur, .ani or X cursor) for each name given a picture and the names
// linked by hand.
struct CursorThemeRequest {
    std::string dir;
    std::string name;
    std::string comment = "Pointer theme made with Pixalon";
    std::string inherits = "Adwaita";
    std::vector<std::pair<std::string, std::string>> roleFiles;
    std::vector<CursorLink> links;
    // The same theme as a Windows cursor scheme in DIR/windows, its images from `pngFrom`
    // pixels up stored as PNG.
    bool windows = false;
    int pngFrom = kSchemePngFrom;
};

// A theme's name or the theme it inherits: one line of text, not empty.
bool isOneLineThemeText(const std::string& text);

// Reads and converts every file before DIR is touched, then writes the theme
// (writeCursorTheme), with a thumbnail when `encoder` is given. False with one line saying
// which file or folder failed and why.
bool makeCursorTheme(const CursorThemeRequest& request, const PictureDecoder& decoder, const PictureEncoder* encoder,
                     std::string& error);

}  // namespace pix
