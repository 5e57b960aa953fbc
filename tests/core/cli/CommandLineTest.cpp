/*
 * Tests the command-line parser: how --option=value arguments are split for the command forms,
 * which form each first argument selects and which file the window opens, the version and help
 * texts, and the built manual page. The manual-page test finds the page from the running test
 * binary's own path, checks that every option the usage names appears in its synopsis, and lints
 * it when mandoc is present.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "cli/ConvertCommand.h"
#include "cli/CommandLine.h"

namespace pix {
namespace {

// Only an argument that starts with an option is split, and only at its first equals sign, so
// --comment=x=y keeps x=y and default=a.cur stays whole; after a bare -- nothing is split.
TEST(ParseCommandLine, OptionValuesAfterAnEqualsSignAreTakenApartForTheCommandForms) {
    using Args = std::vector<std::string>;
    const struct {
        Args arguments;
        Args apart;
    } cases[] = {
        {{"--convert", "a.png", "a.ico", "--depth=4"}, {"--convert", "a.png", "a.ico", "--depth", "4"}},
        {{"--convert", "--out-dir=out", "--format=ico", "--sizes=16,32", "a.png"},
         {"--convert", "--out-dir", "out", "--format", "ico", "--sizes", "16,32", "a.png"}},
        {{"--make-ani", "x.ani", "--interval=120", "a.cur"}, {"--make-ani", "x.ani", "--interval", "120", "a.cur"}},
        {{"--make-cursor-theme", "t", "--name=My Theme", "default=a.cur"},
         {"--make-cursor-theme", "t", "--name", "My Theme", "default=a.cur"}},
        {{"--convert", "a.png", "a.ico", "--comment=x=y"}, {"--convert", "a.png", "a.ico", "--comment", "x=y"}},
        // The window's argument is a file, whatever it looks like.
        {{"--", "--depth=4"}, {"--", "--depth=4"}},
        {{"a=b.ico"}, {"a=b.ico"}},
    };
    for (const auto& c : cases) EXPECT_EQ(optionValuesApart(c.arguments), c.apart) << c.arguments.back();
}

TEST(ParseCommandLine, EachFormByItsFirstArgumentAndTheWindowOnlyForAFile) {
    using F = CommandLineForm;
    // /open is matched in any case, and also as one argument with the path after a space. -- makes
    // the next argument a file even if it looks like an option, and a lone - is a file. Options
    // are case-sensitive, so --Version is unknown, and a second file, or an option after a file,
    // is a usage error.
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
        // Brackets around each argument make spaces and empty arguments visible in a failure
        // message.
        for (const auto& argument : c.arguments) shown += " [" + argument + "]";
        const CommandLine parsed = parseCommandLine(c.arguments);
        EXPECT_EQ(parsed.form, c.form) << shown;
        EXPECT_EQ(parsed.path, c.path) << shown;
        EXPECT_EQ(parsed.problem, c.problem) << shown;
    }
}

TEST(ParseCommandLine, TheVersionIsTheProjectsAndTheHelpListsEveryForm) {
    // The version line is built from the three version macros the build defines.
    EXPECT_EQ(versionText(), "pixalon " + std::to_string(PIXALON_VERSION_MAJOR) + "." +
                                 std::to_string(PIXALON_VERSION_MINOR) + "." + std::to_string(PIXALON_VERSION_PATCH) +
                                 "\n");
    const std::string help = commandLineHelp();
    // The help must begin with the usage text, and the usage text must name every form.
    EXPECT_EQ(help.rfind(commandLineUsage(), 0), 0u);
    for (const char* form : {"pixalon [FILE]", "pixalon /open FILE", "pixalon -- FILE", "pixalon --convert IN OUT",
                             "pixalon --convert --out-dir DIR", "pixalon --info FILE...", "pixalon --make-ani OUT.ani",
                             "pixalon --help", "pixalon --version"})
        EXPECT_NE(commandLineUsage().find(form), std::string::npos) << form;
}

// The build writes the manual page under share/ beside bin/, where the tests run.
std::string builtManualPage() {
    // /proc/self/exe links to the running test binary; two parent steps go from the binary to the
    // folder that holds bin/.
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share/man/man1/pixalon.1")
        .string();
}

TEST(ManualPage, NamesEveryOptionOfTheUsageAndThePlacesTheProgramUses) {
    std::ifstream file(builtManualPage());
    ASSERT_TRUE(file) << builtManualPage();
    const std::string page{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Everything before the DESCRIPTION heading counts as the synopsis; if the heading is missing,
    // find gives npos and the whole page is used.
    const std::string synopsis = page.substr(0, page.find(".SH DESCRIPTION"));
    const std::string usage = commandLineUsage();
    // Matches options such as --convert, -h or /open in the usage text, ending at a word boundary.
    const std::regex option(R"((--?[a-z][a-z-]*|/open)\b)");
    int options = 0;
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option); it != std::sregex_iterator(); ++it) {
        std::string escaped;
        // The page writes each hyphen as \- in roff, so --info is searched as \-\-info.
        for (const char c : it->str()) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(synopsis.find(escaped), std::string::npos) << it->str();
        ++options;
    }
    // At least 12 matches keep a pattern or usage text that matches almost nothing from passing
    // without checking anything.
    EXPECT_GE(options, 12);
    for (const char* part : {".SH EXIT STATUS", ".SH FILES", ".SH EXAMPLES", "Pixalon/Pixalon.ini", "Languages/",
                             "Pixalon.lock", "pixalon.desktop", "TryExec"})
        EXPECT_NE(page.find(part), std::string::npos) << part;

    // The lint runs only where mandoc is installed; command -v exits non-zero when it is not.
    if (std::system("command -v mandoc >/dev/null 2>&1") != 0) GTEST_SKIP() << "mandoc is not installed";
    // With -W warning, a lint message at warning level or above makes the exit status non-zero.
    EXPECT_EQ(std::system(("mandoc -Tlint -W warning '" + builtManualPage() + "'").c_str()), 0);
}

}  // namespace
}  // namespace pix
