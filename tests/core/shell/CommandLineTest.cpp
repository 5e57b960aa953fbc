/*
 * Tests parseCommandLine, which sorts the program's arguments into a CommandLineForm. It keeps at
 * most one file path, and that only for the Window form, and it gives a problem message when the
 * arguments are used wrongly. The table's cases show that "/open" matches in any case, while
 * options starting with "-" match only in their exact case. They also show that "--" ends option
 * parsing, that a lone "-" is a file name, and that a help option wins over any argument after it.
 * A second test checks versionText and that the help text begins with the usage listing every
 * form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/ConvertCommand.h"
#include "shell/CommandLine.h"

namespace pix {
namespace {

TEST(ParseCommandLine, EachFormByItsFirstArgumentAndTheWindowOnlyForAFile) {
    using F = CommandLineForm;
    const struct {
        std::vector<std::string> arguments;
        CommandLineForm form;
        std::string path;
        std::string problem;
    } cases[] = {
        {{}, F::Window, "", ""},
        {{"/home/Ann/My Icons/Smile.ICO"}, F::Window, "/home/Ann/My Icons/Smile.ICO", ""},
        {{"smile.ico"}, F::Window, "smile.ico", ""},
        {{"/OPEN", "/home/Ann/A b.ico"}, F::Window, "/home/Ann/A b.ico", ""},
        {{"/open", "-dash.ico"}, F::Window, "-dash.ico", ""},
        {{"/open"}, F::Window, "", ""},
        {{"/Open /home/Ann/My Icons/A.ico"}, F::Window, "/home/Ann/My Icons/A.ico", ""},
        {{"--", "-dash.ico"}, F::Window, "-dash.ico", ""},
        {{"--", "--version"}, F::Window, "--version", ""},
        {{"--"}, F::Window, "", ""},
        {{"-"}, F::Window, "-", ""},
        {{"--help"}, F::Help, "", ""},
        {{"-h", "whatever"}, F::Help, "", ""},
        {{"--version"}, F::Version, "", ""},
        {{"--convert", "a.png", "a.ico"}, F::Convert, "", ""},
        {{"--convert"}, F::Convert, "", ""},
        {{"--info", "a.ico"}, F::Info, "", ""},
        {{"--make-ani", "a.ani", "f.cur"}, F::MakeAni, "", ""},
        {{"--foo"}, F::Usage, "", "pixalon: unknown option '--foo'"},
        {{"-x", "a.ico"}, F::Usage, "", "pixalon: unknown option '-x'"},
        {{"--Version"}, F::Usage, "", "pixalon: unknown option '--Version'"},
        {{"a.ico", "b.ico"}, F::Usage, "", "pixalon: one file at most, not also 'b.ico'"},
        {{"a.ico", "--version"}, F::Usage, "", "pixalon: one file at most, not also '--version'"},
        {{"/open", "a.ico", "b.ico"}, F::Usage, "", "pixalon: one file at most, not also 'b.ico'"},
        {{"--", "a.ico", "b.ico"}, F::Usage, "", "pixalon: one file at most, not also 'b.ico'"},
    };
    for (const auto& c : cases) {
        std::string shown;
        // The brackets mark argument boundaries, so one argument containing blanks reads
        // differently from several arguments.
        for (const auto& argument : c.arguments) shown += " [" + argument + "]";
        const CommandLine parsed = parseCommandLine(c.arguments);
        EXPECT_EQ(parsed.form, c.form) << shown;
        EXPECT_EQ(parsed.path, c.path) << shown;
        EXPECT_EQ(parsed.problem, c.problem) << shown;
    }
}

TEST(ParseCommandLine, TheVersionIsTheProjectsAndTheHelpListsEveryForm) {
    // The expected text is "pixalon", the three version macros joined by dots, and a newline.
    EXPECT_EQ(versionText(), "pixalon " + std::to_string(PIXALON_VERSION_MAJOR) + "." +
                                 std::to_string(PIXALON_VERSION_MINOR) + "." + std::to_string(PIXALON_VERSION_PATCH) +
                                 "\n");
    const std::string help = commandLineHelp();
    // rfind with position 0 returns 0 only when the help text starts with the usage text.
    EXPECT_EQ(help.rfind(commandLineUsage(), 0), 0u);
    for (const char* form : {"pixalon [FILE]", "pixalon /open FILE", "pixalon -- FILE", "pixalon --convert IN OUT",
                             "pixalon --convert --out-dir DIR", "pixalon --info FILE...", "pixalon --make-ani OUT.ani",
                             "pixalon --help", "pixalon --version"})
        EXPECT_NE(commandLineUsage().find(form), std::string::npos) << form;
}

}  // namespace
}  // namespace pix
