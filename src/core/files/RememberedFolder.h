#pragma once
#include <string>

#include "ports/Dialogs.h"
#include "ports/SettingsStore.h"

namespace pix {

// Each file dialog command remembers the folder and the file type last chosen with it.
struct RememberedFolder {
    const char* folderKey;
    const char* filterIndexKey;

    // Opens the dialog where the user last chose a file; only a pair stored together counts.
    void applyTo(const SettingsStore& settings, FileDialogRequest& request) const;
    void remember(SettingsStore& settings, const std::string& chosenPath, int filterIndex) const;
};

}  // namespace pix
