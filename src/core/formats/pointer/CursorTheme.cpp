/*
 * Builds a pointer theme folder from one picture file per name. makeCursorTheme reads and converts
 * every file first and gathers the links, the index.theme and cursor.theme texts, an optional
 * thumbnail and an optional Windows scheme. Only then does writeCursorTheme touch DIR.
 * prepareThemeFolder accepts a missing folder, an empty folder, or a folder holding nothing but a
 * theme carrying kThemeMark, which it empties. Every file is then created with O_EXCL, and
 * index.theme, which holds the mark, comes last, so the mark appears only after every other file
 * was created.
 */
#include "formats/pointer/CursorTheme.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>

#include "io/FileRead.h"
#include "formats/pointer/CursorConversion.h"
#include "formats/pointer/ThemePreview.h"
#include "formats/xcursor/XcursorFile.h"
#include "ports/PictureEncoder.h"

namespace pix {
namespace {

namespace fs = std::filesystem;

// isOurThemeIndex finds this only as a whole line, with a newline before and after it;
// cursorThemeIndex always writes it that way.
constexpr const char* kThemeMark = "X-Pixalon-Theme=true";
constexpr const char* kThemeIndexName = "index.theme";
constexpr const char* kThemeCursorsName = "cursors";
constexpr const char* kThemeSelfName = "cursor.theme";
constexpr const char* kThemeThumbnailName = "thumbnail.png";

// Must run right after the failing call, before anything else can change errno.
std::string themeSystemError() { return std::strerror(errno); }

// A new file, never through a link: O_EXCL refuses any name that is already there.
bool createThemeFile(const fs::path& path, const std::string& bytes, std::string& error) {
    // O_EXCL with O_CREAT fails on any existing name, even a dangling link, and O_NOFOLLOW refuses
    // a final link.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = path.string() + ": " + themeSystemError();
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A write cut short by a signal is retried. A short write just advances `written`, and a
        // zero return counts as failure so the loop cannot spin.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The message is taken before close, whose own errno would replace it.
            error = path.string() + ": " + themeSystemError();
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // A close error is reported too, since a write error can surface only there.
    if (::close(fd) != 0) {
        error = path.string() + ": " + themeSystemError();
        return false;
    }
    return true;
}

bool isOurThemeIndex(const fs::path& index) {
    std::string ignored;
    // Only the first 64 KiB are searched; an unreadable index counts as not ours.
    const auto bytes = readFileHead(index.string(), 64 * 1024, ignored);
    if (!bytes) return false;
    const std::string text(bytes->begin(), bytes->end());
    return text.find(std::string("\n") + kThemeMark + "\n") != std::string::npos;
}

// The folder's own name, also for "DIR/" and "DIR/.".
std::string themeFolderName(const std::string& dir) {
    // For example, "themes/Blue/." normalizes to "themes/Blue/", whose filename is empty, so the
    // parent gives "Blue".
    fs::path path = fs::path(dir).lexically_normal();
    if (path.filename().empty()) path = path.parent_path();
    return path.filename().string();
}

// The thumbnail of the main pointers: each name's first frame, through its link.
bool themeThumbnail(const std::map<std::string, CursorFrame>& frames, const std::vector<CursorLink>& links,
                    const PictureEncoder& encoder, Bytes& png, std::string& error) {
    // Linked names get their target's first frame, and emplace never replaces a name that has a
    // picture of its own. One lookup suffices because every link leads straight to a file.
    std::map<std::string, CursorFrame> pointers = frames;
    for (const CursorLink& link : links)
        if (const auto target = frames.find(link.target); target != frames.end()) pointers.emplace(link.name, target->second);
    const auto& names = themePreviewNames();
    // The first kThumbnailPointers names of the preview list, laid out in a single row.
    const std::vector<const char*> main(names.begin(), names.begin() + kThumbnailPointers);
    const RgbaImage sheet = pointerSheet(pointers, main, kThumbnailSize, kThumbnailPointers);
    // With none of those pointers present, no PNG is made and `png` stays empty, so
    // writeCursorTheme writes no thumbnail.
    if (sheet.empty()) return true;
    auto encoded = encoder.encodePng(sheet, error);
    if (!encoded) {
        error = "cannot make the thumbnail: " + error;
        return false;
    }
    png = std::move(*encoded);
    return true;
}

// What a theme we wrote may hold: these files, and these folders of files and links.
constexpr const char* kThemeFiles[] = {kThemeIndexName, kThemeSelfName, kThemeThumbnailName};
constexpr const char* kThemeWindowsName = "windows";
constexpr const char* kThemeFolders[] = {kThemeCursorsName, kThemeWindowsName};

// Leaves DIR an existing, empty folder of its own, or says why it may not be used.
bool prepareThemeFolder(const fs::path& dir, std::string& error) {
    std::error_code code;
    // symlink_status does not follow a link, so a link to a folder is reported as a link and
    // refused below.
    const auto status = fs::symlink_status(dir, code);
    if (status.type() == fs::file_type::not_found) {
        fs::create_directories(dir, code);
        if (code) error = dir.string() + ": " + code.message();
        return !code;
    }
    if (status.type() != fs::file_type::directory) {
        error = dir.string() + ": not a folder (a link to one is refused too)";
        return false;
    }
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(dir, code)) entries.push_back(entry.path());
    if (code) {
        error = dir.string() + ": " + code.message();
        return false;
    }
    // An empty folder is used as it is.
    if (entries.empty()) return true;
    const fs::path index = dir / kThemeIndexName;
    // The index must be a regular file, not a link, and carry the mark.
    const bool ours = fs::symlink_status(index, code).type() == fs::file_type::regular && isOurThemeIndex(index);
    // Known file names must be regular files and known folder names real folders; any other entry
    // makes the folder foreign.
    const auto isOurs = [&](const fs::path& p) {
        const auto type = fs::symlink_status(p, code).type();
        const std::string name = p.filename().string();
        if (std::ranges::find(kThemeFiles, name) != std::end(kThemeFiles)) return type == fs::file_type::regular;
        return std::ranges::find(kThemeFolders, name) != std::end(kThemeFolders) && type == fs::file_type::directory;
    };
    if (!ours || !std::ranges::all_of(entries, isOurs)) {
        error = dir.string() + ": not empty and not a theme made by pixalon; choose a new or empty folder";
        return false;
    }
    // Every check runs before the first removal, so a refused folder is left exactly as it was.
    std::vector<fs::path> old;
    for (const fs::path& entry : entries) {
        if (fs::symlink_status(entry, code).type() != fs::file_type::directory) continue;
        for (const auto& inner : fs::directory_iterator(entry, code)) {
            const auto type = inner.symlink_status().type();
            // A nested folder or any other kind of entry inside cursors or windows refuses the
            // whole folder.
            if (type != fs::file_type::regular && type != fs::file_type::symlink) {
                error = entry.string() + ": holds " + inner.path().filename().string() +
                        ", which is not a cursor; choose a new or empty folder";
                return false;
            }
            old.push_back(inner.path());
        }
    }
    // Removing a link removes the link alone.
    for (const fs::path& p : old) fs::remove(p, code);
    // Only top-level regular files are removed here. The emptied cursors and windows folders stay
    // and are reused by writeCursorTheme.
    for (const fs::path& entry : entries)
        if (fs::symlink_status(entry, code).type() == fs::file_type::regular) fs::remove(entry, code);
    if (code) error = dir.string() + ": " + code.message();
    return !code;
}

}  // namespace

