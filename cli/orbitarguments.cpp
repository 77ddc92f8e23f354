#include "orbitarguments.h"

#include "argumenttext.h"
#include "fileio/smallfile.h"
#include "orbit/elementfile.h"
#include "passfile/asciicase.h"
#include "runreport.h"
#include "settings/decimaltext.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace orbanex {

namespace {

constexpr std::int64_t kLargestElementFile = 64 << 20;
// Beyond these the value is a slip of the keyboard: a clock a minute out, an instrument turned
// ten degrees.
constexpr double kLargestClockOffsetMs = 60'000;
constexpr double kLargestAttitudeDegrees = 10;

// The spacecraft SPACECRAFT=... names, as pass files give it, and the value after the "=".
std::pair<std::string, std::string> SpacecraftAndValue(const char* option, const std::string& text,
                                                       const char* valueForm)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos)
        throw CLI::ValidationError(option,
                                   Shown(text) + " is not of the form SPACECRAFT=" + valueForm);
    const std::string given = text.substr(0, equals);
    const std::vector<std::string> known = KnownSpacecraft();
    std::string list;
    for (std::size_t i = 0; i < known.size(); ++i) {
        if (EqualsIgnoringAsciiCase(given, known[i]))
            return {known[i], text.substr(equals + 1)};
        list += (i == 0 ? "" : i + 1 == known.size() ? " or " : ", ") + known[i];
    }
    throw CLI::ValidationError(option, Shown(given) +
                                           " is not a spacecraft orbanex knows the "
                                           "orbit of: give " +
                                           list);
}

// The spacecraft of each of an option's values, each named once, and the values.
std::vector<std::pair<std::string, std::string>>
EachSpacecraftOnce(const char* option, const std::vector<std::string>& texts, const char* valueForm)
{
    std::vector<std::pair<std::string, std::string>> given;
    for (const std::string& text : texts) {
        auto named = SpacecraftAndValue(option, text, valueForm);
        for (const auto& earlier : given)
            if (earlier.first == named.first)
                throw CLI::ValidationError(option, named.first +
                                                       " is given twice: give one value for "
                                                       "each spacecraft");
        given.push_back(std::move(named));
    }
    return given;
}

void AddClockOffset(OrbitSource& source, const std::string& spacecraft, const std::string& value)
{
    const auto ms = DecimalOf(value);
    if (!ms || std::fabs(*ms) > kLargestClockOffsetMs)
        throw CLI::ValidationError("--clock-offset", Shown(value) +
                                                         " is not a clock offset: give "
                                                         "milliseconds, -60000 to 60000");
    source.offsets[spacecraft].clockMs = *ms;
}

void AddAttitude(OrbitSource& source, const std::string& spacecraft, const std::string& value)
{
    const std::vector<std::optional<double>> degrees = DecimalsOf(value);
    const auto sound = [](const std::optional<double>& angle) {
        return angle && std::fabs(*angle) <= kLargestAttitudeDegrees;
    };
    if (degrees.size() != 3 || !std::all_of(degrees.begin(), degrees.end(), sound))
        throw CLI::ValidationError("--attitude", Shown(value) +
                                                     " is not an attitude: give ROLL,PITCH,YAW "
                                                     "in degrees, each -10 to 10");
    constexpr double kRadians = std::numbers::pi / 180;
    source.offsets[spacecraft].attitude = {*degrees[0] * kRadians, *degrees[1] * kRadians,
                                           *degrees[2] * kRadians};
}

} // namespace

OrbitSource ElementSetsArgument(const std::string& path)
{
    OrbitSource source;
    try {
        const auto text = SmallFileText(path, kLargestElementFile);
        if (!text)
            throw CLI::ValidationError("--tle", Shown(path) + " is not a file of two-line "
                                                              "element sets of 64 MiB or less");
        source.elementSets = *text;
    } catch (const CLI::ValidationError&) {
        throw;
    } catch (const std::exception& error) {
        throw CLI::ValidationError("--tle", Shown(path) + ": " + Explained(error));
    }
    return source;
}

void AddClockOffsets(OrbitSource& source, const std::vector<std::string>& texts)
{
    for (const auto& [spacecraft, value] : EachSpacecraftOnce("--clock-offset", texts, "MS"))
        AddClockOffset(source, spacecraft, value);
}

void AddAttitudes(OrbitSource& source, const std::vector<std::string>& texts)
{
    for (const auto& [spacecraft, value] :
         EachSpacecraftOnce("--attitude", texts, "ROLL,PITCH,YAW"))
        AddAttitude(source, spacecraft, value);
}

} // namespace orbanex
