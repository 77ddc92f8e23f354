// How the error box words a message.
#include "window/errortext.h"

#include <gtest/gtest.h>

namespace orbanex {
namespace {

TEST(ErrorBox, AddsADotWhereNeeded)
{
    // A message that already ends in a dot, an exclamation mark or a space is shown unchanged, and
    // so is an empty one, which has no last character to look at.
    for (const auto& [message, shown] : std::vector<std::pair<const char*, const char*>>{
             {"File not found", "File not found."},
             {"Done.", "Done."},
             {"'' is not a valid integer value", "'' is not a valid integer value."},
             {"'12x' is not a valid integer value!", "'12x' is not a valid integer value!"},
             {"odd ", "odd "},
             {"", ""}})
        EXPECT_EQ(ErrorBoxText(message), shown) << message;
}

} // namespace
} // namespace orbanex
