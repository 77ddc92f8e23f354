#pragma once

#include "alongtrack.h"
#include "fileio/filehandle.h"
#include "groundtrack.h"
#include "passfile/passdescription.h"
#include "passfile/passlayout.h"
#include "passfile/passtimes.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

namespace orbanex {

// The track of a level-1b pass from the places of its good lines alone: those whose flags trust
// them, whose time passes the time check and whose nadirs follow each other along the track. Which
// lines those are is known only once every line's time is checked, yet keeping every line's places
// until then would cost a long pass tens of megabytes. So the track is gathered as the lines are
// read, one line behind, from the lines the time check will pass, each as soon as its neighbours
// tell. Where the verdict at the end turns out otherwise (a run of places off the track longer than
// the one it followed, or thousands of lines in doubt), the track is gathered again from the good
// lines' places, read once more.
class Level1bTrack : public RecordReader {
public:
    // For a pass of `lineCount` lines; `region`, when given, must outlive the gathering.
    Level1bTrack(std::int32_t lineCount, const Region* region);

    // Line `line`, read in order from line 1: its record (at least level1b::kPlacesEnd bytes),
    // its decoded time (kNoTime where it has none), and whether its flags make it bad.
    void Record(std::int32_t line, const char* record, std::int64_t time, bool bad) override;

    // Once every line is read and the times checked, `bad` marking the lines judged bad; `file`
    // is the pass's, should the places be read again. Throws FileError.
    void Judged(const FileHandle& file, const PassDescription& pass,
                const std::vector<std::uint8_t>& bad) override;

    // The track of the good lines, once judged; nothing before, or where none has a place.
    const std::optional<GroundTrack>& Track() const { return track_; }

private:
    struct TimedLine {
        std::int32_t line = 0;
        std::int64_t ms = 0;
    };
    // A line with a time, waiting for the next to tell whether its time passes; none at line 0.
    struct Waiting {
        TimedLine timed;
        bool fits = false; // its time fits a line before it
        bool placed = false;
        TiePoints ties{};
    };
    void Settle(const std::optional<TimedLine>& next);
    std::optional<GroundTrack> TrackOfGoodLines(const FileHandle& file, const PassDescription& pass,
                                                const std::vector<std::uint8_t>& bad);
    void Gather(const Waiting& line);

    const Region* region_;
    GroundTrackBuilder gathered_;
    Waiting waiting_;
    // Lines whose time fitted neither neighbour, waiting for the next line that passes.
    std::deque<Waiting> inDoubt_;
    std::optional<TimedLine> lastTimed_;
    std::optional<TimedLine> lastPassed_;
    std::optional<TimedNadir> lastGathered_;
    // A byte a line (kPlaced, kGathered), for the verdict at the end.
    std::vector<std::uint8_t> lines_;
    std::optional<GroundTrack> track_;
};

} // namespace orbanex
