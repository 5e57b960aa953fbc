/*
 * Routes a parsed command line to the code that serves its form. `applicationFor` tells the caller
 * which application object to set up before anything runs. `runTextForm` prints help, the version
 * or a usage problem. `runCommandForm` passes the raw arguments and the decoding and encoding
 * ports to the matching command runner and returns that runner's exit status. Any form it does not
 * route falls back to `runTextForm`, so a Window or Usage form that reaches it still prints
 * something and ends with a status.
 */
#include "cli/CommandForms.h"

#include <ostream>

#include "cli/AppIconsCommand.h"
#include "cli/InfoCommand.h"
#include "cli/MakeAniCommand.h"
#include "cli/MakeCursorCommand.h"
#include "cli/MakeCursorThemeCommand.h"
#include "cli/ThemePreviewCommand.h"
#include "cli/ThumbnailCommand.h"
#include "settings/IniSettingsStore.h"
#include "settings/LanguagePack.h"
#include "io/InterruptCleanup.h"

namespace pix {

// Three cases: Help, Version and Usage need no application object, and Thumbnail needs only the
// ports. Every other form, the window included, falls to the default and gets a plain one.
CommandApplication applicationFor(const CommandLine& commandLine) {
    switch (commandLine.form) {
    case CommandLineForm::Help:
    case CommandLineForm::Version:
    case CommandLineForm::Usage:
        return CommandApplication::None;
    case CommandLineForm::Thumbnail:
        return CommandApplication::PortsOnly;
    default:
        return CommandApplication::Plain;
    }
}

// Only Help and Version write to `out` and return 0. Every other form, Usage and any command form
// passed here by mistake, prints the stored problem line and then the usage to `errors`, and
// returns kCommandLineUsage (2). A form whose problem is empty therefore starts its output with an
// empty line.
int runTextForm(const CommandLine& commandLine, std::ostream& out, std::ostream& errors) {
    switch (commandLine.form) {
    case CommandLineForm::Help:
        out << commandLineHelp() << std::flush;
        return 0;
    case CommandLineForm::Version:
        out << versionText() << std::flush;
        return 0;
    default:
        errors << commandLine.problem << '\n' << commandLineUsage() << std::flush;
        return kCommandLineUsage;
    }
}

int runCommandForm(const CommandLine& commandLine, const std::vector<std::string>& arguments,
                   const ConvertPorts& ports, const std::string& applicationFolder, std::ostream& out,
                   std::ostream& errors) {
    // Ctrl+C leaves no half-written temporary file behind.
    const InterruptCleanup cleanup;
    // The cleanup guard above stays in scope for the whole switch, so it covers whichever runner
    // is chosen until that runner's status is returned.
    switch (commandLine.form) {
    case CommandLineForm::Convert:
        return runConvertCommand(arguments, ports, errors);
    case CommandLineForm::Info:
        return runInfoCommand(arguments, ports.decoder, out, errors);
    case CommandLineForm::AppIcons:
        return runAppIconsCommand(arguments, ports, out, errors);
    case CommandLineForm::MakeCursorTheme:
        return runMakeCursorThemeCommand(arguments, ports, errors);
    case CommandLineForm::MakeCursor:
        return runMakeCursorCommand(arguments, ports, errors);
    case CommandLineForm::ThemePreview:
        // Without an encoder the preview sheet cannot be written as PNG. The call then ends as a
        // usage error: the command line's problem and the usage, with kCommandLineUsage.
        if (!ports.encoder) return runTextForm(commandLine, out, errors);
        return runThemePreviewCommand(arguments, *ports.encoder, errors);
    case CommandLineForm::Thumbnail:
        // A thumbnail without an encoder fails quietly, with no message, because file managers
        // read only the status.
        if (!ports.encoder) return kThumbnailFailed;
        return runThumbnailCommand(arguments, ports.decoder, *ports.encoder, errors);
    case CommandLineForm::MakeAni: {
        // The messages come from the user's language file, as in the window.
        const IniSettingsStore settings(defaultSettingsPath());
        // The language comes from the stored "ComDiaSettings"/"Lang" setting, or from the
        // desktop's language when none is stored. `messages` lives until the runner returns, which
        // the lambda below relies on because it captures it by reference.
        const MessageTable messages = loadMessages(
            languageFilePath(applicationFolder, settings.readSetting("ComDiaSettings", "Lang", desktopLanguage())));
        // The runner asks for each message by its number, and the loaded table answers.
        return runMakeAniCommand(arguments, [&](int number) { return messages.text(number); }, ports.decoder, errors);
    }
    // Window and Usage, along with any form not listed above, only print text here.
    default:
        return runTextForm(commandLine, out, errors);
    }
}

}  // namespace pix
