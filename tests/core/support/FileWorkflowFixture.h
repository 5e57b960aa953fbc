#pragma once
// A started editor whose files, scratch icon included, live in a fresh temporary folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "support/TempFolder.h"
#include "support/UnprivilegedScope.h"
#include "io/Bytes.h"
#include "formats/ico/IconWriter.h"
#include "support/EditorFixture.h"

namespace pix::testing {


// Points the per-user cache, and with it the scratch icon, into a folder for the test.
class ScratchCacheScope {
public:
    explicit ScratchCacheScope(const std::string& folder) {
        if (const char* old = ::getenv("XDG_CACHE_HOME")) old_ = old;
        ::setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    }
    ~ScratchCacheScope() {
        if (old_.empty()) ::unsetenv("XDG_CACHE_HOME");
        else ::setenv("XDG_CACHE_HOME", old_.c_str(), 1);
    }
    ScratchCacheScope(const ScratchCacheScope&) = delete;
    ScratchCacheScope& operator=(const ScratchCacheScope&) = delete;

private:
    std::string old_;
};


class FileWorkflowFixture : public EditorFixture {
protected:
    testing::TempFolder folder;
    ScratchCacheScope cache{folder.file("cache")};

    std::string file(const std::string& name) const { return folder.file(name); }
    Bytes contentOf(const std::string& path) const { return testing::fileContent(path); }

    // An icon of side x side, transparent but for one red pixel at (1, 2).
    std::string writeIcon(const std::string& name, int side, int depth = 8) {
        Image image(side, side, editor.state.transparentColor);
        image.set(1, 2, kRed);
        const std::string path = file(name);
        testing::writeContent(path, writeIconFile(image, depth, editor.state.transparentColor));
        return path;
    }

    // Queues a Save As dialog result.
    void chooseSaveAs(const std::string& path, int filterIndex) {
        fakes.dialogs.files.push_back(FileDialogResult{path, filterIndex});
    }

    std::vector<std::string> recentPaths() const {
        std::vector<std::string> paths;
        for (int i = 0; i < 6; ++i) paths.push_back(fakes.settings.readSetting("RecentFiles", std::to_string(i), ""));
        return paths;
    }

    const ShownMessage& lastMessage() const { return fakes.dialogs.messages.back(); }
};

}  // namespace pix::testing
