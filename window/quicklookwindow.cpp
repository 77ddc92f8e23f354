#include "quicklookwindow.h"

#include "passfile/filekind.h"
#include "passfile/passtime.h"
#include "passfile/quicklook.h"
#include "passfile/utctime.h"

#include <algorithm>

namespace orbanex {

namespace {

// The coarse first picture takes every fourth pixel and line of the whole one.
constexpr int kCoarseFactor = 4;

// The picture in grey, turned half a circle when shown north up.
QuickLookImage ImageOf(const QuickLookPicture& picture, bool turned, bool complete)
{
    QuickLookImage image{picture.columns, picture.rows, StretchToGrey(picture), turned, complete};
    if (turned)
        std::reverse(image.grey.begin(), image.grey.end());
    return image;
}

} // namespace

QuickLookWindow::QuickLookWindow(QuickLookDisplay& display)
    : display_(display)
    , generation_(std::make_shared<std::atomic<std::uint64_t>>(0))
{
}

QuickLookWindow::~QuickLookWindow()
{
    StopDecoding();
}

void QuickLookWindow::ShowPass(const PassDescription& pass)
{
    pass_ = pass;
    Redraw();
}

void QuickLookWindow::SetChannel(int channel)
{
    channel_ = std::clamp(channel, 1, kChannels);
    Redraw();
}

void QuickLookWindow::SetNorthUp(bool northUp)
{
    northUp_ = northUp;
    Redraw();
}

void QuickLookWindow::SetWidth(int width)
{
    width = std::clamp(width, 1, kPixelsPerLine);
    if (width == width_)
        return;
    width_ = width;
    // A picture decoded for the old width, or on its way, would stay the wrong size.
    if (!pass_.name.empty())
        Redraw();
}

bool QuickLookWindow::CanTurnNorthUp() const
{
    return HasLevel1bRecords(pass_.kind);
}

int QuickLookWindow::PictureRows() const
{
    if (pass_.name.empty())
        return 0;
    return static_cast<int>(RowsForColumns(std::max(pass_.layout.lineCount, 0), width_));
}

void QuickLookWindow::Hover(std::int32_t line)
{
    if (!hasPicture_ || line < 1)
        return;
    std::string text =
        "Line " + std::to_string(line) + ", " + SecondsToMinSec(line / kLinesPerSecond);
    const std::int64_t time = pass_.times.Of(line);
    if (time != kNoTime)
        text += ", " + IsoUtc(time);
    display_.ShowInfo(text);
}

void QuickLookWindow::StopDecoding()
{
    ++*generation_;
    if (decoder_.joinable())
        decoder_.join();
}

void QuickLookWindow::Redraw()
{
    StopDecoding();
    complete_ = false;
    hasPicture_ = false;
    display_.ShowPicture({}, 0);
    if (pass_.name.empty()) {
        complete_ = true;
        display_.ShowInfo("Select a pass file to see its picture.");
        return;
    }
    display_.ShowInfo("");

    const std::uint64_t generation = *generation_;
    const std::weak_ptr<std::atomic<std::uint64_t>> current = generation_;
    const bool northUp = northUp_ && CanTurnNorthUp();
    decoder_ = std::thread([this, pass = pass_, generation, current, channel = channel_, northUp,
                            width = width_, height = PictureRows()]() mutable {
        const auto stillWanted = [&current, generation] {
            const auto live = current.lock();
            return live && *live == generation;
        };
        // Runs on the window's thread only while this decoding is still the one wanted.
        const auto deliver = [this, current, generation](std::function<void()> task) {
            display_.Post([current, generation, task = std::move(task)] {
                const auto live = current.lock();
                if (live && *live == generation)
                    task();
            });
        };
        const auto tell = [this, &deliver](const std::string& message) {
            deliver([this, message] {
                complete_ = true;
                display_.ShowInfo(message);
                display_.ShowPicture({}, 0);
            });
        };
        try {
            // The lines' times and flags are read here, off the window's thread.
            if (!pass.times.Known() && pass.doNotUse.empty())
                ReadLineFacts(pass, stillWanted);
            if (!stillWanted())
                return;
            const std::string why = WhyNoQuickLook(pass);
            if (!why.empty())
                return tell(why);
            for (const int factor : {kCoarseFactor, 1}) {
                const QuickLookPicture picture =
                    DecodeQuickLook(pass, channel, std::max(1, width / factor),
                                    std::max(1, height / factor), stillWanted);
                if (!stillWanted())
                    return;
                const QuickLookImage image =
                    ImageOf(picture, northUp && picture.northbound, factor == 1);
                deliver([this, image, pass] {
                    pass_ = pass;
                    hasPicture_ = true;
                    complete_ = image.complete;
                    display_.ShowPicture(image, pass_.layout.lineCount);
                });
            }
        } catch (const std::exception& error) {
            tell(std::string("no picture: ") + error.what());
        }
    });
}

} // namespace orbanex
