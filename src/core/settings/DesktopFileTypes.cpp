/*
 * Keeps the MIME type lists as function-local statics built on first call. The thumbnailed list is
 * the same object as the associated one, and the opened list is the associated types followed by
 * the picture types.
 */
#include "settings/DesktopFileTypes.h"

namespace pix {

const std::vector<std::string>& associatedMimeTypes() {
    // image/x-icon is the older name of the icon type, which some desktops still write.
    static const std::vector<std::string> types = {"image/vnd.microsoft.icon", "image/x-icon", "image/x-win-bitmap",
                                                   "application/x-navi-animation", "image/x-xcursor"};
    return types;
}

const std::vector<std::string>& thumbnailedMimeTypes() { return associatedMimeTypes(); }

const std::vector<std::string>& openedMimeTypes() {
    // The lambda runs once, on first call; C++ guarantees that a local static is initialised only
    // once, even when several threads call at the same time.
    static const std::vector<std::string> types = [] {
        std::vector<std::string> all = associatedMimeTypes();
        for (const char* picture : {"image/png", "image/bmp", "image/jpeg", "image/gif", "image/svg+xml",
                                    "image/svg+xml-compressed"})
            all.emplace_back(picture);
        return all;
    }();
    return types;
}

}  // namespace pix
