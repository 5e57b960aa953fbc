#pragma once
#include <cstdint>
#include <string>

namespace pix {

// View > Appearance: the look the user chose, or the desktop's.
enum class Appearance { System, Light, Dark };

// Where the choice is kept: "System", "Light" or "Dark"; anything else reads as System.
inline constexpr const char* kAppearanceSection = "ComDiaSettings";
inline constexpr const char* kAppearanceKey = "Appearance";
Appearance appearanceFromSetting(const std::string& text);
std::string appearanceSettingText(Appearance appearance);

// The desktop's colour scheme as the freedesktop appearance setting "color-scheme" gives it:
// 0 no preference, 1 dark, 2 light (other values are no preference).
enum class DesktopScheme { NoPreference, Dark, Light };
DesktopScheme desktopSchemeFromSetting(std::uint32_t value);

// Whether the windows are dark: the user's choice; for System the desktop's preference and,
// where it states none, the desktop's own palette (its window colour dark or light).
bool appearanceIsDark(Appearance choice, DesktopScheme desktop, bool desktopPaletteDark);

}  // namespace pix
