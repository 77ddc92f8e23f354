/*
 * Describes one pass to the user, as lines of text or as one JSON object, from a PassDescription
 * that is already filled in. Both forms take durations, times, the clean part and the reasons for
 * a missing track or clean part from the same helpers, so that they agree. The JSON is put
 * together by hand: FileJson opens the object, and each later member brings its own leading comma,
 * so members can be left out without breaking the syntax.
 */
#include "passinfo.h"

#include "jsontext.h"
#include "passfile/cleanpart.h"
#include "passfile/filekind.h"
#include "passfile/passtimes.h"
#include "passfile/utctime.h"
#include "places/passplaces.h"
#include "quotedname.h"
#include "utf8.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace orbanex {

namespace {

// Two header records behind an archive header give "archive header, 2 header records". The words
// hold no quote or backslash, which lets DescribeAsJson set them between quotes without escaping.
std::string LayoutOf(const PassLayout& layout)
{
    if (layout.headerRecords == 0)
        return "no header record";
    std::string records = layout.headerRecords == 1
                              ? std::string("header record")
                              : std::to_string(layout.headerRecords) + " header records";
    return layout.archiveHeaderBytes > 0 ? "archive header, " + records : records;
}

// The layout that text output leaves unsaid; JSON output states the layout in either case.
bool PlainLayout(const PassLayout& layout)
{
    return layout.headerRecords == 1 && layout.archiveHeaderBytes == 0;
}

std::string YearSourceOf(YearSource source)
{
    switch (source) {
    case YearSource::FileName:
        return "file name";
    case YearSource::ModificationTime:
        return "modification time";
    default:
        return "records";
    }
}

// "{"file":NAME, and its bytes in hex where they are not UTF-8, which JSON text cannot hold.
void FileJson(const std::string& path, std::ostream& out)
{
    // The object is left open: the caller goes on with a comma and writes the closing brace.
    out << "{\"file\":" << JsonString(path);
    if (!IsValidUtf8(path))
        out << ",\"file_hex\":\"" << HexBytes(path) << "\"";
}

// The kind by the extension that gives it, as the file list colours it.
const char* KindName(FileKind kind)
{
    // The names go into JSON unescaped, so they must stay plain. A kind without a case of its own
    // is named "hrp".
    switch (kind) {
    case FileKind::Dundee:
        return "l1b";
    case FileKind::Smis:
        return "l1f";
    case FileKind::Eumetcast:
        return "hpt";
    default:
        return "hrp";
    }
}

std::string Seconds(std::int64_t ms)
{
    // Whole numbers throughout, so nothing is rounded: 83456 ms gives "83.456" and 1005 ms gives
    // "1.005". The value must not be negative, as the remainder would then print a sign of its own
    // after the point. JSON output uses the text as a bare number.
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(ms / 1000),
                  static_cast<long long>(ms % 1000));
    return text;
}

// Runs of consecutive lines: 5, 6, 7, 9 -> (5, 7), (9, 9).
std::vector<std::pair<std::int32_t, std::int32_t>> RunsOf(const std::vector<std::int32_t>& lines)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> runs;
    for (const std::int32_t line : lines) {
        // Only the latest run is compared, so the lines must ascend for runs to come out whole. A
        // repeated line does not extend a run but begins another.
        if (!runs.empty() && runs.back().second + 1 == line)
            runs.back().second = line;
        else
            runs.emplace_back(line, line);
    }
    return runs;
}

std::string Listed(const std::vector<std::int32_t>& lines, const char* separator)
{
    // An empty list gives an empty string, which DescribeAsJson's brackets turn into an empty
    // array.
    std::string listed;
    for (std::size_t i = 0; i < lines.size(); ++i)
        listed += (i == 0 ? "" : separator) + std::to_string(lines[i]);
    return listed;
}

