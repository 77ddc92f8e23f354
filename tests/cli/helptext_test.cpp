// orbanex-crop --help as a terminal shows it.
#include "commandline.h"
#include "helptext.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace orbanex {
namespace {

// Every line fits 80 columns, and every option the command line takes is in it, with its short
// name where it has one; the values are named, never "TEXT".
TEST(HelpText, FitsATerminalAndNamesEveryOption)
{
    std::istringstream lines(kHelpText);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80u) << line;
    const std::string help = kHelpText;
    EXPECT_EQ(help.find("TEXT"), std::string::npos);
    CommandLine commandLine;
    for (const CLI::Option* option : commandLine.App().get_options()) {
        for (const std::string& name : option->get_lnames())
            EXPECT_NE(help.find("--" + name), std::string::npos) << name;
        for (const std::string& name : option->get_snames())
            EXPECT_NE(help.find("  -" + name + ", "), std::string::npos) << name;
    }
}

} // namespace
} // namespace orbanex
