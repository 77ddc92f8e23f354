/*
 * Folds letter case one byte at a time, with LowerByte as the one rule behind both lowering and
 * comparing.
 */
#include "asciicase.h"

#include <algorithm>

namespace orbanex {

namespace {

char LowerByte(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string AsciiLower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), LowerByte);
    return text;
}

bool EqualsIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    // Given both ends, std::equal returns false for unequal lengths.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerByte(x) == LowerByte(y); });
}

} // namespace orbanex
