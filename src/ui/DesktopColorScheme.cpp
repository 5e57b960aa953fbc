/*
 * Reads the desktop's colour-scheme preference from the freedesktop Settings portal over the
 * session bus, and follows its SettingChanged signal. read first checks that the portal service is
 * registered, then makes one blocking Read call with a short timeout; any failure gives
 * NoPreference. The constructor stores that first reading and subscribes to the signal.
 * settingChanged keeps only the appearance colour-scheme key and emits changed only when the value
 * differs. desktopPaletteIsDark answers from the environment and the application palette, once per
 * process.
 */
#include "ui/DesktopColorScheme.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>

namespace pix::ui {
namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString kColorSchemeKey = QStringLiteral("color-scheme");
// A portal that answers at all answers in milliseconds; a hung one must not hold the start.
constexpr int kReadTimeoutMs = 250;

bool portalRunning(const QDBusConnection& bus) {
    // Asks the bus whether the service is registered, rather than calling it, so an absent portal
    // gets no call at all.
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kPortalService);
}

// Read gives the value inside one more variant than the signal does.
DesktopScheme schemeOf(QVariant value) {
    // Unwraps nested QDBusVariants down to the plain value. A value that is not a number gives
    // NoPreference; numbers go to desktopSchemeFromSetting.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool isNumber = false;
    const uint number = value.toUInt(&isNumber);
    return isNumber ? desktopSchemeFromSetting(number) : DesktopScheme::NoPreference;
}

}  // namespace

DesktopScheme DesktopColorScheme::read() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!portalRunning(bus)) return DesktopScheme::NoPreference;
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettingsInterface, "Read");
    call << kAppearanceGroup << kColorSchemeKey;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kReadTimeoutMs);
    // An error reply, a timeout or an empty reply all give NoPreference.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return DesktopScheme::NoPreference;
    return schemeOf(reply.arguments().constFirst());
}

DesktopColorScheme::DesktopColorScheme(QObject* parent) : QObject(parent), scheme_(read()) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a bus connection there is no subscription, and scheme_ stays at the first reading.
    if (bus.isConnected())
        bus.connect(kPortalService, kPortalPath, kSettingsInterface, "SettingChanged", this,
                    SLOT(settingChanged(QString, QString, QDBusVariant)));
}

void DesktopColorScheme::settingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
    if (group != kAppearanceGroup || key != kColorSchemeKey) return;
    const DesktopScheme now = schemeOf(value.variant());
    // Repeated signals carrying the same value emit nothing.
    if (now == scheme_) return;
    scheme_ = now;
    emit changed(now);
}

bool desktopPaletteIsDark() {
    // A function-local static, computed on the first call and kept, so later palette or
    // environment changes are not seen. Example: window lightness 127 counts as dark, 128 does
    // not.
    static const bool dark = [] {
        if (qEnvironmentVariable("GTK_THEME").endsWith(QStringLiteral(":dark"))) return true;
        const QColor window = QGuiApplication::palette().color(QPalette::Window);
        return window.lightness() < 128;
    }();
    return dark;
}

}  // namespace pix::ui
