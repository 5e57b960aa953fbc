#pragma once
#include <optional>
#include <string>
#include <vector>

#include "document/Rgba.h"

namespace pix {

class Dialogs;
class PictureDecoder;
class PictureEncoder;
class SettingsStore;

// "Cursor Theme": a pointer theme for Linux desktops from a file for each role (a row per
// role of cursorRoles(), in their order, and rows the author adds for any other name), or a
// link from a row to another name, a name, the theme it inherits and the folder it goes to,
// made by the same code as --make-cursor-theme.
class CursorThemeMaker {
public:
    // The theme goes to `themesFolder`/NAME unless the folder is changed.
    // With an `encoder`, themes get their thumbnail.
    CursorThemeMaker(Dialogs& dialogs, SettingsStore& settings, const PictureDecoder& decoder,
                     const PictureEncoder* encoder, std::string themesFolder);

    std::size_t roleCount() const { return rows_.size(); }
    // A row's text: its name and the older names that lead to it, or the role it is a name of.
    std::string roleText(std::size_t role) const;
    // Every name the row's pointer answers: its role's name and every old name.
    std::string roleNames(std::size_t role) const;
    const std::string& rowName(std::size_t role) const { return rows_[role].name; }
    const std::string& file(std::size_t role) const { return rows_[role].file; }
    // The name the row is linked to by hand, or empty.
    const std::string& link(std::size_t role) const { return rows_[role].link; }

    // A row for a name of the author's own or an old name to be drawn apart; false, with a
    // message, for a name no cursor file can have or one already listed.
    bool addName(const std::string& name);
    // Points the row at another name instead of a file of its own; false, with a message,
    // for a name no cursor file can have or the row's own.
    bool linkTo(std::size_t role, const std::string& target);

    // The theme it falls back to ("Adwaita" at first; empty for none).
    void setInherits(const std::string& inherits) { inherits_ = inherits; }
    const std::string& inherits() const { return inherits_; }

    // Whether the theme is also written as a Windows cursor scheme (DIR/windows).
    void setWindows(bool windows) { windows_ = windows; }
    bool windows() const { return windows_; }

    // The name, and the folder following it until the folder is set by hand.
    void setName(const std::string& name);
    void setFolder(const std::string& folder);
    const std::string& name() const { return name_; }
    const std::string& folder() const { return folder_; }

    // Asks for a role's file (.cur, .ani or X cursor); the folder is remembered.
    void chooseFile(std::size_t role);
    // Clears the row's file or link.
    void clearFile(std::size_t role);

    // "Make Theme": checks the name and that a file is given, writes the theme and says how
    // it went. True when written.
    bool make();
    // The sheet of the theme's pointers as it was last made (themePreview), for the window.
    const std::optional<RgbaImage>& preview() const { return preview_; }

private:
    void say(const std::string& text, bool error) const;

    Dialogs& dialogs_;
    SettingsStore& settings_;
    const PictureDecoder& decoder_;
    const PictureEncoder* encoder_;
    std::string themesFolder_;
    std::string name_;
    std::string folder_;
    std::string inherits_ = "Adwaita";
    bool windows_ = false;
    bool folderByHand_ = false;
    struct Row {
        std::string name;
        std::string file;
        std::string link;
    };
    std::vector<Row> rows_;
    std::optional<RgbaImage> preview_;
};

}  // namespace pix
