/*
 * Turns one input path and the command's options into a planned crop, or throws the reason there
 * is none. Select describes the pass and reads its lines only if an option needs them; Plan then
 * settles the range, narrows it to the clean part when asked, and has PlanCrop build the request
 * from it. Lines count from 1 and a range's end is the line it stops before. NoteTheOtherOrder
 * stands apart and only adds a hint about the order of the region's numbers.
 */
#include "passplan.h"

#include "crop/cropplan.h"
#include "crop/headerupdate.h"
#include "fileio/fileerror.h"
#include "fileio/paths.h"
#include "orbit/elementfile.h"
#include "passfile/cleanpart.h"
#include "passfile/filekind.h"
#include "passfile/utcrange.h"
#include "passinfo.h"
#include "places/passplaces.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

namespace orbanex {

namespace {

bool LinesWanted(const CommandRequest& command)
{
    // An option that relies on times, bad lines or places has to be listed here, or Select returns
    // before reading them. A crop by line numbers alone needs only the count of lines.
    return command.info || command.fromUtc || command.toUtc || command.updateHeader ||
           command.clean || !command.quickLook.empty() || !command.footprint.empty() ||
           command.region;
}

// Lines start to end - 1, from line numbers or UTC times.
LineRange RangeOf(const PassDescription& pass, const CommandRequest& command)
{
    // Later choices win: a region replaces both ends, and after it a UTC time replaces just the
    // end it was given for.
    std::optional<RangeEnd> chosenStart = command.start;
    std::optional<RangeEnd> chosenEnd = command.end;
    if (command.region) {
        const RegionLines region = RegionLinesOf(pass, command);
        // A pass that has a track but misses the region gets an exception of its own, which
        // carries the pass along; one that could not be placed is an ordinary refusal.
        if (!region.lines && PlacesOf(pass).track)
            throw RegionMissed("not cropped to the region: " + region.whyNone, pass);
        if (!region.lines)
            throw Refused("not cropped to the region: " + region.whyNone);
        chosenStart = RangeEnd{region.lines->start, std::to_string(region.lines->start)};
        chosenEnd = RangeEnd{region.lines->end, std::to_string(region.lines->end)};
    }
    if (command.fromUtc || command.toUtc) {
        LineRange lines;
        try {
            lines = LinesForUtc(pass.times, command.fromUtc, command.toUtc);
        } catch (const UtcRangeRefused& refused) {
            throw Refused(refused.what());
        }
        if (command.fromUtc)
            chosenStart = RangeEnd{lines.start, std::to_string(lines.start)};
        if (command.toUtc)
            chosenEnd = RangeEnd{lines.end, std::to_string(lines.end)};
    }
    // The end is the line the range stops before: one past the last line keeps every line.
    const std::int32_t lineCount = pass.layout.lineCount;
    // Widened before adding, since the largest 32-bit count plus one would overflow.
    const std::int64_t afterLast = std::int64_t{lineCount} + 1;
    // Times counted back from the end take this pass's end; a time past the end means the end.
    const auto placed = [afterLast](RangeEnd given) {
        if (given.fromEnd)
            given.line = std::max<std::int64_t>(1, afterLast - given.line);
        else if (given.time && given.line > afterLast)
            given.line = afterLast;
        else
            return given;
        given.shown = std::to_string(given.line);
        return given;
    };
    const RangeEnd start = placed(chosenStart.value_or(RangeEnd{1, "1"}));
    const RangeEnd end = placed(chosenEnd.value_or(RangeEnd{afterLast, std::to_string(afterLast)}));
    const std::string lines = "1.." + std::to_string(lineCount);
    if (start.line < 1 || start.line > lineCount)
        throw Refused("start line " + start.shown + " is outside the file's lines " + lines);
    if (end.line < 1 || end.line > afterLast)
        throw Refused("end line " + end.shown + " is outside the file's lines " + lines +
                      " and the end after them, " + std::to_string(afterLast));
    // Equal ends get through as an empty range.
    if (start.line > end.line)
        throw Refused("start line " + start.shown + " is after end line " + end.shown);
    // Keeps the casts below from cutting the number: the end can be one more than a 32-bit count
    // holds.
    if (end.line > std::numeric_limits<std::int32_t>::max())
        throw FileError("File too large");
    return {static_cast<std::int32_t>(start.line), static_cast<std::int32_t>(end.line)};
}

} // namespace

RegionLines RegionLinesOf(const PassDescription& pass, const CommandRequest& command)
{
    if (!PlacesOf(pass).track)
        return {std::nullopt, NoTrackText(pass)};
    const auto& crossing = PlacesOf(pass).track->crossing;
    if (!crossing)
        return {std::nullopt, "no scan of it crosses the region"};
    const std::int32_t afterLast = pass.layout.lineCount + 1;
    return {LineRange{std::max(1, crossing->start - command.marginLines),
                      std::min(afterLast, crossing->end + command.marginLines)},
            {}};
}

void NoteTheOtherOrder(const std::string& path, const PassDescription& pass, RunReport& report)
{
    const CommandRequest& command = report.Command();
    if (!command.regionBox || !PlacesOf(pass).track)
        return;
    const auto [south, west, north, east] = *command.regionBox;
    char given[160];
    std::snprintf(given, sizeof given, "%g,%g,%g,%g", south, west, north, east);
    const std::string note = std::string("note: --region takes SOUTH,WEST,NORTH,EAST; read as ") +
                             "WEST,SOUTH,EAST,NORTH, as GDAL and GeoJSON's bbox give a box, " +
                             given + " would cross this pass";
    // The note depends on the command alone, so once it has been given there is no need to read
    // another pass for it.
    if (report.Warned(note))
        return;
    std::optional<Region> otherWay;
    try {
        // The first two numbers change places, and so do the last two: 10,50,20,60 is tried as
        // south 50, west 10, north 60, east 20. Numbers that make no box this way need no note.
        otherWay = Region::Box(west, south, east, north);
    } catch (const RegionRefused&) {
        return;
    }
    // Only a pass that reaches the latitudes of the box read the other way is read again.
    const GroundTrack& track = *PlacesOf(pass).track;
    // Read the other way, `west` and `east` hold the southern and northern latitudes, which is why
    // they are compared with the track's south and north.
    if (east < track.south || west > track.north)
        return;
    // Described afresh, so the caller's pass keeps the places and crossing found for the box as
    // given.
    PassDescription again = DescribePass(pass.folder, pass.name, Depth::Layout);
    ReadLineFactsAndPlaces(again, report.KeepGoingHook(), &*otherWay,
                           command.orbits ? &*command.orbits : nullptr);
    if (PlacesOf(again).track && PlacesOf(again).track->crossing)
        report.WarnOnce(path, note);
}

PassDescription Select(const std::string& path, RunReport& report)
{
    const CommandRequest& command = report.Command();
    const std::string name = NameOf(path);
    // The folder is what remains once the name is cut from the end, so NameOf must return the tail
    // of the path.
    PassDescription pass =
        DescribePass(path.substr(0, path.size() - name.size()), name, Depth::Layout);
    if (pass.layout.lineCount < 1)
        throw Refused("too short to hold a line after its header");
    if (!LinesWanted(command))
        return pass;
    ReadLineFactsAndPlaces(pass, report.KeepGoingHook(),
                           command.region ? &*command.region : nullptr,
                           command.orbits ? &*command.orbits : nullptr);
    // Comes before the results are used, so an interrupted run does not go on to warn about this
    // pass or crop it.
    report.StopIfInterrupted();
    if (PlacesOf(pass).orbit)
        for (const std::string& skipped : PlacesOf(pass).orbit->skippedSets)
            report.WarnOnce(path, "warning: the element set of " + pass.spacecraft + " on " +
                                      skipped + "; skipped");
    if (PlacesOf(pass).orbit && PlacesOf(pass).orbit->daysFromPass > kStaleDays) {
        char days[32];
        std::snprintf(days, sizeof days, "%.1f", PlacesOf(pass).orbit->daysFromPass);
        report.Report(path, std::string("warning: the element set of ") + pass.spacecraft +
                                " nearest the pass is " + days +
                                " days from it; its places may be tens of kilometres out");
    }
    return pass;
}

PlannedCrop Plan(const std::string& path, RunReport& report)
{
    const CommandRequest& command = report.Command();
    PlannedCrop plan{path, Select(path, report), {}};
    const PassDescription& pass = plan.pass;
    LineRange range = RangeOf(pass, command);
    if (command.northUp && !HasLevel1bRecords(pass.kind) && !PlacesOf(pass).track)
        throw Refused("--north-up needs the direction the pass went: level-1b records state it, "
                      "and other passes take it from the orbit --tle gives; not drawn");
    if (command.clean) {
        if (!pass.judged)
            throw Refused("no verdict on the lines of this layout, so no clean part to keep");
        // Sought only within the range already chosen. CleanPartOf takes the last line itself,
        // hence the end less one, but the part it returns again ends at the line after.
        const auto part = CleanPartOf(range.start, range.end - 1, pass.badLines, pass.times);
        if (!part)
            throw Refused("no clean part: " + NoCleanPartText(pass, range.start, range.end - 1));
        range = {part->start, part->end};
    }
    CropRequest& crop = plan.crop;
    crop = PlanCrop(pass, range.start, range.end, command.outputDir);
    crop.placing =
        command.noClobber ? PendingFile::Placing::KeepExisting : PendingFile::Placing::Replace;
    // Only level-1b headers state a count of lines and times; the others are left as they are.
    if (command.updateHeader && HasLevel1bRecords(pass.kind)) {
        try {
            // Worked out from the final range, after the clean part has narrowed it, so the header
            // matches the lines really kept.
            crop.patches = HeaderUpdateFor(pass, range.start, range.end);
        } catch (const HeaderNotUpdatable& refused) {
            throw Refused(std::string("cannot update its header: ") + refused.what());
        }
    }
    return plan;
}

} // namespace orbanex
