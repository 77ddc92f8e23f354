#include "quicklookwindow.h"

#include "errortext.h"
#include "formdesign.h"
#include "passfile/filekind.h"
#include "passfile/passtimes.h"
#include "passfile/utctime.h"
#include "picture/quicklook.h"
#include "picturedecoding.h"
#include "trimrules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orbanex {

namespace {

// A region's outline has a point every quarter of a degree.
constexpr double kRegionStep = 0.25;
// The coarse first picture takes every fourth pixel and line of the whole one.
constexpr int kCoarseFactor = 4;
// How often the drawing says how far it is.
constexpr int kProgressSteps = 20;

// The picture in RGB with the time gaps drawn where they fall, turned half a circle when shown
// north up.
QuickLookImage ImageOf(const QuickLookPicture& picture, std::int32_t lineCount,
                       const std::vector<std::int32_t>& gapLines, bool turned, bool complete)
{
    QuickLookImage image{picture.columns, picture.rows, ColourPicture(picture), turned, complete};
    const auto columns = static_cast<std::size_t>(picture.columns);
    // Gap rows are reckoned with the first line on top, so they must be painted before the half
    // turn, which then carries them along.
    for (const std::int32_t line : gapLines) {
        const auto row = static_cast<std::size_t>(RowOfLine(line, lineCount, picture.rows));
        PaintPixels(image.rgb.data() + row * columns * 3, columns, kGapColour);
    }
    if (turned)
        TurnHalfCircle(image.rgb);
    return image;
}

// "61.23 N 12.35 E": a hundredth of a degree, about the ground under a pixel at nadir.
std::string PlaceText(const GroundPoint& place)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.2f %c %.2f %c", std::fabs(place.latitude),
                  place.latitude < 0 ? 'S' : 'N', std::fabs(place.longitude),
                  place.longitude < 0 ? 'W' : 'E');
    return text;
}

// The rows of a picture decoded before the lines' flags and verdicts were read take them now.
void TakeFlags(QuickLookPicture& picture, const PassDescription& pass)
{
    // The binary search needs both line lists in ascending order.
    const auto among = [](const std::vector<std::int32_t>& lines, std::int32_t line) {
        return std::binary_search(lines.begin(), lines.end(), line);
    };
    for (std::size_t row = 0; row < picture.states.size(); ++row) {
        if (picture.states[row] != RowState::Good)
            continue;
        // A line in both lists becomes DoNotUse, as that list is asked first.
        if (among(pass.doNotUse, picture.lines[row]))
            picture.states[row] = RowState::DoNotUse;
        else if (among(pass.badLines, picture.lines[row]))
            picture.states[row] = RowState::Bad;
    }
}

} // namespace

std::vector<std::string> ChannelChoices()
{
    std::vector<std::string> choices;
    for (int channel = 1; channel <= kChannels; ++channel)
        choices.push_back("Channel " + std::to_string(channel));
    choices.push_back("Day colours (1, 2, 4)");
    return choices;
}

int ChannelOfChoice(int index)
{
    // Indexes 0 to 4 give channels 1 to 5; anything else, -1 included, gives the false colours.
    return index >= 0 && index < kChannels ? index + 1 : kFalseColour;
}

std::vector<std::string> ZoomChoices()
{
    return {"Whole pass", "Full width"};
}

QuickLookZoom ZoomOfChoice(int index)
{
    return index == 1 ? QuickLookZoom::FullWidth : QuickLookZoom::Fit;
}

QuickLookWindow::QuickLookWindow(QuickLookDisplay& display)
    : display_(display)
    , generation_(std::make_shared<std::atomic<std::uint64_t>>(0))
{
}

QuickLookWindow::~QuickLookWindow()
{
    // The decoder's thread uses this object, and destroying a std::thread still joinable would end
    // the program, so it is joined first.
    StopDecoding();
}

void QuickLookWindow::ShowPass(const PassDescription& pass)
{
    pass_ = pass;
    factsRead_ = false;
    dragged_.reset();
    display_.ShowNewPass(CanTurnNorthUp());
    const std::string caption = design::quicklook::kCaption;
    display_.ShowTitle(pass_.name.empty() ? caption : caption + " - " + pass_.name);
    Redraw();
}

