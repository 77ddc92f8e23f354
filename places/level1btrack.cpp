#include "level1btrack.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace orbanex {

namespace {

constexpr std::size_t kNadir = kTiePoints / 2;
// What is known of each line: it has a time and places, it was gathered.
constexpr std::uint8_t kPlaced = 1;
constexpr std::uint8_t kGathered = 2;
// Lines in doubt kept at most, a few megabytes: a pass of nothing but noise keeps no more, and is
// gathered again at the end should any of those forgotten pass.
constexpr std::size_t kMostInDoubt = 4096;

} // namespace

Level1bTrack::Level1bTrack(std::int32_t lineCount, const Region* region)
    : region_(region)
    , gathered_(lineCount, region)
    , lines_(static_cast<std::size_t>(std::max(lineCount, 0)), 0)
{
}

// The waiting line's time passes where it fits the line with a time before it, the last that
// passed, or the next, as the time check judges every line. A line that fits none is in doubt: it
// passes too where it fits the next line that passes, and so it waits for that line.
void Level1bTrack::Settle(const std::optional<TimedLine>& next)
{
    if (!waiting_.timed.line)
        return;
    const Waiting& line = waiting_;
    const bool passes =
        line.fits || (next && TimesInStep(line.timed.ms, next->ms, next->line - line.timed.line)) ||
        (!next && lines_.size() == 1);
    if (!passes) {
        if (inDoubt_.size() == kMostInDoubt)
            inDoubt_.pop_front();
        inDoubt_.push_back(line);
    } else {
        // From the last in doubt back, each passes where it fits the line after it that passed.
        TimedLine after = line.timed;
        std::vector<bool> passed(inDoubt_.size());
        for (std::size_t i = inDoubt_.size(); i-- > 0;) {
            const TimedLine& doubted = inDoubt_[i].timed;
            passed[i] = TimesInStep(doubted.ms, after.ms, after.line - doubted.line);
            if (passed[i])
                after = doubted;
        }
        for (std::size_t i = 0; i < inDoubt_.size(); ++i)
            if (passed[i])
                Gather(inDoubt_[i]);
        inDoubt_.clear();
        lastPassed_ = line.timed;
        Gather(line);
    }
    waiting_.timed.line = 0;
}

void Level1bTrack::Gather(const Waiting& line)
{
    const TimedNadir nadir{line.ties[kNadir], line.timed.ms};
    if (line.placed && (!lastGathered_ || NadirFollows(*lastGathered_, nadir))) {
        gathered_.Add(line.timed.line, line.ties);
        lines_[static_cast<std::size_t>(line.timed.line - 1)] |= kGathered;
        lastGathered_ = nadir;
    }
}

void Level1bTrack::Record(std::int32_t line, const char* record, std::int64_t time, bool bad)
{
    if (bad || time == kNoTime)
        return;
    const TimedLine timed{line, time};
    Settle(timed);
    Waiting& waiting = waiting_;
    waiting.timed = timed;
    const auto fits = [&](const std::optional<TimedLine>& before) {
        return before && TimesInStep(before->ms, time, line - before->line);
    };
    waiting.fits = fits(lastTimed_) || fits(lastPassed_);
    waiting.placed =
        TiePointsFrom({record + level1b::kTiePointsAt, level1b::kPlacesEnd - level1b::kTiePointsAt},
                      waiting.ties);
    if (waiting.placed)
        lines_[static_cast<std::size_t>(line - 1)] |= kPlaced;
    lastTimed_ = timed;
}

void Level1bTrack::Judged(const FileHandle& file, const PassDescription& pass,
                          const std::vector<std::uint8_t>& bad)
{
    track_ = TrackOfGoodLines(file, pass, bad);
}

std::optional<GroundTrack> Level1bTrack::TrackOfGoodLines(const FileHandle& file,
                                                          const PassDescription& pass,
                                                          const std::vector<std::uint8_t>& bad)
{
    const PassLayout& layout = pass.layout;
    const PassTimes& times = pass.times;
    Settle(std::nullopt);
    // Nearly always every sound line with places was gathered, and only those: then they
    // followed each other along the track, one run.
    const auto sound = [&](std::size_t at) { return (lines_[at] & kPlaced) && !bad[at]; };
    bool asGathered = true;
    for (std::size_t at = 0; at < lines_.size() && asGathered; ++at)
        asGathered = sound(at) == ((lines_[at] & kGathered) != 0);
    if (asGathered)
        return gathered_.Track();

    // Else the runs along the track are found again from the sound lines' nadirs, read once more.
    std::string places(level1b::kPlacesEnd - level1b::kTiePointsAt, '\0');
    TiePoints ties;
    const auto read = [&](std::int32_t line) {
        file.ReadExactlyAt(places.data(), places.size(),
                           layout.LineOffset(line) + level1b::kTiePointsAt);
        return TiePointsFrom(places, ties);
    };
    std::vector<std::int32_t> soundLines;
    std::vector<TimedNadir> nadirs;
    for (std::size_t at = 0; at < lines_.size(); ++at) {
        if (!sound(at))
            continue;
        const auto line = static_cast<std::int32_t>(at + 1);
        soundLines.push_back(line);
        read(line);
        // Without the pass's times, the lines are as far apart in time as in records.
        nadirs.push_back(
            {ties[kNadir], times.Known() ? times.Of(line) : std::llround(line * kLinePeriodMs)});
    }
    const std::vector<std::uint8_t> kept = AlongTheTrack(nadirs);
    bool keptAsGathered = true;
    for (std::size_t k = 0; k < soundLines.size(); ++k)
        keptAsGathered =
            keptAsGathered &&
            (kept[k] != 0) ==
                ((lines_[static_cast<std::size_t>(soundLines[k] - 1)] & kGathered) != 0);
    if (keptAsGathered)
        return gathered_.Track();

    GroundTrackBuilder again(layout.lineCount, region_);
    for (std::size_t k = 0; k < soundLines.size(); ++k)
        if (kept[k] && read(soundLines[k]))
            again.Add(soundLines[k], ties);
    return again.Track();
}

} // namespace orbanex
