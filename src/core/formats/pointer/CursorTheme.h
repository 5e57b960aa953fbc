#pragma once
#include <optional>
#include <string>
#include <vector>

#include "io/Bytes.h"
#include "formats/pointer/CursorNames.h"

namespace pix {

class PictureDecoder;

// One name's X cursor file.
struct ThemeCursor {
    std::string role;
    Bytes xcursor;
};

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
};

// Writes DIR/index.theme, DIR/cursor.theme and DIR/cursors/NAME for every cursor, with the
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
};

// A theme's name or the theme it inherits: one line of text, not empty.
bool isOneLineThemeText(const std::string& text);

// Reads and converts every file before DIR is touched, then writes the theme
// (writeCursorTheme). False with one line saying which file or folder failed and why.
bool makeCursorTheme(const CursorThemeRequest& request, const PictureDecoder& decoder, std::string& error);

}  // namespace pix
