/*
 * Reads the fixed columns of a two-line element set into numbers in the units SGP4 takes, and
 * turns the epoch into milliseconds. Columns cuts a field out by its place, Number demands that
 * the whole field be numeric, and ImpliedPoint handles the drag term's compact notation. Whatever
 * cannot be read ends in ElementSetRefused, so a returned set has had all its fields parsed.
 */
#include "elementset.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace orbanex {

namespace {

constexpr double kDegrees = std::numbers::pi / 180;
constexpr double kMinutesPerDay = 1440;

// Columns `first` to `last`, counted from 1 as the format counts them.
std::string Columns(const std::string& line, std::size_t first, std::size_t last)
{
    if (line.size() < last)
        throw ElementSetRefused("a line of the element set is shorter than " +
                                std::to_string(last) + " characters");
    return line.substr(first - 1, last - first + 1);
}

double Number(const std::string& text, const char* field)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        throw ElementSetRefused(std::string("the element set's ") + field + " is empty");
    const std::string trimmed = text.substr(start);
    char* end = nullptr;
    const double value = std::strtod(trimmed.c_str(), &end);
    // strtod stops at the first character it cannot use. Nothing read, or anything but blanks
    // after the number, is refused: "12.5 " passes and "12.5x" does not.
    if (end == trimmed.c_str() ||
        trimmed.find_first_not_of(' ', end - trimmed.c_str()) != std::string::npos)
        throw ElementSetRefused(std::string("the element set's ") + field + " is no number: \"" +
                                text + "\"");
    return value;
}

// "-11606-4" is -0.11606e-4: a sign, five digits after an implied point, a signed exponent.
double ImpliedPoint(const std::string& text, const char* field)
{
    const std::string mantissa = text.substr(0, 6);
    const std::string exponent = text.substr(6, 2);
    // The sign is kept apart, since "0." is put directly before the digits.
    const bool negative = mantissa.find('-') != std::string::npos;
    const std::size_t digits = mantissa.find_first_of("0123456789");
    // A mantissa without digits counts as zero drag, and the exponent is not looked at.
    if (digits == std::string::npos)
        return 0;
    // For "-11606-4" this is 0.11606 times 10 to the -4, or 0.000011606, and the sign is put back
    // below.
    const double value =
        Number("0." + mantissa.substr(digits), field) * std::pow(10.0, Number(exponent, field));
    return negative ? -value : value;
}

} // namespace

ElementSet ParseElementSet(const std::string& line1, const std::string& line2)
{
    if (line1.empty() || line1[0] != '1' || line2.empty() || line2[0] != '2')
        throw ElementSetRefused("an element set's lines begin with 1 and 2");
    ElementSet elements;
    elements.catalogNumber = static_cast<int>(Number(Columns(line1, 3, 7), "catalog number"));
    const int year = static_cast<int>(Number(Columns(line1, 19, 20), "epoch year"));
    // The two digits of the year name 1957 to 2056.
    elements.epochYear = year < 57 ? 2000 + year : 1900 + year;
    elements.epochDay = Number(Columns(line1, 21, 32), "epoch day");
    elements.bstar = ImpliedPoint(Columns(line1, 54, 61), "drag term");
    elements.inclination = Number(Columns(line2, 9, 16), "inclination") * kDegrees;
    elements.rightAscension = Number(Columns(line2, 18, 25), "right ascension") * kDegrees;
    // The field leaves out its leading "0.": "0012345" is 0.0012345.
    elements.eccentricity = Number("0." + Columns(line2, 27, 33), "eccentricity");
    elements.argumentOfPerigee = Number(Columns(line2, 35, 42), "argument of perigee") * kDegrees;
    elements.meanAnomaly = Number(Columns(line2, 44, 51), "mean anomaly") * kDegrees;
    // From turns a day to radians a minute: 14.4 turns a day are 0.01 a minute, or about 0.0628
    // radians.
    elements.meanMotion =
        Number(Columns(line2, 53, 63), "mean motion") * 2 * std::numbers::pi / kMinutesPerDay;
    return elements;
}

double EpochMs(const ElementSet& elements)
{
    using namespace std::chrono;
    const sys_days newYear = year_month_day(year(elements.epochYear), January, day(1));
    const double days = static_cast<double>(newYear.time_since_epoch().count());
    // Day 1.0 is the start of 1 January, hence the 1 taken off: day 2.5 of 1970 is 1.5 days, or
    // 129600000 ms.
    return (days + elements.epochDay - 1) * 86400000.0;
}

} // namespace orbanex