void QuickLookWindow::TakeLineFacts(const PassDescription& pass)
{
    if (pass_.name.empty() || pass.Path() != pass_.Path())
        return;
    const bool readBefore = factsRead_;
    CopyLineFacts(pass, pass_);
    factsRead_ = true;
    display_.ShowNorthUpOffered(CanTurnNorthUp());
    // Places from the orbit change the picture's coasts, and which way is north: a picture begun
    // without them is drawn again.
    const auto& track = PlacesOf(pass_).track;
    const bool turnNow = northUp_ && !HasLevel1bRecords(pass_.kind) && track && track->northbound;
    if (readBefore || turnNow) {
        Redraw();
    } else if (unflagged_) {
        auto [whole, turned] = std::move(*unflagged_);
        unflagged_.reset();
        FlagWhole(std::move(whole), turned);
    } else if (waitingForFacts_) {
        Redraw();
    }
}

// The whole picture: complete, or as drawn before its lines' facts were in, `whole` then to be
// flagged once they are.
void QuickLookWindow::ShowWhole(QuickLookImage image, QuickLookPicture whole)
{
    hasPicture_ = true;
    turned_ = image.turned;
    complete_ = image.complete;
    if (complete_)
        display_.ShowInfo(coastsText_);
    display_.ShowPicture(image, pass_.layout.lineCount);
    if (complete_)
        return;
    if (factsRead_)
        FlagWhole(std::move(whole), image.turned);
    else
        unflagged_.emplace(std::move(whole), image.turned);
}

// Tints the whole picture's flagged rows and draws its gaps in, off the window's thread as its
// decoding was: a large picture takes some milliseconds to colour.
void QuickLookWindow::FlagWhole(QuickLookPicture whole, bool turned)
{
    StopDecoding();
    const std::uint64_t generation = *generation_;
    decoder_ =
        std::thread([this, whole = std::move(whole), turned, pass = pass_, generation]() mutable {
            TakeFlags(whole, pass);
            // With the lines' facts in, the swath knows where lines were lost.
            try {
                Deliver(generation, [this, swath = SwathOf(pass, whole.columns, whole.rows,
                                                           turned)] { ShowSwath(swath); });
            } catch (const std::exception&) {
                // The places could not be read now: those read with the picture stay.
            }
            Deliver(generation,
                    [this, image = ImageOf(whole, pass.layout.lineCount, pass.times.gapLines,
                                           turned, true)] { ShowWhole(image, {}); });
        });
}

QuickLookWindow::Swath QuickLookWindow::SwathOf(const PassDescription& pass, int columns, int rows,
                                                bool turned)
{
    // The rows the coarse picture read, whose records are fresh in the cache.
    Swath swath{std::make_shared<const PictureSwath>(pass, columns, rows, turned, kCoarseFactor),
                {}};
    swath.overlay = swath.swath->Overlay();
    return swath;
}

void QuickLookWindow::ShowSwath(Swath swath)
{
    swath_ = std::move(swath.swath);
    overlay_ = std::move(swath.overlay);
    ShowOverlay();
}

// A region's outline is traced here, on the window's thread: a tenth of a millisecond.
void QuickLookWindow::ShowOverlay()
{
    coastsText_ = !coastlines_      ? ""
                  : swath_->Empty() ? "No coasts: " + NoPlacesText(pass_)
                                    : OrbitUsedText(pass_);
    PictureOverlay shown =
        coastlines_ ? overlay_ : PictureOverlay{overlay_.columns, overlay_.rows, {}, {}, {}};
    if (region_)
        shown.region = swath_->Lines(region_->Outlines(kRegionStep));
    display_.ShowOverlay(shown);
}

