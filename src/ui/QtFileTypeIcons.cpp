#include "ui/QtFileTypeIcons.h"

#include <QIcon>
#include <QImage>
#include <QMimeDatabase>
#include <QPainter>
#include <QStandardPaths>

#include "ui/ImageConversion.h"

namespace pix::ui {

namespace {

// Where no desktop names a theme, the one most distributions ship still gives every type an icon.
constexpr const char* kFallbackTheme = "Adwaita";
// The theme every other inherits from.
constexpr const char* kBaseTheme = "hicolor";
constexpr const char* kGenericFileIcon = "application-x-generic";

}  // namespace

QtFileTypeIcons::QtFileTypeIcons() {
    // Outside a desktop session Qt may know neither the icon folders nor a theme.
    QStringList folders = QIcon::themeSearchPaths();
    for (const QString& folder :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons", QStandardPaths::LocateDirectory))
        if (!folders.contains(folder)) folders << folder;
    QIcon::setThemeSearchPaths(folders);
    if (QIcon::themeName().isEmpty()) QIcon::setThemeName(kBaseTheme);
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == kBaseTheme)
        QIcon::setFallbackThemeName(kFallbackTheme);
}

std::optional<Image> QtFileTypeIcons::iconFor(const std::string& path, int side) const {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromStdString(path));
    QIcon icon;
    for (const QString& name : {type.iconName(), type.genericIconName(), QString(kGenericFileIcon)}) {
        icon = QIcon::fromTheme(name);
        if (!icon.isNull()) break;
    }
    if (icon.isNull()) return std::nullopt;

    // A theme without this size gives a smaller picture: it sits at the top-left corner.
    QImage canvas(side, side, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.drawPixmap(0, 0, icon.pixmap(QSize(side, side), 1.0));
    painter.end();
    return fromQImage(canvas);
}

}  // namespace pix::ui
