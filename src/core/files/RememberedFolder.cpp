/*
 * Keeps, per file dialog command, the folder of the last chosen file and its filter index in the
 * settings section "ComDiaSettings". Each command uses its own two keys, and applyTo reads them
 * back into the next dialog request.
 */
#include "files/RememberedFolder.h"

#include <algorithm>

#include "canvas/NumberRules.h"
#include "io/PathParts.h"

namespace pix {

namespace {
constexpr const char* kSettingsSection = "ComDiaSettings";
}  // namespace

void RememberedFolder::applyTo(const SettingsStore& settings, FileDialogRequest& request) const {
    const std::string folder = settings.readSetting(kSettingsSection, folderKey);
    const std::string index = settings.readSetting(kSettingsSection, filterIndexKey);
    if (folder.empty() || index.empty()) return;
    request.initialFolder = folder;
    // An index below 1 is raised to 1, the first filter.
    request.filterIndex = std::max(1, static_cast<int>(numericValue(index)));
}

void RememberedFolder::remember(SettingsStore& settings, const std::string& chosenPath, int filterIndex) const {
    // Only the folder of the chosen path is stored.
    settings.writeSetting(kSettingsSection, folderKey, folderOf(chosenPath));
    settings.writeSetting(kSettingsSection, filterIndexKey, std::to_string(filterIndex));
}

}  // namespace pix
