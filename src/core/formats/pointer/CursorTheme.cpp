#include "formats/pointer/CursorTheme.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "io/FileRead.h"
#include "formats/pointer/CursorConversion.h"
#include "formats/xcursor/XcursorFile.h"

namespace pix {
namespace {

namespace fs = std::filesystem;

constexpr const char* kThemeMark = "X-Pixalon-Theme=true";
constexpr const char* kThemeIndexName = "index.theme";
constexpr const char* kThemeCursorsName = "cursors";

std::string themeSystemError() { return std::strerror(errno); }

// A new file, never through a link: O_EXCL refuses any name that is already there.
bool createThemeFile(const fs::path& path, const std::string& bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = path.string() + ": " + themeSystemError();
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = path.string() + ": " + themeSystemError();
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        error = path.string() + ": " + themeSystemError();
        return false;
    }
    return true;
}

bool isOurThemeIndex(const fs::path& index) {
    std::string ignored;
    const auto bytes = readFileHead(index.string(), 64 * 1024, ignored);
    if (!bytes) return false;
    const std::string text(bytes->begin(), bytes->end());
    return text.find(std::string("\n") + kThemeMark + "\n") != std::string::npos;
}

// Leaves DIR an existing, empty folder of its own, or says why it may not be used.
bool prepareThemeFolder(const fs::path& dir, std::string& error) {
    std::error_code code;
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
    if (entries.empty()) return true;
    const fs::path index = dir / kThemeIndexName;
    const fs::path cursors = dir / kThemeCursorsName;
    const bool ours = fs::symlink_status(index, code).type() == fs::file_type::regular && isOurThemeIndex(index);
    const auto foreign = [&](const fs::path& p) { return p != index && p != cursors; };
    const auto cursorsType = fs::symlink_status(cursors, code).type();
    if (!ours || std::ranges::any_of(entries, foreign) ||
        (cursorsType != fs::file_type::not_found && cursorsType != fs::file_type::directory)) {
        error = dir.string() + ": not empty and not a theme made by pixalon; choose a new or empty folder";
        return false;
    }
    std::vector<fs::path> old;
    if (cursorsType == fs::file_type::directory)
        for (const auto& entry : fs::directory_iterator(cursors, code)) {
            const auto type = entry.symlink_status().type();
            if (type != fs::file_type::regular && type != fs::file_type::symlink) {
                error = cursors.string() + ": holds " + entry.path().filename().string() +
                        ", which is not a cursor; choose a new or empty folder";
                return false;
            }
            old.push_back(entry.path());
        }
    // Removing a link removes the link alone.
    for (const fs::path& p : old) fs::remove(p, code);
    fs::remove(index, code);
    if (code) error = dir.string() + ": " + code.message();
    return !code;
}

}  // namespace

const std::vector<CursorRole>& cursorRoles() {
    static const std::vector<CursorRole> roles{
        {"default", {"left_ptr", "arrow", "top_left_arrow", "left_arrow"}},
        {"pointer", {"hand2", "hand1", "hand", "pointing_hand"}},
        {"text", {"xterm", "ibeam"}},
        {"wait", {"watch"}},
        {"progress", {"left_ptr_watch", "half-busy"}},
        {"crosshair", {"cross", "tcross"}},
        {"move", {"fleur", "size_all"}},
        {"not-allowed", {"crossed_circle", "forbidden"}},
        {"help", {"question_arrow", "whats_this", "left_ptr_help"}},
        {"n-resize", {"top_side"}},
        {"s-resize", {"bottom_side"}},
        {"e-resize", {"right_side"}},
        {"w-resize", {"left_side"}},
        {"ne-resize", {"top_right_corner"}},
        {"nw-resize", {"top_left_corner"}},
        {"se-resize", {"bottom_right_corner"}},
        {"sw-resize", {"bottom_left_corner"}},
        {"ns-resize", {"sb_v_double_arrow", "v_double_arrow", "size_ver"}},
        {"ew-resize", {"sb_h_double_arrow", "h_double_arrow", "size_hor"}},
        {"nesw-resize", {"fd_double_arrow", "size_bdiag"}},
        {"nwse-resize", {"bd_double_arrow", "size_fdiag"}},
        {"col-resize", {"split_h"}},
        {"row-resize", {"split_v"}},
        {"grab", {"openhand"}},
        {"grabbing", {"closedhand"}},
        {"context-menu", {}},
        {"copy", {"dnd-copy"}},
        {"alias", {"dnd-link", "link"}},
        {"no-drop", {"dnd-no-drop"}},
        {"cell", {"plus"}},
        {"vertical-text", {}},
        {"zoom-in", {"zoom_in"}},
        {"zoom-out", {"zoom_out"}},
        {"all-scroll", {}},
    };
    return roles;
}

