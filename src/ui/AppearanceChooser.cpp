/*
 * Reads the stored appearance choice, picks the light or the dark Look from it, the desktop's
 * scheme and the desktop palette, and applies that Look to the application. The chooser creates
 * its DesktopColorScheme watcher only once System has been chosen, keeps it from then on, and
 * reapplies on its changes only while the choice is still System.
 */
#include "ui/AppearanceChooser.h"

#include <QApplication>

#include "ui/DesktopColorScheme.h"
#include "ui/Look.h"
#include "ui/Theme.h"

namespace pix::ui {
namespace {

Appearance storedChoice(const SettingsStore& settings) {
    // With nothing stored, the choice is System.
    return appearanceFromSetting(settings.readSetting(kAppearanceSection, kAppearanceKey, "System"));
}

const Look& lookFor(bool dark) { return dark ? darkLook() : lightLook(); }

}  // namespace

AppearanceChooser::AppearanceChooser(SettingsStore& settings, QObject* parent)
    : QObject(parent), settings_(settings), choice_(storedChoice(settings)) {
    if (choice_ == Appearance::System) followDesktop();
}

void AppearanceChooser::followDesktop() {
    // The watcher is made once and kept, even after the choice moves away from System.
    if (desktop_) return;
    desktop_ = new DesktopColorScheme(this);
    connect(desktop_, &DesktopColorScheme::changed, this, [this] {
        if (choice_ == Appearance::System) apply();
    });
}

void AppearanceChooser::choose(Appearance choice) {
    choice_ = choice;
    settings_.writeSetting(kAppearanceSection, kAppearanceKey, appearanceSettingText(choice));
    if (choice == Appearance::System) followDesktop();
    apply();
}

void AppearanceChooser::apply() {
    const DesktopScheme desktop = desktop_ ? desktop_->scheme() : DesktopScheme::NoPreference;
    const Look& chosen = lookFor(appearanceIsDark(choice_, desktop, desktopPaletteIsDark()));
    // If the same Look is already in use, nothing is redrawn and lookChanged is not emitted.
    if (&chosen == &look()) return;
    applyLook(*qApp, chosen);
    emit lookChanged();
}

void applyStartAppearance(QApplication& app, const SettingsStore& settings) {
    const Appearance choice = storedChoice(settings);
    // Read before our palette replaces the desktop's.
    const bool paletteDark = desktopPaletteIsDark();
    // The desktop's scheme is read only when the choice is System.
    const DesktopScheme desktop = choice == Appearance::System ? DesktopColorScheme::read() : DesktopScheme::NoPreference;
    applyLook(app, lookFor(appearanceIsDark(choice, desktop, paletteDark)));
}

}  // namespace pix::ui
