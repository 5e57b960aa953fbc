/*
 * Collects, for each cursor role, either a file or a link to another name, together with the
 * theme's name, folder, inherited theme and Windows option, and passes them to makeCursorTheme.
 * Rows start as one per entry of cursorRoles() and grow through addName. chooseFile and linkTo
 * each clear the other's field, and clearFile empties both. setName moves the folder along with
 * the name until setFolder marks the folder as set by hand. make checks the input, builds a
 * CursorThemeRequest, writes the theme and keeps a preview, and every outcome reaches the user
 * through say.
 */
#include "dialogs/CursorThemeMaker.h"

#include <algorithm>
#include <string_view>

#include "io/PathParts.h"
#include "formats/pointer/CursorTheme.h"
#include "formats/pointer/ThemePreview.h"
#include "ports/Dialogs.h"
#include "ports/SettingsStore.h"

namespace pix {

namespace {
constexpr const char* kThemeSection = "ComDiaSettings";
constexpr const char* kThemeFilesKey = "cdThemeDirSetting";
constexpr const char* kThemeTitle = " Pixalon ";
constexpr const char* kStartName = "My Pointers";
constexpr int kPreviewSize = 32;
// The old names a row shows; the rest are counted, and all in roleNames.
constexpr std::size_t kNamesShown = 3;
// Aliases of exactly this length are treated as toolkit hashes; roleText only counts them and
// never shows them.
constexpr std::size_t kHashNameLength = 32;

// A folder name of the theme's name: what a path may not hold becomes "_".
std::string folderNameOf(const std::string& name) {
    std::string folder = name;
    // Slashes and control characters below 0x20 become "_", so "a/b" gives "a_b".
    for (char& c : folder)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20) c = '_';
    // "." and ".." would name the parent folder or the folder itself, so they become "_".
    return folder == "." || folder == ".." ? "_" : folder;
}
}  // namespace

CursorThemeMaker::CursorThemeMaker(Dialogs& dialogs, SettingsStore& settings, const PictureDecoder& decoder,
                                   const PictureEncoder* encoder, std::string themesFolder)
    : dialogs_(dialogs), settings_(settings), decoder_(decoder), encoder_(encoder),
      themesFolder_(std::move(themesFolder)) {
    // One row per known role, in cursorRoles() order, each with no file and no link.
    for (const CursorRole& role : cursorRoles()) rows_.push_back({role.name, {}, {}});
    // folderByHand_ is still false here, so this also fills folder_.
    setName(kStartName);
}

std::string CursorThemeMaker::roleText(std::size_t role) const {
    const std::string& name = rows_[role].name;
    const CursorRole* found = findCursorRole(name);
    // A row added by addName may not be a role name. It is then shown with the role it is an alias
    // of, or alone if it belongs to none.
    if (!found) {
        const CursorRole* owner = roleOfCursorName(name);
        return owner ? name + " (a name of " + owner->name + ")" : name;
    }
    // The first few old names that read as words; toolkits' hashes are only counted.
    const CursorRole& entry = *found;
    std::string text = entry.name;
    std::size_t shown = 0;
    for (const char* alias : entry.aliases) {
        // Once three names are shown, and for any alias of hash length, the loop skips without
        // counting it as shown, so those aliases all end up in rest.
        if (shown == kNamesShown || std::string_view(alias).size() == kHashNameLength) continue;
        text += (shown++ == 0 ? " (" : ", ") + std::string(alias);
    }
    // Example: with aliases "a", "b", a hash, "c", "d", the names a, b and c are shown, rest is 5
    // - 3 = 2, and the text is "name (a, b, c and 2 more)". With only one hash alias it reads
    // "name (1 other name)".
    const std::size_t rest = entry.aliases.size() - shown;
    if (rest > 0)
        text += (shown == 0 ? " (" : " and ") + std::to_string(rest) +
                (shown > 0 ? " more" : rest == 1 ? " other name" : " other names");
    // Whenever aliases is non-empty, either shown or rest is above zero, so a "(" was opened and
    // needs closing.
    return entry.aliases.empty() ? text : text + ")";
}

std::string CursorThemeMaker::roleNames(std::size_t role) const {
    const CursorRole* owner = roleOfCursorName(rows_[role].name);
    // A name that belongs to no role lists only itself.
    if (!owner) return rows_[role].name;
    std::string text = owner->name;
    for (const char* alias : owner->aliases) text += std::string(", ") + alias;
    return text;
}

