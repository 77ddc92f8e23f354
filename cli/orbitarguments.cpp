/*
 * Turns the text of the orbit options into an OrbitSource. One function starts a source from an
 * element file; the two others add offsets by spacecraft to a source the caller already holds,
 * through one shared helper. A refused value or a file that cannot be used leaves as
 * CLI::ValidationError under the option's name.
 */
#include "orbitarguments.h"

#include "argumenttext.h"
#include "fileio/smallfile.h"
#include "orbit/elementfile.h"
#include "places/spacecraftoffsets.h"
#include "runreport.h"

#include <CLI/CLI.hpp>
#include <vector>

namespace orbanex {

namespace {

// The offsets of an option's values, or the option's refusal of them.
void AddOffsets(const char* option, OrbitSource& source, const std::vector<std::string>& texts,
                void (*add)(OffsetsBySpacecraft&, const std::vector<std::string>&))
{
    try {
        add(source.offsets, texts);
    } catch (const OffsetRefused& refused) {
        throw CLI::ValidationError(
            option, (refused.Value() ? Shown(*refused.Value()) : std::string()) + refused.what());
    }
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
        source.elementSets = std::make_shared<const ElementFile>(*text);
    } catch (const CLI::ValidationError&) {
        // The refusal above is already worded for its option. CLI11's errors derive from
        // std::exception, so without this rethrow the next handler would catch it and name the
        // option and path a second time.
        throw;
    } catch (const std::exception& error) {
        throw CLI::ValidationError("--tle", Shown(path) + ": " + Explained(error));
    }
    return source;
}

void AddClockOffsets(OrbitSource& source, const std::vector<std::string>& texts)
{
    AddOffsets("--clock-offset", source, texts, orbanex::AddClockOffsets);
}

void AddAttitudes(OrbitSource& source, const std::vector<std::string>& texts)
{
    AddOffsets("--attitude", source, texts, orbanex::AddAttitudes);
}

} // namespace orbanex