// For "Blue", "c" and "Adwaita" this gives "[Icon
// Theme]\nName=Blue\nComment=c\nInherits=Adwaita\nX-Pixalon-Theme=true\n".
std::string cursorThemeIndex(const std::string& name, const std::string& comment, const std::string& inherits) {
    std::string text = "[Icon Theme]\nName=" + name + "\nComment=" + comment + "\n";
    if (!inherits.empty()) text += "Inherits=" + inherits + "\n";
    return text + kThemeMark + "\n";
}

std::string windowsFolderName(const std::string& name) {
    std::string folder = name;
    for (char& c : folder)
        if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    while (!folder.empty() && (folder.back() == '.' || folder.back() == ' ')) folder.back() = '_';
    return folder;
}

std::string cursorThemeSelf(const std::string& folderName) { return "[Icon Theme]\nInherits=" + folderName + "\n"; }

bool writeCursorTheme(const std::string& dir, const ThemeExtras& extras, const std::vector<ThemeCursor>& cursors,
                      const std::vector<CursorLink>& links, std::string& error) {
    const fs::path root(dir);
    if (!prepareThemeFolder(root, error)) return false;
    const fs::path folder = root / kThemeCursorsName;
    std::error_code code;
    // The folder may survive, emptied, from prepareThemeFolder, or be created here.
    if (fs::symlink_status(folder, code).type() == fs::file_type::not_found) fs::create_directory(folder, code);
    if (code || fs::symlink_status(folder, code).type() != fs::file_type::directory) {
        error = folder.string() + ": " + (code ? code.message() : "not a folder");
        return false;
    }
    // Each file is named after its role, so two entries with the same role fail on O_EXCL.
    for (const ThemeCursor& cursor : cursors)
        if (!createThemeFile(folder / cursor.role, std::string(cursor.xcursor.begin(), cursor.xcursor.end()), error))
            return false;
    for (const CursorLink& link : links) {
        // The link holds the bare target name, so it resolves inside the cursors folder. It fails
        // if its name already exists, such as a name that also has a picture.
        fs::create_symlink(link.target, folder / link.name, code);
        if (code) {
            error = (folder / link.name).string() + ": " + code.message();
            return false;
        }
    }
    if (!extras.windows.empty()) {
        const fs::path windows = root / kThemeWindowsName;
        if (fs::symlink_status(windows, code).type() == fs::file_type::not_found) fs::create_directory(windows, code);
        if (code || fs::symlink_status(windows, code).type() != fs::file_type::directory) {
            error = windows.string() + ": " + (code ? code.message() : "not a folder");
            return false;
        }
        for (const SchemeFile& file : extras.windows)
            if (!createThemeFile(windows / file.name, std::string(file.bytes.begin(), file.bytes.end()), error))
                return false;
    }
    if (!extras.thumbnail.empty() &&
        !createThemeFile(root / kThemeThumbnailName, std::string(extras.thumbnail.begin(), extras.thumbnail.end()), error))
        return false;
    // The && stops at the first failure, so index.theme is created only once cursor.theme exists.
    return createThemeFile(root / kThemeSelfName, extras.self, error) &&
           createThemeFile(root / kThemeIndexName, extras.index, error);
}

