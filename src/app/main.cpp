#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include "cli/CommandForms.h"
#include "cli/CommandLine.h"
#include "settings/IniSettingsStore.h"
#include "settings/ProgramFolder.h"
#include "cli/StartRoute.h"
#include "formats/svg/RsvgDrawingRenderer.h"
#include "StdioStream.h"
#include "WindowApplication.h"
#include "ui/ApplicationIcon.h"
#include "ui/MainWindow.h"
#include "ui/QtSingleInstance.h"
#include "ui/QtPictureDecoder.h"
#include "ui/QtPictureEncoder.h"
#include "ui/AppearanceChooser.h"

namespace {

std::vector<std::string> arguments(int argc, char* argv[]) {
    std::vector<std::string> list;
    for (int i = 1; i < argc; ++i) list.emplace_back(argv[i]);
    return list;
}

// The application object a command needs, its Qt ports, and the command run by cli/.
// Qt and the image libraries under it (libpng writes straight to file descriptor 2) warn
// about damaged pictures on standard error; a conversion reports each failure itself, in
// exactly one line. So standard error points at /dev/null while it runs and its lines go
// to the real one afterwards.
int runCommand(const pix::CommandLine& commandLine, const std::vector<std::string>& args, int argc, char* argv[]) {
    const pix::CommandApplication kind = pix::applicationFor(commandLine);
    if (kind == pix::CommandApplication::None) {
        pix::StdioStream out(stdout);
        pix::StdioStream errors(stderr);
        return pix::runTextForm(commandLine, out, errors);
    }
    const bool quiet =
        commandLine.form == pix::CommandLineForm::Convert || commandLine.form == pix::CommandLineForm::MakeCursor ||
        commandLine.form == pix::CommandLineForm::AppIcons;
    const int realErrors = quiet ? ::dup(STDERR_FILENO) : -1;
    if (quiet) {
        const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (realErrors >= 0 && devNull >= 0) ::dup2(devNull, STDERR_FILENO);
        if (devNull >= 0) ::close(devNull);
    }

    std::ostringstream lines;
    int status = 0;
    {
        // Drawings draw their own text (librsvg): no form needs a GUI application.
        std::unique_ptr<QCoreApplication> app;
        if (kind == pix::CommandApplication::Plain) app = std::make_unique<QCoreApplication>(argc, argv);
        const pix::ui::QtPictureDecoder decoder;
        const pix::ui::QtPictureEncoder encoder;
        const pix::RsvgDrawingRenderer renderer;
        pix::StdioStream out(stdout);
        pix::StdioStream errors(stderr);
        status = pix::runCommandForm(commandLine, args, pix::ConvertPorts{decoder, &encoder, &renderer},
                                     app ? QCoreApplication::applicationDirPath().toStdString() : std::string(), out,
                                     quiet ? static_cast<std::ostream&>(lines) : errors);
    }
    if (!quiet) return status;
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
    const std::vector<std::string> args = pix::optionValuesApart(arguments(argc, argv));
    const pix::CommandLine commandLine = pix::parseCommandLine(args);
    if (commandLine.form != pix::CommandLineForm::Window) return runCommand(commandLine, args, argc, argv);

    const std::unique_ptr<QApplication> application = pix::app::makeWindowApplication(argc, argv);
    QApplication& app = *application;
    app.setApplicationName("Pixalon");
    pix::IniSettingsStore settings(pix::defaultSettingsPath());
    pix::ui::applyStartAppearance(app, settings);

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
