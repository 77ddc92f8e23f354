/*
 * Words what the window tells the user about a pass: why its lines have no places, which element
 * set placed them, or that its file has changed. Both texts about places draw on PlacesOf(pass),
 * and a reason found there goes through ErrorBoxText so that it ends as a sentence.
 */
#include "errortext.h"

#include "orbit/elementfile.h"
#include "passfile/filekind.h"
#include "passfile/utctime.h"
#include "places/passplaces.h"

#include <cmath>
#include <cstdio>

namespace orbanex {

std::string ErrorBoxText(const std::string& message)
{
    std::string text = message;
    // The cast keeps bytes of 128 and above, as in UTF-8 text, from comparing as negative where
    // char is signed: they get the ".", while a final "!" (33 against 46) does not.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

std::string ChangedSinceSelectedText(const std::string& name)
{
    return name + " has changed since it was selected; select it again to crop it";
}

std::string NoPlacesText(const PassDescription& pass)
{
    if (HasLevel1bRecords(pass.kind))
        return "the records carry no earth location.";
    const std::string& why = PlacesOf(pass).noTrack;
    return why.empty() ? "the records carry no places." : ErrorBoxText(why);
}

std::string OrbitUsedText(const PassDescription& pass)
{
    const auto& orbit = PlacesOf(pass).orbit;
    if (!orbit)
        return "";
    char days[32];
    std::snprintf(days, sizeof days, "%.2f", orbit->daysFromPass);
    std::string text = "Coasts by the element set of " + pass.spacecraft + " (catalogue number " +
                       std::to_string(orbit->catalogNumber) + ") of " +
                       IsoUtc(std::llround(orbit->epochMs)) + ", " + days +
                       " days from the pass, in " + orbit->file;
    // A set exactly kStaleDays away still gets the plain ending.
    if (orbit->daysFromPass > kStaleDays)
        return text + ": over " + std::to_string(static_cast<int>(kStaleDays)) +
               " days away, its places may be tens of kilometres out.";
    return text + ".";
}

} // namespace orbanex
