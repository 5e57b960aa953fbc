/*
 * Tests how a parsed command line chooses the application object its form needs, and how the
 * text-only forms print: the version to the output stream, and an unknown option's error followed
 * by the usage text to the error stream.
 */
#include "cli/CommandForms.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace pix {
namespace {

TEST(CommandForms, EachFormGetsTheApplicationObjectItNeeds) {
    using A = CommandApplication;
    const struct {
        std::vector<std::string> arguments;
        A application;
    } cases[] = {
        {{"--help"}, A::None},
        {{"--version"}, A::None},
        {{"--bogus"}, A::None},
        {{"--thumbnail", "a.ico", "a.png", "128"}, A::PortsOnly},
        {{"--info", "a.ico"}, A::Plain},
        {{"--make-ani", "out.ani", "a.cur"}, A::Plain},
        {{"--convert", "in.png", "out.ico"}, A::Plain},
        {{"--convert", "logo.svg", "out.ico"}, A::Plain},
    };
    // Help, version and unknown options need no application object, a thumbnail only the ports,
    // and info, make-ani and convert a plain one.
    for (const auto& c : cases)
        EXPECT_EQ(applicationFor(parseCommandLine(c.arguments)), c.application) << c.arguments.front();
}

TEST(CommandForms, TheTextFormsPrintWhereTheyBelong) {
    std::ostringstream out, errors;
    EXPECT_EQ(runTextForm(parseCommandLine({"--version"}), out, errors), 0);
    EXPECT_EQ(out.str(), versionText());
    EXPECT_TRUE(errors.str().empty());

    out.str("");
    EXPECT_EQ(runTextForm(parseCommandLine({"--bogus"}), out, errors), kCommandLineUsage);
    EXPECT_TRUE(out.str().empty());
    // The error line comes first, then the whole usage text, with the usage exit status.
    EXPECT_EQ(errors.str(), "pixalon: unknown option '--bogus'\n" + commandLineUsage());
}

}  // namespace
}  // namespace pix
