#pragma once

#include "places/orbitplaces.h"
#include "places/region.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace orbanex {

// One end of the range: its line, and how to name it in a message (a number too large for any
// file is shown as the user typed it).
struct RangeEnd {
    std::int64_t line = 0;
    std::string shown;
    // Given as a time: one past the pass's end means its end.
    bool time = false;
    // Counted back from the end of the pass (--from -5:00): `line` lines before the line after
    // its last.
    bool fromEnd = false;
};

// What the command line asked for, in every mode (crop, --info, --quicklook, --footprint), times
// from the start of the pass already turned into lines.
struct CommandRequest {
    std::vector<std::string> files;
    std::optional<RangeEnd> start; // default: line 1
    std::optional<RangeEnd> end;   // default: after the last line, so that every line is kept
    // UTC times, turned into lines for each pass: the first line at or after fromUtc, the last
    // at or before toUtc. They replace start and end.
    std::optional<std::string> fromUtc;
    std::optional<std::string> toUtc;
    // The lines whose scans cross this region, and `marginLines` more at both ends. They replace
    // the other ends.
    std::optional<Region> region;
    // The region's four numbers as given, SOUTH,WEST,NORTH,EAST, when it was given as a box.
    std::optional<std::array<double, 4>> regionBox;
    std::int32_t marginLines = 0;
    // The orbits that place passes whose records carry no places (--tle).
    std::optional<OrbitSource> orbits;
    std::string outputDir; // empty: beside each source
    bool info = false;
    bool json = false;
    bool noClobber = false;
    bool quiet = false;
    bool updateHeader = false;
    // Keep only the clean part of the range: the lines clear of a receiver's noise.
    bool clean = false;
    // Write the pass's picture here as PNG instead of cropping ("-": the standard output); the
    // range, when given, is marked.
    std::string quickLook;
    int channel = 4; // or kFalseColour
    int width = 512;
    bool northUp = false;
    // Draw the coasts and a grid over the picture, from the lines' places.
    bool coastlines = false;
    // Write the pass's outline here as GeoJSON instead of cropping ("-": the standard output).
    std::string footprint;
};

// Exit statuses of the command; a run stopped by a signal ends with kSignalled + the signal.
constexpr int kAllSucceeded = 0;
constexpr int kSomeFailed = 1;
constexpr int kUsageError = 2;
constexpr int kSignalled = 128;

// Where the run reports, and how it learns of a signal: `interrupted` gives the signal that asked
// the run to stop, 0 while none has.
struct RunContext {
    std::ostream& out;
    std::ostream& err;
    bool showProgress = false;
    std::function<int()> interrupted;
    bool outputClosed = false;
};

// Describes each file as soon as it is read; or checks every file and every crop's place before
// anything is written, then crops those that passed; or writes one pass's picture. A file that
// fails is reported on the error stream and skipped; the others go on. A signal seen at any point
// ends the run with kSignalled + the signal, leaving no part of a crop or picture behind.
int RunCommandRequest(const CommandRequest& command, RunContext& context);

} // namespace orbanex