bool isOneLineThemeText(const std::string& text) {
    // Rejects empty text, tab, newline, other control bytes and DEL; bytes from 0x80 up, as in
    // UTF-8, pass.
    return !text.empty() && std::ranges::none_of(text, [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

bool makeCursorTheme(const CursorThemeRequest& request, const PictureDecoder& decoder, const PictureEncoder* encoder,
                     std::string& error) {
    std::vector<ThemeCursor> cursors;
    std::map<std::string, CursorFrame> firstFrames;
    std::map<std::string, CursorFrames> everyFrame;
    for (const auto& [role, file] : request.roleFiles) {
        std::string readError;
        const auto bytes = readWholeFile(file, readError);
        auto frames = bytes ? readPointerFrames(*bytes, &decoder, readError) : std::nullopt;
        // Copied before giveEveryFrameEverySize gets the frames, so the Windows scheme sees them
        // as they were read.
        if (frames && request.windows) everyFrame.emplace(role, *frames);
        const bool filled = frames && giveEveryFrameEverySize(*frames, readError);
        const auto xcursor = filled ? xcursorFileBytes(*frames, readError) : std::nullopt;
        // Failure at any step of the chain lands here, with readError saying which step failed.
        if (!xcursor) {
            error = "cannot read " + file + " for " + role + ": " + readError;
            return false;
        }
        cursors.push_back({role, std::move(*xcursor)});
        firstFrames.emplace(role, frames->frames.front());
    }
    std::set<std::string> pictures;
    for (const auto& [name, file] : request.roleFiles) pictures.insert(name);
    // On a hand link that leads nowhere or in a circle this returns nothing and has already set
    // `error`.
    const auto links = cursorThemeLinks(pictures, request.links, error);
    if (!links) return false;
    ThemeExtras extras{cursorThemeIndex(request.name, request.comment, request.inherits),
                       cursorThemeSelf(themeFolderName(request.dir)), {}, {}};
    // Without an encoder there is no thumbnail.
    if (encoder && !themeThumbnail(firstFrames, *links, *encoder, extras.thumbnail, error)) return false;
    if (request.windows) {
        std::map<std::string, std::string> picture;
        // Lets the scheme find pictures for names that only link to another name.
        for (const CursorLink& link : *links) picture.emplace(link.name, link.target);
        auto scheme = windowsCursorScheme(request.name, windowsFolderName(request.name), everyFrame, picture,
                                          PngStorage{encoder, request.pngFrom}, error);
        if (!scheme) {
            error = "cannot make the Windows scheme: " + error;
            return false;
        }
        extras.windows = std::move(*scheme);
    }
    std::string writeError;
    // Nothing in DIR has changed before this point, so a bad input file leaves the folder
    // untouched.
    if (!writeCursorTheme(request.dir, extras, cursors, *links, writeError)) {
        error = "cannot write the theme: " + writeError;
        return false;
    }
    return true;
}

}  // namespace pix
