/*
 * Bridges the desktop port to Qt: documents open through the desktop's URL handler, and the
 * applications folder's cache refreshes through update-desktop-database when that tool is found on
 * the PATH.
 */
#include "ui/QtDesktopServices.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace pix::ui {

void QtDesktopServices::openDocument(const std::string& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

std::string QtDesktopServices::executablePath() const {
    return QCoreApplication::applicationFilePath().toStdString();
}

void QtDesktopServices::refreshApplicationCaches(const std::string& applicationsFolder) {
    const QString tool = QStandardPaths::findExecutable("update-desktop-database");
    // Started detached and not awaited; whether it starts is ignored.
    if (!tool.isEmpty()) QProcess::startDetached(tool, {QString::fromStdString(applicationsFolder)});
}

}  // namespace pix::ui
