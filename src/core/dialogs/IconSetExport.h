#pragma once
#include <string>
#include <vector>

#include "document/IconDocument.h"

namespace pix {

class Dialogs;
class PictureEncoder;

// "Export Icon Set": the document's icons for every platform, as --app-icons writes them
// from an icon (each size from the document's own image of that size, else resampled
// from its largest), under a name and into a folder, with the list of what will be written.
class IconSetExport {
public:
    // `name` and `folder` are the ones offered first.
    IconSetExport(Dialogs& dialogs, const PictureEncoder& encoder, IconDocument document, std::string name,
                  std::string folder);

    void setName(const std::string& name) { name_ = name; }
    void setFolder(const std::string& folder) { folder_ = folder; }
    const std::string& name() const { return name_; }
    const std::string& folder() const { return folder_; }

    // One line per file, its path in the folder and the sizes it holds; empty while the
    // name cannot name files.
    std::vector<std::string> plannedFiles() const;
    // Which sizes the document gives as they are, the others being resampled.
    std::string ownSizesText() const;

    // "Export": checks the name and folder, writes every file and says how it went. True
    // when written.
    bool exportSet();
    bool exported() const { return exported_; }

private:
    void say(const std::string& text, bool error) const;

    Dialogs& dialogs_;
    const PictureEncoder& encoder_;
    IconDocument document_;
    std::string name_;
    std::string folder_;
    bool exported_ = false;
};

}  // namespace pix