void CursorThemeMaker::setName(const std::string& name) {
    name_ = name;
    // Once the folder has been set by hand, renaming leaves it alone.
    if (folderByHand_) return;
    const std::string parent = !themesFolder_.empty() && themesFolder_.back() == '/' ? themesFolder_ : themesFolder_ + "/";
    // Example: themesFolder_ "icons" and name "My/Set" give "icons/My_Set". An empty name falls
    // back to "My Pointers".
    folder_ = parent + folderNameOf(name.empty() ? kStartName : name);
}

void CursorThemeMaker::setFolder(const std::string& folder) {
    folder_ = folder;
    folderByHand_ = true;
}

void CursorThemeMaker::chooseFile(std::size_t role) {
    FileDialogRequest request;
    request.title = "Cursor for " + rows_[role].name;
    request.filter = "Cursors and animated cursors (*.cur;*.ani)|*.cur;*.ani|All files, X cursors too (*)|*";
    request.initialFolder = settings_.readSetting(kThemeSection, kThemeFilesKey, "");
    const auto chosen = dialogs_.chooseFile(request);
    if (!chosen) return;
    // The chosen file's folder becomes the starting folder of the next chooseFile.
    settings_.writeSetting(kThemeSection, kThemeFilesKey, folderOf(chosen->path));
    rows_[role].file = chosen->path;
    // A file replaces any link on the row.
    rows_[role].link.clear();
}

void CursorThemeMaker::clearFile(std::size_t role) {
    rows_[role].file.clear();
    rows_[role].link.clear();
}

bool CursorThemeMaker::addName(const std::string& name) {
    if (!isCursorFileName(name)) {
        say("\"" + name + "\" cannot name a cursor: it must be one file name.", true);
        return false;
    }
    // Names are compared exactly, against both the role rows and the rows added earlier.
    if (std::ranges::any_of(rows_, [&](const Row& row) { return row.name == name; })) {
        say(name + " is listed already.", true);
        return false;
    }
    rows_.push_back({name, {}, {}});
    return true;
}

bool CursorThemeMaker::linkTo(std::size_t role, const std::string& target) {
    // The target is not checked against the rows; only a name that no cursor file can have, or the
    // row's own name, is refused.
    if (!isCursorFileName(target) || target == rows_[role].name) {
        say("\"" + target + "\" cannot be what " + rows_[role].name + " leads to.", true);
        return false;
    }
    rows_[role].link = target;
    // A link replaces the row's file.
    rows_[role].file.clear();
    return true;
}

void CursorThemeMaker::say(const std::string& text, bool error) const {
    dialogs_.message(text, kThemeTitle, MessageButtons::Ok, error ? MessageIcon::Error : MessageIcon::Information);
}

bool CursorThemeMaker::make() {
    // The checks run in order (name, folder, inherited theme, at least one file), and each one
    // stops before anything is written.
    if (!isOneLineThemeText(name_)) {
        say("The theme needs a name of one line.", true);
        return false;
    }
    if (folder_.empty()) {
        say("The theme needs a folder.", true);
        return false;
    }
    CursorThemeRequest request;
    request.dir = folder_;
    request.name = name_;
    request.inherits = inherits_;
    request.windows = windows_;
    // An empty inherits_ means no fallback theme and is allowed.
    if (!inherits_.empty() && !isOneLineThemeText(inherits_)) {
        say("The theme it inherits must be one line.", true);
        return false;
    }
    // A row with neither a file nor a link is left out.
    for (const Row& row : rows_) {
        if (!row.file.empty()) request.roleFiles.emplace_back(row.name, row.file);
        if (!row.link.empty()) request.links.push_back({row.name, row.link});
    }
    // Links alone do not make a theme.
    if (request.roleFiles.empty()) {
        say("Give a file to at least one role.", true);
        return false;
    }
    std::string error;
    if (!makeCursorTheme(request, decoder_, encoder_, error)) {
        say("The theme was not made: " + error, true);
        return false;
    }
    // Any error text from themePreview is dropped, and make still reports success.
    std::string ignored;
    preview_ = themePreview(folder_, kPreviewSize, ignored);
    // The Windows sentence is added only when windows_ is set.
    say("The theme \"" + name_ + "\" is in " + folder_ +
            ". In ~/.icons (or /usr/share/icons) it can be chosen as the pointer theme." +
            (windows_ ? std::string(" Its Windows scheme is in ") + folder_ + "/windows: right-click install.inf, Install."
                      : std::string()),
        false);
    return true;
}

}  // namespace pix
