/*
 * Turns a theme's pointers into a Windows cursor scheme. windowsCursorScheme walks the fixed role
 * table and gives each role the first source name that has frames, either its own or through a
 * link. It converts those frames to an .ani file or a .cur file named after the role. schemeInf
 * then writes install.inf, which copies the files and registers the scheme and makes it current;
 * that file is appended after the cursor files.
 */
#include "formats/pointer/WindowsCursorScheme.h"

namespace pix {
namespace {

constexpr const char* kInfName = "install.inf";

// A string of an INF file: quotes doubled, percent signs doubled.
std::string infQuoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '%') quoted += c;
        quoted += c;
    }
    return quoted + "\"";
}

std::string schemeInf(const std::string& name, const std::string& folder,
                      const std::vector<std::pair<std::string, std::string>>& roleFiles) {
    std::string scheme;
    std::string current;
    std::string copies;
    std::string strings;
    for (std::size_t i = 0; i < roleFiles.size(); ++i) {
        const auto& [role, file] = roleFiles[i];
        // The comma is added before the empty-file check, so every role keeps its place in the
        // scheme list, a role without a file leaving an empty slot.
        if (i > 0) scheme += ",";
        if (file.empty()) continue;
        // The file name sits behind a [Strings] key named after the role: for Arrow the path is
        // %10%\%CUR_DIR%\%Arrow%, and [Strings] holds Arrow = "Arrow.cur".
        const std::string path = "%10%\\%CUR_DIR%\\%" + role + "%";
        scheme += path;
        // Each role's value under Control Panel\Cursors is set as well, so the scheme takes effect
        // on install and not only appears in the list.
        current += "HKCU,\"Control Panel\\Cursors\"," + role + ",0x00020000,\"" + path + "\"\r\n";
        // Lines of [Scheme.Cur], copied into Cursors\FOLDER under the Windows directory as
        // [DestinationDirs] gives it.
        copies += file + "\r\n";
        strings += role + " = " + infQuoted(file) + "\r\n";
    }
    return "; " + name + ": a pointer scheme made with Pixalon. Right-click this file and choose Install,\r\n"
           "; then pick the scheme under Mouse settings, Pointers.\r\n"
           "[Version]\r\n"
           "Signature = \"$CHICAGO$\"\r\n"
           "\r\n"
           "[DefaultInstall]\r\n"
           "CopyFiles = Scheme.Cur\r\n"
           "AddReg = Scheme.Reg, Scheme.Current\r\n"
           "\r\n"
           "[DestinationDirs]\r\n"
           "Scheme.Cur = 10,\"%CUR_DIR%\"\r\n"
           "\r\n"
           "[Scheme.Reg]\r\n"
           "HKCU,\"Control Panel\\Cursors\\Schemes\",\"%SCHEME_NAME%\",0x00020000,\"" +
           scheme +
           "\"\r\n"
           "\r\n"
           "[Scheme.Current]\r\n"
           "HKCU,\"Control Panel\\Cursors\",,0x00020000,\"%SCHEME_NAME%\"\r\n" +
           current +
           "\r\n"
           "[Scheme.Cur]\r\n" +
           copies +
           "\r\n"
           "[Strings]\r\n"
           "CUR_DIR = " +
           infQuoted("Cursors\\" + folder) + "\r\nSCHEME_NAME = " + infQuoted(name) + "\r\n" + strings;
}

}  // namespace

const std::vector<WindowsCursorRole>& windowsCursorRoles() {
    static const std::vector<WindowsCursorRole> roles{
        {"Arrow", {"default"}},
        {"Help", {"help"}},
        {"AppStarting", {"progress", "wait"}},
        {"Wait", {"wait", "progress"}},
        {"Crosshair", {"crosshair", "cross", "tcross"}},
        {"IBeam", {"text"}},
        {"NWPen", {"pencil"}},
        {"No", {"not-allowed", "no-drop"}},
        {"SizeNS", {"ns-resize", "n-resize", "s-resize"}},
        {"SizeWE", {"ew-resize", "e-resize", "w-resize"}},
        {"SizeNWSE", {"nwse-resize", "nw-resize", "se-resize"}},
        {"SizeNESW", {"nesw-resize", "ne-resize", "sw-resize"}},
        {"SizeAll", {"move", "all-scroll"}},
        {"UpArrow", {"sb_up_arrow", "center_ptr"}},
        {"Hand", {"pointer"}},
        {"Pin", {"pin"}},
        {"Person", {"person"}},
    };
    return roles;
}

bool isWindowsSourceName(const std::string& name) {
    for (const WindowsCursorRole& role : windowsCursorRoles())
        for (const char* source : role.sources)
            if (name == source) return true;
    return false;
}

std::optional<std::vector<SchemeFile>> windowsCursorScheme(const std::string& name, const std::string& folder,
                                                           const std::map<std::string, CursorFrames>& pointers,
                                                           const std::map<std::string, std::string>& picture,
                                                           const PngStorage& png, std::string& error) {
    // A name's own frames come first; otherwise those of the name its link points to; otherwise
    // none.
    const auto framesOf = [&](const std::string& wanted) -> const CursorFrames* {
        const auto own = pointers.find(wanted);
        if (own != pointers.end()) return &own->second;
        const auto led = picture.find(wanted);
        if (led == picture.end()) return nullptr;
        const auto target = pointers.find(led->second);
        return target == pointers.end() ? nullptr : &target->second;
    };
    std::vector<SchemeFile> files;
    std::vector<std::pair<std::string, std::string>> roleFiles;
    for (const WindowsCursorRole& role : windowsCursorRoles()) {
        const CursorFrames* frames = nullptr;
        // The first source with frames wins: AppStarting prefers "progress" and Wait prefers
        // "wait", each falling back to the other.
        for (const char* source : role.sources)
            if ((frames = framesOf(source))) break;
        if (!frames) {
            // Kept with an empty file so schemeInf leaves this role's slot empty.
            roleFiles.emplace_back(role.name, "");
            continue;
        }
        // More than one frame makes an .ani; otherwise the single first frame becomes a .cur.
        const bool animated = frames->frames.size() > 1;
        auto bytes = animated ? aniFileOfFrames(*frames, error, png) : cursorFileOfFrame(frames->frames.front(), error, png);
        if (!bytes) {
            // The failing role is named ahead of the converter's message, and no files are
            // returned.
            error = std::string(role.name) + ": " + error;
            return std::nullopt;
        }
        const std::string file = std::string(role.name) + (animated ? ".ani" : ".cur");
        files.push_back({file, std::move(*bytes)});
        roleFiles.emplace_back(role.name, file);
    }
    const std::string inf = schemeInf(name, folder, roleFiles);
    files.push_back({kInfName, Bytes(inf.begin(), inf.end())});
    return files;
}

}  // namespace pix
