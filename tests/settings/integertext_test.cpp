/*
 * Checks that StrToInt takes decimal digits with an optional sign, within the range of
 * std::int32_t, and refuses other texts with a message that quotes them.
 */
#include "errortext.h"
#include "settings/integertext.h"

#include <gtest/gtest.h>

namespace orbanex {
namespace {

struct GoodCase {
    const char* text;
    std::int32_t value;
};

void PrintTo(const GoodCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class StrToIntAccepts : public testing::TestWithParam<GoodCase> {};

TEST_P(StrToIntAccepts, SignAndDigits)
{
    EXPECT_EQ(StrToInt(GetParam().text), GetParam().value);
}

// Leading zeros do not mean octal: 007 is 7. The smallest value is written as a subtraction
// because 2147483648 by itself does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntAccepts,
                         testing::Values(GoodCase{"0", 0}, GoodCase{"40", 40}, GoodCase{"-12", -12},
                                         GoodCase{"+7", 7}, GoodCase{"007", 7},
                                         GoodCase{"2147483647", 2147483647},
                                         GoodCase{"-2147483648", -2147483647 - 1}));

class StrToIntRefuses : public testing::TestWithParam<const char*> {};

TEST_P(StrToIntRefuses, WithTheTextInTheMessage)
{
    EXPECT_EQ(test::ErrorOf([] { StrToInt(GetParam()); }),
              std::string("'") + GetParam() + "' is not a valid integer value");
}

// Spaces are not trimmed, and a number one past either end of the range is an error, not a wrapped
// value.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntRefuses,
                         testing::Values("", "-", "+", "12x", " 12", "12 ", "1.5", "+-1", "--1",
                                         "0x10", "2147483648", "-2147483649",
                                         "99999999999999999999"));

} // namespace
} // namespace orbanex
