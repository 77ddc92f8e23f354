#include "commands.h"
#include "fileio/folders.h"
#include "fileio/outputfile.h"
#include "fileio/paths.h"
#include "jsontext.h"
#include "outputtarget.h"
#include "passfile/utctime.h"
#include "passinfo.h"
#include "passplan.h"
#include "places/footprint.h"
#include "places/passplaces.h"
#include "quotedname.h"

namespace orbanex {

namespace {

// Every outline written here starts so: it tells an outline that may be replaced from any other
// file. GeoJSON readers pass over members they do not know.
constexpr std::string_view kFootprintMark = R"({"type":"Feature","generator":"orbanex-crop",)";

bool BearsFootprintMark(std::string_view start)
{
    return start.starts_with(kFootprintMark);
}

constexpr MadeFile kFootprint{"outlined", "an outline orbanex-crop wrote", BearsFootprintMark};

std::string Corners(const Outline& piece)
{
    std::string text = "[[";
    // GeoJSON closes a ring by repeating its first corner.
    for (std::size_t i = 0; i <= piece.size(); ++i) {
        const GroundPoint& corner = piece[i % piece.size()];
        text += (i == 0 ? "[" : ",[") + Degrees(corner.longitude) + "," + Degrees(corner.latitude) +
                "]";
    }
    return text + "]]";
}

// One GeoJSON Feature: the pass's name and times, and its outline, a Polygon or, cut at the date
// line, a MultiPolygon.
std::string FootprintJson(const std::string& path, const PassDescription& pass,
                          const std::vector<Outline>& pieces)
{
    const GroundTrack& track = *PlacesOf(pass).track;
    std::string json(kFootprintMark);
    json += R"("properties":{"file":)" + JsonString(NameOf(path));
    if (!pass.spacecraft.empty())
        json += R"(,"spacecraft":)" + JsonString(pass.spacecraft);
    if (pass.times.Known())
        json += R"(,"start_time":")" + IsoUtc(pass.times.First()) + R"(","end_time":")" +
                IsoUtc(pass.times.Last()) + "\"";
    json += R"(,"direction":")" + std::string(track.northbound ? "northbound" : "southbound") +
            R"(","lines":)" + std::to_string(pass.layout.lineCount) + R"(,"placed_lines":)" +
            std::to_string(track.placedLines) + "}";
    if (pieces.size() == 1) {
        json += R"(,"geometry":{"type":"Polygon","coordinates":)" + Corners(pieces.front());
    } else {
        json += R"(,"geometry":{"type":"MultiPolygon","coordinates":[)";
        for (std::size_t i = 0; i < pieces.size(); ++i)
            json += (i == 0 ? "" : ",") + Corners(pieces[i]);
        json += "]";
    }
    return json + "}}\n";
}

// A reader that stops reading leaves the outline waiting on a full pipe: a signal meanwhile stops
// it between blocks, as it stops a picture, and says what it leaves.
void WriteStopping(RunReport& report, const OutputFile& output, const std::string& json,
                   const std::string& path, bool toStandardOutput)
{
    constexpr std::size_t kBlockBytes = 4096;
    const auto stopIfInterrupted = [&](std::size_t written) {
        const char* left = !toStandardOutput || written == 0 ? ": cancelled; nothing was written"
                           : written < json.size()
                               ? ": cancelled; the footprint on the standard output is incomplete"
                               : ": interrupted; the footprint on the standard output is whole";
        report.StopIfInterrupted((QuotedName(path) + left).c_str());
    };
    for (std::size_t at = 0; at < json.size(); at += kBlockBytes) {
        stopIfInterrupted(at);
        output.File().WriteAll(json.data() + at, std::min(kBlockBytes, json.size() - at));
    }
    stopIfInterrupted(json.size());
}

} // namespace

void WriteFootprint(RunReport& report)
{
    const CommandRequest& command = report.Command();
    const std::string& path = command.files.front();
    const std::string& named = command.footprint;
    // Written through symbolic links, as cp writes: the link stays, the file it names is
    // checked and written.
    const std::string target = named == "-" ? named : ThroughLinks(named);
    const auto failToWrite = [&](const std::string& why) {
        report.Fail(path, "cannot write its footprint " + QuotedName(named) + ": " + why);
    };
    PassDescription pass;
    try {
        pass = Select(path, report);
    } catch (const std::exception& error) {
        report.StopIfInterrupted();
        return report.Fail(path, Explained(error));
    }
    report.AddSource(pass.identity, path);
    if (!PlacesOf(pass).track)
        return report.Fail(path, std::string("no footprint: ") + NoTrackText(pass));
    const std::vector<Outline> pieces = CutAtDateLine(PlacesOf(pass).track->outline);
    if (pieces.empty())
        return report.Fail(path, "no footprint: fewer than two of its lines are placed");
    const std::string json = FootprintJson(path, pass, pieces);
    try {
        OutputFile output(target, CheckOutputTarget(report, target, kFootprint));
        WriteStopping(report, output, json, path, target == "-");
        output.Commit();
    } catch (const std::exception& error) {
        report.StopIfInterrupted();
        return failToWrite(Explained(error));
    }
    if (!command.quiet && target != "-")
        report.Out() << "wrote " << QuotedName(named) << "\n";
}

} // namespace orbanex
