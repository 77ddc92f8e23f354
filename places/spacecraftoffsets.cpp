/*
 * Turns texts such as "NOAA-19=250" into entries of the offsets map. Both readers first pass all
 * their texts through EachSpacecraftOnce, so a missing "=", an unknown spacecraft or a repeated
 * one is refused before the map is touched; the values are then checked and stored one by one.
 * Each reader sets only its own part of an entry, so clock offsets and attitudes can be added in
 * either order.
 */
#include "spacecraftoffsets.h"

#include "orbit/elementfile.h"
#include "passfile/asciicase.h"
#include "settings/decimaltext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orbanex {

namespace {

// Beyond these the value is a slip of the keyboard: a clock a minute out, an instrument turned
// ten degrees.
constexpr double kLargestClockOffsetMs = 60'000;
constexpr double kLargestAttitudeDegrees = 10;

// The spacecraft SPACECRAFT=... names, as pass files give it, and the value after the "=".
std::pair<std::string, std::string> SpacecraftAndValue(const std::string& text,
                                                       const char* valueForm)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos)
        throw OffsetRefused(text, std::string(" is not of the form SPACECRAFT=") + valueForm);
    const std::string given = text.substr(0, equals);
    const std::vector<std::string> known = KnownSpacecraft();
    std::string list;
    for (std::size_t i = 0; i < known.size(); ++i) {
        // The known spelling is returned, not the one typed: the map is later searched by the
        // pass's own spacecraft name, and a repeat in another case is still found to be one.
        if (EqualsIgnoringAsciiCase(given, known[i]))
            return {known[i], text.substr(equals + 1)};
        // Three names A, B and C are listed as "A, B or C"; the list is whole only when none has
        // matched.
        list += (i == 0 ? "" : i + 1 == known.size() ? " or " : ", ") + known[i];
    }
    throw OffsetRefused(given, " is not a spacecraft orbanex knows the orbit of: give " + list);
}

// The spacecraft of each text, each named once, and their values.
std::vector<std::pair<std::string, std::string>>
EachSpacecraftOnce(const std::vector<std::string>& texts, const char* valueForm)
{
    std::vector<std::pair<std::string, std::string>> given;
    for (const std::string& text : texts) {
        auto named = SpacecraftAndValue(text, valueForm);
        for (const auto& earlier : given)
            if (earlier.first == named.first)
                throw OffsetRefused(std::nullopt,
                                    named.first +
                                        " is given twice: give one value for each spacecraft");
        given.push_back(std::move(named));
    }
    return given;
}

} // namespace

void AddClockOffsets(OffsetsBySpacecraft& offsets, const std::vector<std::string>& texts)
{
    for (const auto& [spacecraft, value] : EachSpacecraftOnce(texts, "MS")) {
        const auto ms = DecimalOf(value);
        // The limit itself is taken: 60000 passes and 60001 is refused.
        if (!ms || std::fabs(*ms) > kLargestClockOffsetMs)
            throw OffsetRefused(value,
                                " is not a clock offset: give milliseconds, -60000 to 60000");
        offsets[spacecraft].clockMs = *ms;
    }
}

void AddAttitudes(OffsetsBySpacecraft& offsets, const std::vector<std::string>& texts)
{
    for (const auto& [spacecraft, value] : EachSpacecraftOnce(texts, "ROLL,PITCH,YAW")) {
        const std::vector<std::optional<double>> degrees = DecimalsOf(value);
        const auto sound = [](const std::optional<double>& angle) {
            return angle && std::fabs(*angle) <= kLargestAttitudeDegrees;
        };
        // The count is asked too, as two sound angles would pass the test of each. Past this line
        // all three angles hold a value, which the conversion below relies on.
        if (degrees.size() != 3 || !std::all_of(degrees.begin(), degrees.end(), sound))
            throw OffsetRefused(value, " is not an attitude: give ROLL,PITCH,YAW in degrees, each "
                                       "-10 to 10");
        // Angles are given in degrees but kept in radians: 2 degrees becomes about 0.0349.
        constexpr double kRadians = std::numbers::pi / 180;
        offsets[spacecraft].attitude = {*degrees[0] * kRadians, *degrees[1] * kRadians,
                                        *degrees[2] * kRadians};
    }
}

} // namespace orbanex
