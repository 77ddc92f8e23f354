/*
 * Reads decimals strictly, alone or between commas, a bad piece keeping its place as an empty
 * entry.
 */
#include "decimaltext.h"

#include <charconv>
#include <cmath>

namespace orbanex {

std::optional<double> DecimalOf(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars also accepts "inf" and "nan", and stops without error at trailing text: "12x"
    // gives 12 with `stop` short of `end`.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::vector<std::optional<double>> DecimalsOf(const std::string& text)
{
    std::vector<std::optional<double>> numbers;
    std::size_t from = 0;
    for (std::size_t comma = text.find(','); comma != std::string::npos;
         from = comma + 1, comma = text.find(',', from))
        numbers.push_back(DecimalOf(text.substr(from, comma - from)));
    // Runs even without a comma, so "1," gives two entries and an empty text one.
    numbers.push_back(DecimalOf(text.substr(from)));
    return numbers;
}

} // namespace orbanex
