#pragma once
#include <string>

namespace pix {

// Per-user text values by section and key, under the fixed application name.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string readSetting(const std::string& section, const std::string& key,
                                    const std::string& defaultValue = {}) const = 0;
    // Stored at once and persistently.
    virtual void writeSetting(const std::string& section, const std::string& key,
                              const std::string& value) = 0;
};

}  // namespace pix
