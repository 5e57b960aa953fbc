#pragma once
#include <string>

namespace pix {

// What the desktop session does for programs: showing documents, finding the running
// program's file and keeping its own caches in step with the user's folders.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    // Shows a file with the program the desktop picks for it; nothing is reported.
    virtual void openDocument(const std::string& path) = 0;
    // The running program's executable file.
    virtual std::string executablePath() const = 0;
    // Tells the desktop that the user's applications folder changed, where it has the tools.
    virtual void refreshApplicationCaches(const std::string& applicationsFolder) = 0;
};

}  // namespace pix
