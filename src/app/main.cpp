#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <iostream>

#include "ani/MakeAniCommand.h"
#include "fileio/ConvertCommand.h"
#include "fileio/InfoCommand.h"
#include "shell/LanguagePack.h"
#include "shell/IniSettingsStore.h"
#include "shell/ProgramFolder.h"
#include "ui/ApplicationIcon.h"
#include "ui/MainWindow.h"
#include "ui/QtPictureDecoder.h"
#include "ui/Theme.h"

namespace {

std::vector<std::string> arguments(int argc, char* argv[]) {
    std::vector<std::string> list;
    for (int i = 1; i < argc; ++i) list.emplace_back(argv[i]);
    return list;
}

// The per-user single-instance lock, named after the program.
QString lockFilePath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder + "/Pixalon.lock";
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string> args = arguments(argc, argv);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << pix::commandLineHelp();
        return 0;
    }
    if (pix::isConvertCommand(args)) {
        QCoreApplication app(argc, argv);
        pix::ui::QtPictureDecoder decoder;
        return pix::runConvertCommand(args, decoder, std::cerr);
    }
    if (pix::isInfoCommand(args)) {
        QCoreApplication app(argc, argv);
        pix::ui::QtPictureDecoder decoder;
        return pix::runInfoCommand(args, decoder, std::cout, std::cerr);
    }
    if (pix::isMakeAniCommand(args)) {
        QCoreApplication app(argc, argv);
        // The messages come from the user's language file, as in the window.
        const pix::IniSettingsStore settings(pix::defaultSettingsPath());
        const pix::MessageTable messages = pix::loadMessages(pix::languageFilePath(
            QCoreApplication::applicationDirPath().toStdString(),
            settings.readSetting("ComDiaSettings", "Lang", "English")));
        return pix::runMakeAniCommand(args, [&](int number) { return messages.text(number); }, std::cerr);
    }

    QApplication app(argc, argv);
    app.setApplicationName("Pixalon");
    pix::ui::applyDarkTheme(app);
    app.setWindowIcon(pix::ui::applicationIcon());

    QLockFile instanceLock(lockFilePath());
    instanceLock.setStaleLockTime(0);
    if (!instanceLock.tryLock(0)) {
        QMessageBox::information(nullptr, "Pixalon", "The program is already opening");
        return 0;
    }

    pix::IniSettingsStore settings(pix::defaultSettingsPath());
    const QString programFolder = QString::fromStdString(
        pix::programFolderFor(QCoreApplication::applicationDirPath().toStdString()));
    pix::ui::MainWindow window(settings, programFolder);

    pix::ScreenInfo screen;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        screen.width = primary->size().width();
        screen.height = primary->size().height();
        screen.bitsPerPixel = primary->depth();
    }
    if (!window.start(pix::commandLinePath(args), screen)) return 1;
    return app.exec();
}
