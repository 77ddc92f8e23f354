#include "progressline.h"

#include <gtest/gtest.h>
#include <sstream>

namespace orbanex {
namespace {

// The line is drawn and cleared with carriage returns and spaces alone, which every terminal and
// console takes; an escape sequence would show as text on some.
TEST(ProgressLine, DrawsAndClearsWithoutEscapes)
{
    std::ostringstream out;
    ProgressLine progress(out, "pass.hrp");
    progress.Show(50);
    progress.Show(50);
    progress.Clear();
    const std::string drawn = "pass.hrp [###############               ] 50%";
    EXPECT_EQ(out.str(), "\r" + drawn + "\r" + std::string(drawn.size(), ' ') + "\r");
}

} // namespace
} // namespace orbanex
