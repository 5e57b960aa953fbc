/*
 * Converts the appearance choice to and from its stored text, maps the desktop's numeric colour
 * scheme, and combines both into a dark-or-light decision.
 */
#include "settings/Appearance.h"

namespace pix {

Appearance appearanceFromSetting(const std::string& text) {
    if (text == "Light") return Appearance::Light;
    if (text == "Dark") return Appearance::Dark;
    return Appearance::System;
}

std::string appearanceSettingText(Appearance appearance) {
    switch (appearance) {
    case Appearance::Light: return "Light";
    case Appearance::Dark: return "Dark";
    // Any value outside the enum also ends up as "System".
    case Appearance::System: break;
    }
    return "System";
}

DesktopScheme desktopSchemeFromSetting(std::uint32_t value) {
    if (value == 1) return DesktopScheme::Dark;
    if (value == 2) return DesktopScheme::Light;
    return DesktopScheme::NoPreference;
}

bool appearanceIsDark(Appearance choice, DesktopScheme desktop, bool desktopPaletteDark) {
    switch (choice) {
    case Appearance::Light: return false;
    case Appearance::Dark: return true;
    case Appearance::System: break;
    }
    // Under System, the desktop's stated scheme wins; only with no preference does its palette
    // decide, and a Light scheme gives false.
    if (desktop == DesktopScheme::NoPreference) return desktopPaletteDark;
    return desktop == DesktopScheme::Dark;
}

}  // namespace pix
