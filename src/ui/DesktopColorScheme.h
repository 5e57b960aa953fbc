#pragma once
#include <QObject>

#include "settings/Appearance.h"

class QDBusVariant;

namespace pix::ui {

// The desktop's light or dark preference: the freedesktop appearance setting
// "color-scheme", read from the desktop portal's Settings over the session bus, and its
// changes while the program runs. A portal that is not running is not started: no
// preference then, at no cost.
class DesktopColorScheme : public QObject {
    Q_OBJECT

public:
    explicit DesktopColorScheme(QObject* parent = nullptr);

    DesktopScheme scheme() const { return scheme_; }

    // The preference now, without watching; for start-up.
    static DesktopScheme read();

signals:
    void changed(pix::DesktopScheme scheme);

private slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    DesktopScheme scheme_;
};

// Whether the desktop's own palette (the platform theme's, before ours replaces it) has a
// dark window colour; GTK_THEME naming a ":dark" variant counts too.
bool desktopPaletteIsDark();

}  // namespace pix::ui
