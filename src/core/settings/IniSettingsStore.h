#pragma once
#include <string>

#include "ports/SettingsStore.h"
#include "settings/SettingsDocument.h"

namespace pix {

// $XDG_CONFIG_HOME/Pixalon/Pixalon.ini, or $HOME/.config/Pixalon/Pixalon.ini.
std::string defaultSettingsPath();

// The per-user settings as a human-readable INI file, read once when the store is made and
// kept in memory. Every write replaces the whole file through a temporary file and a
// rename, so the store is never left half written. A store that cannot be read gives the
// defaults; a write that cannot be stored lasts for this run only, since the program has
// nobody to tell and must go on.
class IniSettingsStore : public SettingsStore {
public:
    explicit IniSettingsStore(std::string filePath);

    std::string readSetting(const std::string& section, const std::string& key,
                            const std::string& defaultValue = {}) const override;
    void writeSetting(const std::string& section, const std::string& key,
                      const std::string& value) override;

private:
    std::string filePath_;
    SettingsDocument document_;
};

}  // namespace pix
