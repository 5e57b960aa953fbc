#pragma once
#include <QObject>

#include "ports/SettingsStore.h"
#include "settings/Appearance.h"

class QApplication;

namespace pix::ui {

class DesktopColorScheme;

// The look the windows are drawn in, from the user's choice in View > Appearance (kept in
// the settings) and, for System, the desktop's preference, followed while the program runs.
class AppearanceChooser : public QObject {
    Q_OBJECT

public:
    AppearanceChooser(SettingsStore& settings, QObject* parent = nullptr);

    Appearance choice() const { return choice_; }
    // Keeps the choice and redraws every window in the look it gives.
    void choose(Appearance choice);

signals:
    void lookChanged();

private:
    void followDesktop();
    void apply();

    SettingsStore& settings_;
    Appearance choice_;
    DesktopColorScheme* desktop_ = nullptr;  // made when the choice first follows the desktop
};

// The look of the start, before any window: for System, the desktop's preference read once.
void applyStartAppearance(QApplication& app, const SettingsStore& settings);

}  // namespace pix::ui
