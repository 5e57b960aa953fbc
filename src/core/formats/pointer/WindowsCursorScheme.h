#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "io/Bytes.h"
#include "formats/pointer/CursorConversion.h"
#include "formats/xcursor/CursorFrames.h"

namespace pix {

// A pointer of a Windows cursor scheme, by its name in the registry, and the names of a
// theme it is taken from, the first the theme answers. "pin" and "person" are Windows' own.
struct WindowsCursorRole {
    const char* name;
    std::vector<const char*> sources;
};
// In the order a scheme lists them.
const std::vector<WindowsCursorRole>& windowsCursorRoles();
// True for a name a Windows role is taken from.
bool isWindowsSourceName(const std::string& name);

// One file of the scheme: its name and bytes.
struct SchemeFile {
    std::string name;
    Bytes bytes;
};

// The scheme's files: each role as ROLE.cur, or ROLE.ani when its pointer is animated, with
// every size of every frame (the images `png` says as PNG), then install.inf, which copies them to %WINDIR%\Cursors\FOLDER and
// installs the scheme `name` and makes it the current one. A role the theme has no pointer
// for is left empty: Windows shows its own. `pointers` are the theme's pictures by name, `picture` where each other name of the
// theme leads. Nothing, with why in `error`, when a pointer cannot be written.
std::optional<std::vector<SchemeFile>> windowsCursorScheme(const std::string& name, const std::string& folder,
                                                           const std::map<std::string, CursorFrames>& pointers,
                                                           const std::map<std::string, std::string>& picture,
                                                           const PngStorage& png, std::string& error);

}  // namespace pix
