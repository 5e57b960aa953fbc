#pragma once
#include "ports/DesktopServices.h"

namespace pix::ui {

// Documents open through Qt's desktop services; caches refresh through the desktop's
// own tools when they are installed.
class QtDesktopServices : public DesktopServices {
public:
    void openDocument(const std::string& path) override;
    std::string executablePath() const override;
    void refreshApplicationCaches(const std::string& applicationsFolder) override;
};

}  // namespace pix::ui
