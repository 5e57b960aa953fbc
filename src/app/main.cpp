#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

#include "ani/MakeAniCommand.h"
#include "fileio/ConvertCommand.h"
#include "fileio/InfoCommand.h"
#include "formats/CursorTheme.h"
#include "shell/CommandLine.h"
#include "shell/LanguagePack.h"
#include "shell/IniSettingsStore.h"
#include "shell/ProgramFolder.h"
#include "shell/StartRoute.h"
#include "StdioStream.h"
#include "ui/ApplicationIcon.h"
#include "ui/MainWindow.h"
#include "ui/QtSingleInstance.h"
#include "ui/QtDrawingRenderer.h"
#include "ui/QtPictureDecoder.h"
#include "ui/QtPictureEncoder.h"
#include "ui/Theme.h"

namespace {

std::vector<std::string> arguments(int argc, char* argv[]) {
    std::vector<std::string> list;
    for (int i = 1; i < argc; ++i) list.emplace_back(argv[i]);
    return list;
}

// Qt and the image libraries under it (libpng writes straight to file descriptor 2) warn
// about damaged pictures on standard error; a conversion reports each failure itself, in
// exactly one line. So standard error points at /dev/null while it runs and its lines go
// to the real one afterwards.
int runConvertQuietly(const std::vector<std::string>& args, int argc, char* argv[]) {
    const int realErrors = ::dup(STDERR_FILENO);
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (realErrors >= 0 && devNull >= 0) ::dup2(devNull, STDERR_FILENO);
    if (devNull >= 0) ::close(devNull);

    std::ostringstream lines;
    int status = 0;
    {
        // Text in a drawing needs the fonts of a GUI application; no window is ever shown.
        const bool drawings = std::ranges::any_of(args, [](const std::string& a) {
            return a.ends_with(".svg") || a.ends_with(".SVG") || a.ends_with(".svgz");
        });
        std::vector<char*> guiArguments(argv, argv + argc);
        char platformFlag[] = "-platform";
        char offscreen[] = "offscreen";
        guiArguments.insert(guiArguments.begin() + 1, {platformFlag, offscreen});
        int guiCount = static_cast<int>(guiArguments.size());
        std::unique_ptr<QCoreApplication> app;
        if (drawings)
            app = std::make_unique<QGuiApplication>(guiCount, guiArguments.data());
        else
            app = std::make_unique<QCoreApplication>(argc, argv);
        const pix::ui::QtPictureDecoder decoder;
        const pix::ui::QtPictureEncoder encoder;
        const pix::ui::QtDrawingRenderer renderer;
        status = pix::runConvertCommand(args, pix::ConvertPorts{decoder, &encoder, &renderer}, lines);
    }
    const std::string text = lines.str();
    const int target = realErrors >= 0 ? realErrors : STDERR_FILENO;
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t n = ::write(target, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string> args = arguments(argc, argv);
    const pix::CommandLine commandLine = pix::parseCommandLine(args);
    switch (commandLine.form) {
    case pix::CommandLineForm::Help:
        std::fputs(pix::commandLineHelp().c_str(), stdout);
        return 0;
    case pix::CommandLineForm::Version:
        std::fputs(pix::versionText().c_str(), stdout);
        return 0;
    case pix::CommandLineForm::Usage:
        std::fprintf(stderr, "%s\n%s", commandLine.problem.c_str(), pix::commandLineUsage().c_str());
        return pix::kCommandLineUsage;
    default:
        break;
    }
    if (commandLine.form == pix::CommandLineForm::Convert) return runConvertQuietly(args, argc, argv);
    if (commandLine.form == pix::CommandLineForm::Info) {
        QCoreApplication app(argc, argv);
        pix::ui::QtPictureDecoder decoder;
        pix::StdioStream out(stdout);
        pix::StdioStream errors(stderr);
        return pix::runInfoCommand(args, decoder, out, errors);
    }
    if (commandLine.form == pix::CommandLineForm::MakeCursorTheme) {
        QCoreApplication app(argc, argv);
        const pix::ui::QtPictureDecoder decoder;
        pix::StdioStream errors(stderr);
        return pix::runMakeCursorThemeCommand(args, decoder, errors);
    }
    if (commandLine.form == pix::CommandLineForm::MakeAni) {
        QCoreApplication app(argc, argv);
        // The messages come from the user's language file, as in the window.
        const pix::IniSettingsStore settings(pix::defaultSettingsPath());
        const pix::MessageTable messages = pix::loadMessages(pix::languageFilePath(
            QCoreApplication::applicationDirPath().toStdString(),
            settings.readSetting("ComDiaSettings", "Lang", "English")));
        const pix::ui::QtPictureDecoder decoder;
        pix::StdioStream errors(stderr);
        return pix::runMakeAniCommand(args, [&](int number) { return messages.text(number); }, decoder, errors);
    }

    QApplication app(argc, argv);
    app.setApplicationName("Pixalon");
    pix::ui::applyDarkTheme(app);

    pix::ui::QtSingleInstance instance(pix::ui::QtSingleInstance::defaultFolder());
    switch (pix::routeStart(instance, commandLine.path)) {
    case pix::StartRoute::HandedOver:
        return 0;
    case pix::StartRoute::AlreadyOpening:
        app.setWindowIcon(pix::ui::applicationIcon());
        QMessageBox::information(nullptr, "Pixalon", "The program is already opening");
        return 0;
    case pix::StartRoute::OpenWindow:
        break;
    }

    pix::IniSettingsStore settings(pix::defaultSettingsPath());
    const QString programFolder = QString::fromStdString(
        pix::programFolderFor(QCoreApplication::applicationDirPath().toStdString()));
    pix::ui::MainWindow window(settings, programFolder);

    // The display check counts the screen's own pixels: a scale factor shrinks its size in Qt's units.
    pix::ScreenInfo screen;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        const QSize pixels = primary->size() * primary->devicePixelRatio();
        screen.width = pixels.width();
        screen.height = pixels.height();
        screen.bitsPerPixel = primary->depth();
    }
    // Listening before the start's own file opens: a question it asks must not keep later
    // starts waiting. Their requests wait until the start is done.
    instance.listen([&window](const std::string& request) { window.takeHandedOver(request); });
    if (!window.start(commandLine.path, screen)) return 1;
    return app.exec();
}