std::string Hundredths(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string DaysText(double days)
{
    // Singular or plural goes by the rounded text, not the value: 0.996 prints as 1.00 and reads
    // "1.00 day", while 1.01 reads "1.01 days".
    return Hundredths(days) + (Hundredths(days) == "1.00" ? " day" : " days");
}

std::string NadirText(const Nadir& nadir)
{
    return "line " + std::to_string(nadir.line) + ": " + Degrees(nadir.place.latitude) + " " +
           Degrees(nadir.place.longitude);
}

std::string NadirJson(const Nadir& nadir)
{
    // Degrees goes in without quotes, so its text has to be a valid JSON number as well as
    // readable in NadirText.
    return "{\"line\":" + std::to_string(nadir.line) +
           ",\"latitude\":" + Degrees(nadir.place.latitude) +
           ",\"longitude\":" + Degrees(nadir.place.longitude) + "}";
}

std::string Duration(const PassDescription& pass)
{
    // Taken from the count of lines, not from their times, so a pass with unknown times has a
    // duration too.
    return SecondsToMinSec(pass.layout.lineCount / kLinesPerSecond);
}

std::string DropoutText(const Dropout& dropout)
{
    // A dropout of zero lines is a gap where lines are absent from the pass: there is nothing to
    // count, so only the line after the gap is named.
    const std::string what = dropout.lines == 0
                                 ? "lines lost before line " + std::to_string(dropout.line)
                                 : std::to_string(dropout.lines) + " bad lines from line " +
                                       std::to_string(dropout.line);
    return what + ", " + Seconds(dropout.ms) + " s";
}

// "lines 41 to 560 (0:06 to 1:33), 2 bad lines inside, 1 dropout (...)", the last line kept
// named; or why there is none.
std::string CleanPartText(const PassDescription& pass)
{
    // Must come first: without a verdict, an empty list of bad lines says nothing about the pass.
    if (!pass.judged)
        return "no verdict on the lines of this layout";
    const auto part = CleanPartOf(1, pass.layout.lineCount, pass.badLines, pass.times);
    if (!part)
        return "none: " + NoCleanPartText(pass, 1, pass.layout.lineCount);
    std::string text = "lines " + std::to_string(part->start) + " to " +
                       std::to_string(part->end - 1) + " (" +
                       SecondsToMinSec(part->start / kLinesPerSecond) + " to " +
                       SecondsToMinSec((part->end - 1) / kLinesPerSecond) + "), " +
                       std::to_string(part->badLines) +
                       (part->badLines == 1 ? " bad line inside" : " bad lines inside");
    if (!part->dropouts.empty()) {
        text += ", " + std::to_string(part->dropouts.size()) +
                (part->dropouts.size() == 1 ? " dropout (" : " dropouts (");
        for (std::size_t at = 0; at < part->dropouts.size(); ++at)
            text += (at == 0 ? "" : "; ") + DropoutText(part->dropouts[at]);
        text += ")";
    }
    return text;
}

} // namespace

std::string NoTrackText(const PassDescription& pass)
{
    // A reason kept with the pass's places is more exact than the general ones below, so it wins.
    // RegionLinesOf gives the same words as its reason for a region without lines.
    if (!PlacesOf(pass).noTrack.empty())
        return PlacesOf(pass).noTrack;
    return HasLevel1bRecords(pass.kind) ? "its records carry no earth location"
                                        : "its records carry no positions";
}

std::string NoCleanPartText(const PassDescription& pass, std::int32_t first, std::int32_t last)
{
    // Works from the bad lines alone and does not look at whether the pass was judged. Callers
    // rule out an unjudged pass first, and ask only once CleanPartOf has found nothing. Both ends
    // of the range are included here, so callers holding a half-open range pass its end less one.
    switch (WhyNoCleanPart(first, last, pass.badLines)) {
    case NoCleanPart::EmptyRange:
        return "the range is empty";
    case NoCleanPart::EveryLineBad:
        return "every line is bad";
    default:
        return "fewer than " + std::to_string(kShortestCleanPart) + " lines (" +
               SecondsToMinSec(kShortestCleanPart / kLinesPerSecond) + ") lie clear of noise";
    }
}

