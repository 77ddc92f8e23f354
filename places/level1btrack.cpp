#include "level1btrack.h"

#include <string>

namespace orbanex {

namespace {

constexpr std::size_t kNadir = kTiePoints / 2;
// Lines in doubt kept at most, a few megabytes: a pass of nothing but noise keeps no more, and is
// gathered again at the end should any of those forgotten pass.
constexpr std::size_t kMostInDoubt = 4096;

} // namespace

Level1bTrack::Level1bTrack(std::int32_t lineCount, const Region* region)
    : region_(region)
    , gathered_(lineCount, region)
    , lineCount_(lineCount)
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
        (!next && lineCount_ == 1);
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
        gatheredLines_.push_back(line.timed.line);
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
    if (waiting.placed) {
        placedLines_.push_back(line);
        nadirs_.push_back(waiting.ties[kNadir]);
    }
    lastTimed_ = timed;
}

void Level1bTrack::Judged(const FileHandle& file, const PassDescription& pass,
                          const std::vector<std::uint8_t>& bad)
{
    track_ = TrackOfGoodLines(file, pass.layout, pass.times, bad);
}

std::optional<GroundTrack> Level1bTrack::TrackOfGoodLines(const FileHandle& file,
                                                          const PassLayout& layout,
                                                          const PassTimes& times,
                                                          const std::vector<std::uint8_t>& bad)
{
    Settle(std::nullopt);
    std::vector<std::int32_t> sound;
    std::vector<TimedNadir> nadirs;
    for (std::size_t i = 0; i < placedLines_.size(); ++i) {
        const std::int32_t line = placedLines_[i];
        if (bad[static_cast<std::size_t>(line - 1)])
            continue;
        // Without the pass's times, the lines are as far apart in time as in records.
        const std::int64_t ms = times.Known() ? times.Of(line) : std::llround(line * kLinePeriodMs);
        sound.push_back(line);
        nadirs.push_back({nadirs_[i], ms});
    }
    // Every sound line gathered followed the one before along the track: they are one run.
    if (sound == gatheredLines_)
        return gathered_.Track();
    const std::vector<std::uint8_t> kept = AlongTheTrack(nadirs);
    std::vector<std::int32_t> good;
    for (std::size_t k = 0; k < sound.size(); ++k)
        if (kept[k])
            good.push_back(sound[k]);
    if (good == gatheredLines_)
        return gathered_.Track();

    GroundTrackBuilder again(layout.lineCount, region_);
    std::string places(level1b::kPlacesEnd - level1b::kTiePointsAt, '\0');
    TiePoints ties;
    for (const std::int32_t line : good) {
        file.ReadExactlyAt(places.data(), places.size(),
                           layout.LineOffset(line) + level1b::kTiePointsAt);
        if (TiePointsFrom(places, ties))
            again.Add(line, ties);
    }
    return again.Track();
}

} // namespace orbanex
