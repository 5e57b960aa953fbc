/*
 * Checks how the dark-or-light decision is made and how appearance settings round-trip through
 * text and desktop numbers. The table pins the precedence: an explicit Light or Dark choice wins,
 * System follows the desktop's Dark or Light preference, and the palette's darkness decides only
 * when the desktop has NoPreference.
 */
#include <gtest/gtest.h>

#include "settings/Appearance.h"

namespace pix {
namespace {

TEST(Appearance, TheUsersChoiceElseTheDesktopsPreferenceElseItsPalette) {
    struct Case {
        Appearance choice;
        DesktopScheme desktop;
        bool paletteDark;
        bool dark;
    };
    // Each row is choice, desktop scheme, palette darkness and expected result; for example System
    // with NoPreference gives dark over a dark palette and light over a light one.
    for (const Case c : {Case{Appearance::Light, DesktopScheme::Dark, true, false},
                         Case{Appearance::Dark, DesktopScheme::Light, false, true},
                         Case{Appearance::System, DesktopScheme::Dark, false, true},
                         Case{Appearance::System, DesktopScheme::Light, true, false},
                         Case{Appearance::System, DesktopScheme::NoPreference, true, true},
                         Case{Appearance::System, DesktopScheme::NoPreference, false, false}})
        EXPECT_EQ(appearanceIsDark(c.choice, c.desktop, c.paletteDark), c.dark)
            << appearanceSettingText(c.choice) << " " << static_cast<int>(c.desktop) << " " << c.paletteDark;
}

TEST(Appearance, SettingAndDesktopValuesReadBackAndUnknownOnesMeanTheDesktop) {
    for (const Appearance a : {Appearance::System, Appearance::Light, Appearance::Dark})
        EXPECT_EQ(appearanceFromSetting(appearanceSettingText(a)), a);
    // Text that is not an exact setting name, the empty string included, falls back to System, so
    // the desktop decides.
    EXPECT_EQ(appearanceFromSetting("dark mode"), Appearance::System);
    EXPECT_EQ(appearanceFromSetting(""), Appearance::System);
    // Desktop numbers map 1 to Dark and 2 to Light; 0, and any other number such as 7, gives
    // NoPreference.
    EXPECT_EQ(desktopSchemeFromSetting(0), DesktopScheme::NoPreference);
    EXPECT_EQ(desktopSchemeFromSetting(1), DesktopScheme::Dark);
    EXPECT_EQ(desktopSchemeFromSetting(2), DesktopScheme::Light);
    EXPECT_EQ(desktopSchemeFromSetting(7), DesktopScheme::NoPreference);
}

}  // namespace
}  // namespace pix
