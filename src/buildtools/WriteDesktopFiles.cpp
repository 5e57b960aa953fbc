// Build step: the application icon at the icon theme's sizes, the program folder's own
// copy of it, and the desktop entry that installs with the program.
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>
#include <fstream>

#include "settings/FileAssociation.h"
#include "ui/ApplicationIcon.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER SHARE_FOLDER\n", argv[0]);
        return 2;
    }
    const QString programFolder = QString::fromLocal8Bit(argv[1]);
    const QString share = QString::fromLocal8Bit(argv[2]);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QString("%1/icons/hicolor/%2x%2/apps").arg(share).arg(size);
        if (!QDir().mkpath(folder) || !pix::ui::applicationIconImage(size).save(folder + "/pixalon.png")) return 1;
    }
    if (!QDir().mkpath(programFolder) ||
        !pix::ui::applicationIconImage(256).save(programFolder + "/pixalon.png"))
        return 1;
    if (!QDir().mkpath(share + "/applications")) return 1;
    std::ofstream entry((share + "/applications/" + pix::kDesktopEntryName).toStdString());
    entry << pix::desktopEntryText("pixalon", "pixalon");
    return entry ? 0 : 1;
}
