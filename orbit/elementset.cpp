#include "elementset.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string_view>

namespace orbanex {

namespace {

constexpr double kDegrees = std::numbers::pi / 180;
constexpr double kMinutesPerDay = 1440;

// Every line of a set has 69 columns, the last its checksum.
constexpr std::size_t kLineColumns = 69;
// Earth radii a minute to the power 3/2 (WGS 72, as SGP4 takes it).
constexpr double kXke = 0.0743669161331734132;
// A perigee deeper than this, in earth radii from the centre (about 130 km under the surface), is
// no orbit's.
constexpr double kLowestPerigee = 0.98;

const char* Which(const std::string& line)
{
    return line[0] == '1' ? "first" : "second";
}

void CheckLine(const std::string& line)
{
    if (line.size() < kLineColumns)
        throw ElementSetRefused(std::string("the element set's ") + Which(line) +
                                " line is shorter than " + std::to_string(kLineColumns) +
                                " characters");
    // Each digit counts its value, each minus sign 1, modulo 10.
    int sum = 0;
    for (std::size_t at = 0; at + 1 < kLineColumns; ++at)
        sum += line[at] >= '0' && line[at] <= '9' ? line[at] - '0' : line[at] == '-' ? 1 : 0;
    const char given = line[kLineColumns - 1];
    if (given != static_cast<char>('0' + sum % 10))
        throw ElementSetRefused(std::string("the element set's ") + Which(line) +
                                " line fails its checksum: its columns add up to " +
                                std::to_string(sum % 10) + ", column 69 says \"" + given + "\"");
}

// Columns `first` to `last`, counted from 1 as the format counts them.
std::string Columns(const std::string& line, std::size_t first, std::size_t last)
{
    return line.substr(first - 1, last - first + 1);
}

// A plain decimal number between spaces: a sign, digits and at most one point. Anything else
// (an exponent, "nan", "inf", a hexadecimal number) is no field of an element set.
double Number(const std::string& text, const char* field)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        throw ElementSetRefused(std::string("the element set's ") + field + " is empty");
    std::string_view number(text);
    number = number.substr(start, text.find_last_not_of(' ') + 1 - start);
    if (number.front() == '+' || number.front() == '-')
        number.remove_prefix(1);
    const bool plain = !number.empty() &&
                       number.find_first_not_of("0123456789.") == std::string_view::npos &&
                       number.find('.') == number.rfind('.') && number != ".";
    double value = 0;
    if (plain) {
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(),
                                                  value, std::chars_format::fixed);
        if (error != std::errc() || end != number.data() + number.size())
            value = std::nan("");
    }
    if (!plain || !std::isfinite(value))
        throw ElementSetRefused(std::string("the element set's ") + field + " is no number: \"" +
                                text + "\"");
    return text[start] == '-' ? -value : value;
}

// A field in its range, or refused naming it with the range.
double InRange(double value, double lowest, double highest, const std::string& text,
               const char* field, const char* unit)
{
    if (value < lowest || value > highest) {
        char range[64];
        std::snprintf(range, sizeof range, "%g to %g%s", lowest, highest, unit);
        throw ElementSetRefused(std::string("the element set's ") + field + ", \"" + text +
                                "\", is not " + range);
    }
    return value;
}

double Angle(const std::string& line, std::size_t first, std::size_t last, double highest,
             const char* field)
{
    const std::string text = Columns(line, first, last);
    return InRange(Number(text, field), 0, highest, text, field, " degrees") * kDegrees;
}

// "-11606-4" is -0.11606e-4: a sign, five digits after an implied point, a signed exponent.
double ImpliedPoint(const std::string& text, const char* field)
{
    const std::string mantissa = text.substr(0, 6);
    const std::string exponent = text.substr(6, 2);
    const bool negative = mantissa.find('-') != std::string::npos;
    const std::size_t digits = mantissa.find_first_of("0123456789");
    if (digits == std::string::npos)
        return 0;
    if (mantissa.find_first_not_of(" +-") != digits)
        throw ElementSetRefused(std::string("the element set's ") + field + " is no number: \"" +
                                text + "\"");
    const double value =
        Number("0." + mantissa.substr(digits), field) * std::pow(10.0, Number(exponent, field));
    return negative ? -value : value;
}

} // namespace

ElementSet ParseElementSet(const std::string& line1, const std::string& line2)
{
    if (line1.empty() || line1[0] != '1' || line2.empty() || line2[0] != '2')
        throw ElementSetRefused("an element set's lines begin with 1 and 2");
    CheckLine(line1);
    CheckLine(line2);
    ElementSet elements;
    elements.catalogNumber = static_cast<int>(Number(Columns(line1, 3, 7), "catalog number"));
    const int year = static_cast<int>(Number(Columns(line1, 19, 20), "epoch year"));
    // The two digits of the year name 1957 to 2056.
    elements.epochYear = year < 57 ? 2000 + year : 1900 + year;
    const std::string day = Columns(line1, 21, 32);
    elements.epochDay = Number(day, "epoch day");
    if (elements.epochDay < 1 || elements.epochDay >= 367)
        throw ElementSetRefused("the element set's epoch day, \"" + day +
                                "\", is no day of a year");
    elements.bstar = ImpliedPoint(Columns(line1, 54, 61), "drag term");
    elements.inclination = Angle(line2, 9, 16, 180, "inclination");
    elements.rightAscension = Angle(line2, 18, 25, 360, "right ascension");
    elements.eccentricity = Number("0." + Columns(line2, 27, 33), "eccentricity");
    elements.argumentOfPerigee = Angle(line2, 35, 42, 360, "argument of perigee");
    elements.meanAnomaly = Angle(line2, 44, 51, 360, "mean anomaly");
    const std::string motion = Columns(line2, 53, 63);
    const double revolutions = Number(motion, "mean motion");
    if (!(revolutions > 0))
        throw ElementSetRefused("the element set's mean motion, \"" + motion + "\", is no orbit's");
    elements.meanMotion = revolutions * 2 * std::numbers::pi / kMinutesPerDay;
    // Kepler's third law gives the orbit's size from its mean motion, closely enough to tell an
    // orbit from a path into the ground. The mean elements of a satellite about to re-enter may
    // put its perigee some tens of kilometres under the surface, and SGP4 still follows it.
    const double semiMajorAxis = std::pow(kXke / elements.meanMotion, 2.0 / 3.0);
    if (semiMajorAxis * (1 - elements.eccentricity) < kLowestPerigee)
        throw ElementSetRefused("the element set's perigee lies inside the earth: mean motion \"" +
                                motion + "\" and eccentricity 0." + Columns(line2, 27, 33));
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