void QuickLookWindow::Deliver(std::uint64_t generation, std::function<void()> task)
{
    // The task points to the window but holds the counter only weakly: once the window is gone,
    // lock() gives null and the task is not run. The check is made on the window's thread, where
    // the counter is also raised, so the answer still holds while the task runs.
    const std::weak_ptr<std::atomic<std::uint64_t>> current = generation_;
    display_.Post([current, generation, task = std::move(task)] {
        const auto live = current.lock();
        if (live && *live == generation)
            task();
    });
}

void QuickLookWindow::SetChannel(int channel)
{
    channel_ = channel == kFalseColour ? kFalseColour : std::clamp(channel, 1, kChannels);
    Redraw();
}

void QuickLookWindow::SetNorthUp(bool northUp)
{
    northUp_ = northUp;
    Redraw();
}

// The coasts and the region change only what is drawn over the picture: a drawing under way
// takes them when its swath comes in.
void QuickLookWindow::SetCoastlines(bool shown)
{
    coastlines_ = shown;
    display_.ShowCoastlinesChoice(shown);
    if (!swath_)
        return;
    ShowOverlay();
    if (complete_)
        display_.ShowInfo(coastsText_);
}

void QuickLookWindow::SetRegion(const std::optional<Region>& region)
{
    region_ = region;
    if (swath_)
        ShowOverlay();
}

void QuickLookWindow::SetZoom(QuickLookZoom zoom)
{
    zoom_ = zoom;
    Redraw();
}

void QuickLookWindow::SetArea(int width, int height)
{
    width = std::clamp(width, 1, kScanSamples);
    height = std::max(height, 1);
    const bool changed = width != width_ || (zoom_ == QuickLookZoom::Fit && height != height_);
    width_ = width;
    height_ = height;
    // A picture decoded for the old size, or on its way, would stay the wrong size; a pass with
    // no picture has nothing to draw again.
    if (changed && !pass_.name.empty() && (hasPicture_ || !complete_))
        Redraw();
}

void QuickLookWindow::SetRange(std::int32_t start, std::int32_t end)
{
    start_ = start;
    end_ = end;
    display_.ShowMarks();
    if (!dragged_)
        return;
    const auto [mark, asked] = *dragged_;
    dragged_.reset();
    const std::int32_t held = mark == QuickLookMarks::Mark::Start ? start : end;
    // The pointer is on the mark while it follows.
    if (held == asked)
        return display_.ShowInfo(LineText(asked));
    const std::string gap = std::to_string(kMinimumGap) + " lines (" +
                            SecondsToMinSec(kMinimumGap / kLinesPerSecond) + ")";
    if (pass_.layout.lineCount <= kMinimumGap)
        display_.ShowInfo("A pass of no more than " + std::to_string(kMinimumGap) +
                          " lines is always kept whole.");
    else if (mark == QuickLookMarks::Mark::Start)
        display_.ShowInfo("The start stays " + gap + " before the end.");
    else
        display_.ShowInfo("The end stays " + gap + " after the start.");
}

bool QuickLookWindow::CanTurnNorthUp() const
{
    return HasLevel1bRecords(pass_.kind) || PlacesOf(pass_).track;
}

int QuickLookWindow::PictureRows() const
{
    if (pass_.name.empty())
        return 0;
    if (zoom_ == QuickLookZoom::Fit)
        return height_;
    return static_cast<int>(RowsForColumns(std::max(pass_.layout.lineCount, 0), width_));
}

QuickLookMarks QuickLookWindow::Marks() const
{
    // Without a picture the line count is 0, so Shown() is false and LineAt gives 0: presses and
    // hovering then do nothing.
    return QuickLookMarks(hasPicture_ ? pass_.layout.lineCount : 0, PictureRows(), turned_, start_,
                          end_);
}

// The time from the start of the pass: by the line's own time where it has one, so that it
// stays true after a gap, else by its number.
std::string QuickLookWindow::TimeFromStart(std::int32_t line) const
{
    const std::int64_t time = pass_.times.Of(line);
    const std::int64_t first = pass_.times.First();
    // A line timed before the first one falls back to its number, so the result is not negative.
    // Times are in milliseconds: 200,900 after the first counts as 200 seconds.
    if (time != kNoTime && first != kNoTime && time >= first)
        return SecondsToMinSec(static_cast<std::int32_t>((time - first) / 1000));
    return SecondsToMinSec(line / kLinesPerSecond);
}