void DescribeAsText(const std::string& path, const PassDescription& pass, std::ostream& out,
                    const std::optional<RegionLines>& region)
{
    // The clean part and the track are reported for every pass, with a reason where there is none.
    // The lines for spacecraft, times, gaps and the like appear only when there is something to
    // tell, so a missing line is not an error.
    out << QuotedName(path) << ": kind " << CodeOf(pass.kind) << ", " << pass.layout.recordSize
        << "-byte records, " << pass.layout.lineCount << " lines, " << Duration(pass) << "\n";
    if (!pass.spacecraft.empty())
        out << "  spacecraft: " << pass.spacecraft << "\n";
    if (!PlainLayout(pass.layout))
        out << "  layout: " << LayoutOf(pass.layout) << "\n";
    if (pass.times.Known()) {
        out << "  start_time: " << IsoUtc(pass.times.First()) << "\n"
            << "  end_time: " << IsoUtc(pass.times.Last()) << "\n";
        // The source of the year is worth a line only when it came from outside the records; JSON
        // output always gives it with the times.
        if (pass.times.yearSource != YearSource::Records)
            out << "  year from: " << YearSourceOf(pass.times.yearSource) << "\n";
    }
    if (pass.layout.partialBytes > 0)
        out << "  partial last record: " << pass.layout.partialBytes << " bytes, not a line\n";
    if (!pass.times.gapLines.empty())
        out << "  time gaps: " << pass.times.gapLines.size() << ", longest "
            << Seconds(pass.times.longestGapMs) << " s\n";
    if (!pass.times.backSteps.empty())
        out << "  time steps back: " << pass.times.backSteps.size() << ", at "
            << (pass.times.backSteps.size() == 1 ? "line " : "lines ")
            << Listed(pass.times.backSteps, ", ") << "\n";
    if (pass.judged)
        out << "  bad lines: " << pass.badLines.size() << " of " << pass.layout.lineCount
            << " in the pass\n";
    out << "  clean part: " << CleanPartText(pass) << "\n";
    if (const auto& track = PlacesOf(pass).track) {
        out << "  track: " << (track->northbound ? "northbound" : "southbound") << ", "
            << track->placedLines << " of " << pass.layout.lineCount << " lines placed; nadir at "
            << NadirText(track->first) << ", " << NadirText(track->middle) << ", "
            << NadirText(track->last) << "\n"
            << "  box: south " << Degrees(track->south) << ", west " << Degrees(track->west)
            << ", north " << Degrees(track->north) << ", east " << Degrees(track->east) << "\n";
    } else {
        out << "  track: none: " << NoTrackText(pass) << "\n";
    }
    // The epoch is cut to whole milliseconds for IsoUtc. This line appears only for a pass placed
    // by an element set.
    if (const auto& orbit = PlacesOf(pass).orbit)
        out << "  orbit: " << pass.spacecraft << " (satellite " << orbit->catalogNumber
            << "), element set of " << IsoUtc(static_cast<std::int64_t>(orbit->epochMs)) << ", "
            << DaysText(orbit->daysFromPass) << " from the pass\n";
    // Three cases: no region was asked for and nothing is printed, the region has lines, or it has
    // a reason for having none. The end is shown less one, as for the clean part.
    if (region && region->lines)
        out << "  region: lines " << region->lines->start << " to " << region->lines->end - 1
            << " (" << SecondsToMinSec(region->lines->start / kLinesPerSecond) << " to "
            << SecondsToMinSec((region->lines->end - 1) / kLinesPerSecond) << ") would be kept\n";
    else if (region)
        out << "  region: none: " << region->whyNone << "\n";
    if (!pass.doNotUse.empty()) {
        out << "  do not use: lines ";
        const char* separator = "";
        for (const auto& [first, last] : RunsOf(pass.doNotUse)) {
            out << separator << first;
            if (last != first)
                out << "-" << last;
            separator = ", ";
        }
        out << "\n";
    }
}

