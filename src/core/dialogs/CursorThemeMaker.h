#pragma once
#include <string>
#include <vector>

namespace pix {

class Dialogs;
class PictureDecoder;
class SettingsStore;

// "Cursor Theme": a pointer theme for Linux desktops from a file for each freedesktop role
// (cursorRoles(), in their order), a name and the folder it goes to, made by the same code
// as --make-cursor-theme.
class CursorThemeMaker {
public:
    // The theme goes to `themesFolder`/NAME unless the folder is changed.
    CursorThemeMaker(Dialogs& dialogs, SettingsStore& settings, const PictureDecoder& decoder,
                     std::string themesFolder);

    std::size_t roleCount() const { return files_.size(); }
    // A role's row: its name and the older names that lead to it.
    std::string roleText(std::size_t role) const;
    const std::string& file(std::size_t role) const { return files_[role]; }

    // The name, and the folder following it until the folder is set by hand.
    void setName(const std::string& name);
    void setFolder(const std::string& folder);
    const std::string& name() const { return name_; }
    const std::string& folder() const { return folder_; }

    // Asks for a role's file (.cur, .ani or X cursor); the folder is remembered.
    void chooseFile(std::size_t role);
    void clearFile(std::size_t role);

    // "Make Theme": checks the name and that a file is given, writes the theme and says how
    // it went. True when written.
    bool make();

private:
    void say(const std::string& text, bool error) const;

    Dialogs& dialogs_;
    SettingsStore& settings_;
    const PictureDecoder& decoder_;
    std::string themesFolder_;
    std::string name_;
    std::string folder_;
    bool folderByHand_ = false;
    std::vector<std::string> files_;
};

}  // namespace pix