void QuickLookWindow::Hover(int x, int y)
{
    const std::int32_t line = Marks().LineAt(y);
    if (!hasPicture_ || line < 1)
        return;
    std::string text = LineText(line);
    if (swath_ && PictureRows() > 0) {
        // The row and the pixel the picture shows there, as it was decoded.
        const std::int64_t rows = swath_->Rows();
        const int columns = swath_->Columns();
        std::int64_t row = std::clamp<std::int64_t>(
            (2 * std::int64_t{y} + 1) * rows / (2 * std::int64_t{PictureRows()}), 0, rows - 1);
        int column = std::clamp(x * columns / std::max(width_, 1), 0, columns - 1);
        if (turned_) {
            row = rows - 1 - row;
            column = columns - 1 - column;
        }
        if (const auto place = swath_->PlaceOf(row, column * kScanSamples / columns + 1))
            text += ", " + PlaceText(*place);
    }
    display_.ShowInfo(text);
}

std::string QuickLookWindow::LineText(std::int32_t line) const
{
    std::string text = "Line " + std::to_string(line) + ", " + TimeFromStart(line);
    const std::int64_t time = pass_.times.Of(line);
    if (time != kNoTime)
        text += ", " + IsoUtc(time);
    return text;
}

QuickLookWindow::Press QuickLookWindow::PressAt(int y, int grip) const
{
    const QuickLookMarks marks = Marks();
    if (!marks.Shown())
        return {};
    // With marks on rows 100 and 300 and a grip of 4, a press at 103 takes the start where it is,
    // keeping its own line. A press at 180 moves the start there, 80 rows away against 120; a tie
    // at 200 also goes to the start.
    const QuickLookMarks::Mark near = marks.MarkNear(y, grip);
    if (near != QuickLookMarks::Mark::None)
        return {near, near == QuickLookMarks::Mark::Start ? start_ : end_, false};
    const bool startNearer = std::abs(y - marks.StartRow()) <= std::abs(y - marks.EndRow());
    return {startNearer ? QuickLookMarks::Mark::Start : QuickLookMarks::Mark::End, marks.LineAt(y),
            true};
}

void QuickLookWindow::Drag(QuickLookMarks::Mark mark, std::int32_t line)
{
    dragged_ = {mark, line};
    if (listener_.markDragged)
        listener_.markDragged(mark, line);
    dragged_.reset();
}

void QuickLookWindow::ChooseCoastlines(bool shown)
{
    if (listener_.coastlinesChosen)
        listener_.coastlinesChosen(shown);
}

std::string QuickLookWindow::MarkLabel(QuickLookMarks::Mark mark) const
{
    const bool start = mark == QuickLookMarks::Mark::Start;
    const std::int32_t line = start ? start_ : end_;
    std::string label = (start ? "Start " : "End ") + std::to_string(line) + ", ";
    const std::int64_t time = pass_.times.Of(line);
    if (time == kNoTime)
        return label + TimeFromStart(line);
    // In ISO form the date and its T take 11 characters, and the next 8 are hh:mm:ss.
    return label + IsoUtc(time).substr(11, 8) + " UTC";
}

void QuickLookWindow::StopDecoding()
{
    // Raised before the join, so that the decoder finds itself unwanted and gives up; otherwise
    // the window would wait for the whole picture.
    ++*generation_;
    if (decoder_.joinable())
        decoder_.join();
}

