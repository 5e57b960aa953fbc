#pragma once
#include <optional>
#include <string>
#include <vector>

#include "io/Bytes.h"

namespace pix {

class PictureDecoder;

// A pointer role by its freedesktop name and the older X11 names desktops still ask for,
// which the theme gives as links to it.
struct CursorRole {
    const char* name;
    std::vector<const char*> aliases;
};
const std::vector<CursorRole>& cursorRoles();
const CursorRole* findCursorRole(const std::string& name);

// One role's X cursor file.
struct ThemeCursor {
    std::string role;
    Bytes xcursor;
};

// The index.theme text: the theme's name, a comment, the theme it falls back to (none when
// `inherits` is empty) and the mark that says we wrote it.
std::string cursorThemeIndex(const std::string& name, const std::string& inherits);

// Writes DIR/index.theme and DIR/cursors/ROLE for every cursor, with each role's aliases
// (those no cursor takes as its role) as relative links. DIR must be missing, an empty
// folder, or a theme we wrote (our index.theme and a cursors folder of files and links,
// nothing else), whose cursors are then replaced. DIR itself may not be a link, and every
// file is created anew without following links, so nothing outside DIR is ever written.
bool writeCursorTheme(const std::string& dir, const std::string& index, const std::vector<ThemeCursor>& cursors,
                      std::string& error);

// What a theme is made of: its folder, name, the theme it falls back to (none when empty) and
// a file (.cur, .ani or X cursor) for each role.
struct CursorThemeRequest {
    std::string dir;
    std::string name;
    std::string inherits = "default";
    std::vector<std::pair<std::string, std::string>> roleFiles;
};

// A theme's name or the theme it inherits: one line of text, not empty.
bool isOneLineThemeText(const std::string& text);

// Reads and converts every file before DIR is touched, then writes the theme
// (writeCursorTheme). False with one line saying which file or folder failed and why.
bool makeCursorTheme(const CursorThemeRequest& request, const PictureDecoder& decoder, std::string& error);

}  // namespace pix