void DescribeAsJson(const std::string& path, const PassDescription& pass, std::ostream& out,
                    const std::optional<RegionLines>& region)
{
    FileJson(path, out);
    // The count is multiplied in 64 bits before it is divided, which keeps the milliseconds and
    // cannot overflow 32 bits: at six lines a second, 1000 lines make 166666 ms, written 166.666.
    out << ",\"error\":null,\"kind\":" << CodeOf(pass.kind) << ",\"kind_name\":\""
        << KindName(pass.kind) << "\",\"record_size\":" << pass.layout.recordSize
        << ",\"lines\":" << pass.layout.lineCount << ",\"duration\":\"" << Duration(pass) << "\""
        << ",\"duration_s\":"
        << Seconds(pass.layout.lineCount * std::int64_t{1000} / kLinesPerSecond) << ",\"layout\":\""
        << LayoutOf(pass.layout) << "\",\"header_bytes\":" << pass.layout.headerBytes
        << ",\"partial_bytes\":" << pass.layout.partialBytes;
    if (!pass.spacecraft.empty())
        out << ",\"spacecraft\":\"" << pass.spacecraft << "\"";
    // Unknown times leave these members out altogether, while a missing clean part, track or orbit
    // is written as null. A reader of the output has to allow for both.
    if (pass.times.Known()) {
        out << ",\"start_time\":\"" << IsoUtc(pass.times.First()) << "\",\"end_time\":\""
            << IsoUtc(pass.times.Last()) << "\",\"year_from\":\""
            << YearSourceOf(pass.times.yearSource) << "\",\"gaps\":" << pass.times.gapLines.size()
            << ",\"longest_gap_s\":" << Seconds(pass.times.longestGapMs) << ",\"time_steps_back\":["
            << Listed(pass.times.backSteps, ",") << "]";
    }
    if (HasLevel1bRecords(pass.kind) && (pass.layout.level1b || pass.times.Known())) {
        out << ",\"do_not_use\":[";
        const char* separator = "";
        for (const auto& [first, last] : RunsOf(pass.doNotUse)) {
            out << separator << "[" << first << "," << last << "]";
            separator = ",";
        }
        out << "]";
    }
    // The clean part as a crop takes it, the end the line it stops before, as --end gives it.
    const auto part = pass.judged ? CleanPartOf(1, pass.layout.lineCount, pass.badLines, pass.times)
                                  : std::optional<CleanPart>();
    if (part) {
        out << ",\"clean_start\":" << part->start << ",\"clean_end\":" << part->end
            << ",\"clean_bad_lines\":" << part->badLines << ",\"clean_dropouts\":[";
        const char* separator = "";
        for (const Dropout& dropout : part->dropouts) {
            out << separator << "{\"line\":" << dropout.line << ",\"lines\":" << dropout.lines
                << ",\"seconds\":" << Seconds(dropout.ms) << "}";
            separator = ",";
        }
        out << "]";
    } else {
        out << ",\"clean_start\":null,\"clean_end\":null,\"clean_bad_lines\":null,"
               "\"clean_dropouts\":null";
    }
    // Null exactly when clean_start is a number, so one of the two always tells the outcome. The
    // reason for an unjudged pass is the same wording as in CleanPartText, and the two should
    // change together.
    out << ",\"no_clean_part\":";
    if (part)
        out << "null";
    else if (!pass.judged)
        out << "\"no verdict on the lines of this layout\"";
    else
        out << JsonString(NoCleanPartText(pass, 1, pass.layout.lineCount));
    // Every bad line of the pass, inside the clean part or not.
    out << ",\"bad_lines\":";
    // Null rather than 0 for an unjudged pass, which would otherwise look like one without a bad
    // line.
    if (pass.judged)
        out << pass.badLines.size();
    else
        out << "null";
    if (const auto& track = PlacesOf(pass).track) {
        out << ",\"track\":{\"direction\":\"" << (track->northbound ? "northbound" : "southbound")
            << "\",\"first\":" << NadirJson(track->first)
            << ",\"middle\":" << NadirJson(track->middle) << ",\"last\":" << NadirJson(track->last)
            << ",\"placed_lines\":" << track->placedLines << "}"
            << ",\"footprint_box\":{\"south\":" << Degrees(track->south)
            << ",\"west\":" << Degrees(track->west) << ",\"north\":" << Degrees(track->north)
            << ",\"east\":" << Degrees(track->east) << "}";
    } else {
        // The member no_track exists only here; a pass with a track does not carry it, not even as
        // null.
        out << ",\"track\":null,\"footprint_box\":null,\"no_track\":"
            << JsonString(NoTrackText(pass));
    }
    // The element set that placed a pass without places of its own.
    if (const auto& orbit = PlacesOf(pass).orbit)
        out << ",\"orbit\":{\"catalog_number\":" << orbit->catalogNumber << ",\"epoch\":\""
            << IsoUtc(static_cast<std::int64_t>(orbit->epochMs))
            << "\",\"days_from_pass\":" << Hundredths(orbit->daysFromPass) << "}";
    else
        out << ",\"orbit\":null";
    // The lines a crop to the region keeps, the end the line it stops before, as --end gives it.
    if (region && region->lines)
        out << ",\"region_start\":" << region->lines->start
            << ",\"region_end\":" << region->lines->end << ",\"no_region\":null";
    else if (region)
        out << ",\"region_start\":null,\"region_end\":null,\"no_region\":"
            << JsonString(region->whyNone);
    out << "}\n";
}

void DescribeFailureAsJson(const std::string& path, const std::string& error, std::ostream& out)
{
    FileJson(path, out);
    // Readers tell the two kinds of object apart by this member: it is null in a described pass
    // and text here, where no other facts follow.
    out << ",\"error\":" << JsonString(error) << "}\n";
}

} // namespace orbanex