void QuickLookWindow::Redraw()
{
    StopDecoding();
    complete_ = false;
    hasPicture_ = false;
    waitingForFacts_ = false;
    unflagged_.reset();
    swath_.reset();
    overlay_ = {};
    coastsText_.clear();
    display_.ShowPicture({}, 0);
    display_.ShowOverlay({});
    if (pass_.name.empty()) {
        complete_ = true;
        display_.ShowInfo("Select a pass file to see its picture.");
        return;
    }
    display_.ShowInfo("Drawing the picture...");

    // No more rows are decoded than the pass has lines; the front end stretches them to the area.
    const int height = std::max(
        1, static_cast<int>(std::min<std::int64_t>(PictureRows(), pass_.layout.lineCount)));
    DecodeJob job{pass_,       factsRead_, *generation_,
                  generation_, channel_,   northUp_ && CanTurnNorthUp(),
                  width_,      height};
    decoder_ = std::thread([this, job = std::move(job)] { Decode(job); });
}

bool QuickLookWindow::DecodeJob::StillWanted() const
{
    const auto live = current.lock();
    return live && *live == generation;
}

void QuickLookWindow::TellInstead(std::uint64_t generation, const std::string& message)
{
    Deliver(generation, [this, message] {
        complete_ = true;
        display_.ShowInfo(message);
        display_.ShowPicture({}, 0);
    });
}

// Level-1b records and HRPT frames are drawn first, reading only the lines shown; the lines'
// facts follow. Other files must show by those that they can be drawn.
bool QuickLookWindow::ReadyToDraw(const DecodeJob& job)
{
    if (DrawableBeforeLineFacts(job.pass))
        return true;
    // The job knows only whether the facts were in when it began. The delivered task asks again on
    // the window's thread, since facts that came in between found waitingForFacts_ unset and
    // started no drawing.
    if (!job.factsRead) {
        Deliver(job.generation, [this] {
            if (factsRead_)
                Redraw();
            else
                waitingForFacts_ = true;
        });
        return false;
    }
    if (const std::string why = WhyNoQuickLook(job.pass); !why.empty()) {
        TellInstead(job.generation, why);
        return false;
    }
    return true;
}

void QuickLookWindow::Decode(const DecodeJob& job)
{
    const PassDescription& pass = job.pass;
    const auto deliver = [this, &job](std::function<void()> task) {
        Deliver(job.generation, std::move(task));
    };
    try {
        if (!ReadyToDraw(job))
            return;
        const int coarseRows = std::max(1, job.height / kCoarseFactor);
        const int total = coarseRows + job.height;
        int decoded = 0;
        const auto keepGoing = [&] {
            if (++decoded % std::max(1, total / kProgressSteps) == 0)
                deliver([this, percent = decoded * 100 / total] {
                    display_.ShowInfo("Drawing the picture: " + std::to_string(percent) + "%");
                });
            return job.StillWanted();
        };
        std::optional<PictureDecoding> decoding(std::in_place);
        const QuickLookPicture coarse = DecodeQuickLook(
            pass, job.channel, std::max(1, job.width / kCoarseFactor), coarseRows, keepGoing);
        if (!job.StillWanted())
            return;
        const bool turned = job.northUp && coarse.northbound;
        deliver([this, image = ImageOf(coarse, pass.layout.lineCount, {}, turned, false)] {
            hasPicture_ = true;
            turned_ = image.turned;
            display_.ShowPicture(image, pass_.layout.lineCount);
        });
        // Where the whole picture's rows lie, and the coasts over it, from the places of a few
        // hundred of its lines.
        deliver([this, swath = SwathOf(pass, job.width, job.height, turned)] { ShowSwath(swath); });
        QuickLookPicture whole =
            DecodeQuickLook(pass, job.channel, job.width, job.height, keepGoing);
        decoding.reset();
        if (!job.StillWanted())
            return;
        // With the lines' facts in, the picture was decoded with its flags and is complete.
        QuickLookImage image =
            ImageOf(whole, pass.layout.lineCount,
                    job.factsRead ? pass.times.gapLines : std::vector<std::int32_t>{}, turned,
                    job.factsRead);
        if (job.factsRead)
            whole = {};
        deliver([this, image = std::move(image), whole = std::move(whole)]() mutable {
            ShowWhole(std::move(image), std::move(whole));
        });
    } catch (const std::exception& error) {
        TellInstead(job.generation, std::string("no picture: ") + error.what());
    }
}

} // namespace orbanex
