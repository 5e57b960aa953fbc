// The six most recent files: settings section "RecentFiles", keys "0" (newest) to "5".
#include "editor/Editor.h"
#include "ports/SettingsStore.h"

namespace pix {

namespace {
constexpr const char* kSection = "RecentFiles";
constexpr int kRecentCount = 6;
constexpr const char* kEmptyListCaption = "Recent Files";
}  // namespace

void FileCommands::addRecentFile(const std::string& path) {
    SettingsStore& settings = editor_.ports.settings;
    // Copies key 4 to 5, then down to 0 to 1, from the bottom up so that each entry is read before
    // it is overwritten. The old key 5 is dropped, and key 0 then takes the new path.
    for (int i = kRecentCount - 1; i >= 1; --i)
        settings.writeSetting(kSection, std::to_string(i), settings.readSetting(kSection, std::to_string(i - 1)));
    settings.writeSetting(kSection, "0", path);
}

void FileCommands::loadRecentFiles() {
    auto& items = editor_.model.recentFiles;
    // Always six menu items, whatever the list held before.
    items.resize(kRecentCount);
    for (int i = 0; i < kRecentCount; ++i) {
        RecentFileItem& item = items[static_cast<std::size_t>(i)];
        item.caption = editor_.ports.settings.readSetting(kSection, std::to_string(i));
        // An empty setting hides its item.
        item.visible = !item.caption.empty();
        item.enabled = true;
    }
    // With no newest file, item 0 shows a placeholder caption, visible but disabled, which
    // recentFileClicked ignores.
    if (!items[0].visible) items[0] = RecentFileItem{kEmptyListCaption, true, false};
    editor_.refresh();
}

void FileCommands::recentFileClicked(int index) {
    const auto& items = editor_.model.recentFiles;
    // Indexes outside the six items do nothing.
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    const RecentFileItem& item = items[static_cast<std::size_t>(index)];
    if (!item.visible || !item.enabled) return;
    // A copy: opening rewrites the menu items.
    const std::string path = item.caption;
    openOrExtract(path, kPictureKinds);
}

}  // namespace pix