const CursorRole* findCursorRole(const std::string& name) {
    const auto& roles = cursorRoles();
    const auto found = std::ranges::find_if(roles, [&](const CursorRole& role) { return name == role.name; });
    return found == roles.end() ? nullptr : &*found;
}

std::string cursorThemeIndex(const std::string& name, const std::string& inherits) {
    std::string text = "[Icon Theme]\nName=" + name + "\nComment=Pointer theme made with Pixalon\n";
    if (!inherits.empty()) text += "Inherits=" + inherits + "\n";
    return text + kThemeMark + "\n";
}

bool writeCursorTheme(const std::string& dir, const std::string& index, const std::vector<ThemeCursor>& cursors,
                      std::string& error) {
    const fs::path root(dir);
    if (!prepareThemeFolder(root, error)) return false;
    const fs::path folder = root / kThemeCursorsName;
    std::error_code code;
    if (fs::symlink_status(folder, code).type() == fs::file_type::not_found) fs::create_directory(folder, code);
    if (code || fs::symlink_status(folder, code).type() != fs::file_type::directory) {
        error = folder.string() + ": " + (code ? code.message() : "not a folder");
        return false;
    }
    std::set<std::string> taken;
    for (const ThemeCursor& cursor : cursors) taken.insert(cursor.role);
    for (const ThemeCursor& cursor : cursors) {
        if (!createThemeFile(folder / cursor.role, std::string(cursor.xcursor.begin(), cursor.xcursor.end()), error))
            return false;
        for (const char* alias : findCursorRole(cursor.role)->aliases) {
            if (!taken.insert(alias).second) continue;
            fs::create_symlink(cursor.role, folder / alias, code);
            if (code) {
                error = (folder / alias).string() + ": " + code.message();
                return false;
            }
        }
    }
    return createThemeFile(root / kThemeIndexName, index, error);
}

bool isOneLineThemeText(const std::string& text) {
    return !text.empty() && std::ranges::none_of(text, [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

bool makeCursorTheme(const CursorThemeRequest& request, const PictureDecoder& decoder, std::string& error) {
    std::vector<ThemeCursor> cursors;
    for (const auto& [role, file] : request.roleFiles) {
        std::string readError;
        const auto bytes = readWholeFile(file, readError);
        auto frames = bytes ? readPointerFrames(*bytes, &decoder, readError) : std::nullopt;
        const bool filled = frames && giveEveryFrameEverySize(*frames, readError);
        const auto xcursor = filled ? xcursorFileBytes(*frames, readError) : std::nullopt;
        if (!xcursor) {
            error = "cannot read " + file + " for " + role + ": " + readError;
            return false;
        }
        cursors.push_back({role, std::move(*xcursor)});
    }
    std::string writeError;
    if (!writeCursorTheme(request.dir, cursorThemeIndex(request.name, request.inherits), cursors, writeError)) {
        error = "cannot write the theme: " + writeError;
        return false;
    }
    return true;
}

}  // namespace pix
