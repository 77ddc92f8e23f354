#pragma once

#include "groundtrack.h"
#include "passlayout.h"
#include "passtimes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orbanex {

// The element set a pass without places of its own was placed by.
struct OrbitUsed {
    int catalogNumber = 0;
    double epochMs = 0;      // UTC milliseconds since 1970
    double daysFromPass = 0; // from the pass's middle, either way
    // The spacecraft's element sets that could not be read and were passed over, each
    // "lines 5-6: " and why.
    std::vector<std::string> skippedSets;
};

struct OrbitSource;

// What one look at a pass file tells: where it is, its kind, how its bytes divide, and what its
// line records say. Made once when a file is selected; the crop and the descriptions work from it.
struct PassDescription {
    std::string folder; // ends with a separator, or empty for the working folder
    std::string name;   // as listed, or as its folder stores it where the path gave another form
    std::string ext;    // with its dot, in its listed letter case
    FileKind kind = FileKind::None;
    // The file as it was when its layout was read.
    FileIdentity identity;
    PassLayout layout;
    PassTimes times;
    // Lines a level-1b file flags "do not use", in order.
    std::vector<std::int32_t> doNotUse;
    // "NOAA-19", "MetOp-A"; empty when the file does not say.
    std::string spacecraft;
    // Whether the layout lets each line be judged (level 1b and HRPT frames), and the lines judged
    // bad by what their records carry: quality bits, frame sync, frame count, spacecraft and
    // time against their neighbours. In order.
    bool judged = false;
    std::vector<std::int32_t> badLines;
    // Where the pass went, from the places its lines carry (level 1b) or, for a pass without
    // them, from its spacecraft's orbit when one was given; nothing without either.
    std::optional<GroundTrack> track;
    // The element set that placed it, when its orbit did.
    std::optional<OrbitUsed> orbit;
    // Why its orbit, given, could not place it.
    std::string noTrack;

    std::string Path() const { return folder + name; }
};

// How much of the file to read: its layout alone (a few bytes at its start), or every line
// record's times and flags as well, which touches every page of the file and on a cold cache of a
// long pass takes its while.
enum class Depth { Layout, Lines };

// Opens, reads and closes the file `name` listed in `folder`. Throws FileError when it cannot be
// read, or holds more lines than an int32_t ("File too large"), NotARegularFile for a device or
// the like.
PassDescription DescribePass(const std::string& folder, const std::string& name,
                             Depth depth = Depth::Lines);

// Adds the lines' times, flags, verdicts, spacecraft and track to a description of the layout
// alone. `keepGoing`, when given, is asked between lines; once it returns false the reading stops
// and the facts are incomplete. With `region`, the track tells which lines cross it; with
// `orbits`, a pass whose records carry no places is placed from its spacecraft's orbit.
void ReadLineFacts(PassDescription& pass, const std::function<bool()>& keepGoing = {},
                   const Region* region = nullptr, const OrbitSource* orbits = nullptr);
// Gives `pass` the lines' facts that ReadLineFacts added to `read`, a description of the same file.
void CopyLineFacts(const PassDescription& read, PassDescription& pass);

} // namespace orbanex
