#pragma once

#include "passfile/passdescription.h"
#include "picture/pictureswath.h"
#include "picture/quicklook.h"
#include "places/region.h"
#include "quicklooklink.h"
#include "quicklookmarks.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace orbanex {

// A picture of a pass ready to be shown: RGB, rows from the top, already turned half a circle
// when it is shown north up, flagged lines tinted, fill slate and time gaps drawn where they fall.
// No columns: nothing to show.
struct QuickLookImage {
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> rgb;
    bool turned = false;
    // The whole picture, its lines' flags and gaps included, not the coarse one that comes first.
    bool complete = false;
};

// How the picture takes its area: the whole pass fitted to the area's height, or its lines
// scaled as its pixels are, the full width of the area, scrolling.
enum class QuickLookZoom { Fit, FullWidth };

// The channels as the quick look offers them, in order ("Channel 1" to "Channel 5", then the day's
// false colour), and the channel each stands for; the zooms likewise.
std::vector<std::string> ChannelChoices();
int ChannelOfChoice(int index);
std::vector<std::string> ZoomChoices();
QuickLookZoom ZoomOfChoice(int index);

// What the quick look asks of a front end. Every call comes on the window's thread.
class QuickLookDisplay {
public:
    virtual ~QuickLookDisplay() = default;
    // The picture of a pass of `lineCount` lines; with no columns, none (and, once Complete(),
    // none is coming).
    virtual void ShowPicture(const QuickLookImage& image, std::int32_t lineCount) = 0;
    // What is drawn over the picture: the coasts and the grid, in the columns and rows of the
    // picture they were drawn for, to be scaled as the picture is; empty, nothing.
    virtual void ShowOverlay(const PictureOverlay& overlay) = 0;
    // The text under the picture: why there is no picture, how far the drawing is, the line under
    // the pointer, or why a mark stopped.
    virtual void ShowInfo(const std::string& text) = 0;
    virtual void ShowTitle(const std::string& title) = 0;
    // A new pass is shown: the picture goes back to its start, and north up is offered where the
    // pass can be turned.
    virtual void ShowNewPass(bool canTurnNorthUp) = 0;
    // North up offered or not, as the pass's places now show which way it went.
    virtual void ShowNorthUpOffered(bool canTurnNorthUp) = 0;
    // The range's marks moved: they are drawn again.
    virtual void ShowMarks() = 0;
    // The Coasts box as the choice stands.
    virtual void ShowCoastlinesChoice(bool shown) = 0;
    // Has `task` run on the window's thread soon; may be called from any thread.
    virtual void Post(std::function<void()> task) = 0;
};

// What the quick look window does, whatever toolkit draws it: the selected pass as a picture in
// the chosen channels, decoded on a thread of its own (a coarse picture first, reading only the
// lines it shows, then the whole one, then the lines' flags and gaps once the main window has read
// them); the range's marks, which a press takes or moves and a drag carries under the bars' rules;
// the line under the pointer.
class QuickLookWindow : public QuickLookLink {
public:
    static constexpr int kFirstChannel = 4;

    explicit QuickLookWindow(QuickLookDisplay& display);
    ~QuickLookWindow();
    QuickLookWindow(const QuickLookWindow&) = delete;
    QuickLookWindow& operator=(const QuickLookWindow&) = delete;

    void Listen(Listener listener) override { listener_ = std::move(listener); }
    // The pass to show, its lines' facts to follow through TakeLineFacts.
    void ShowPass(const PassDescription& pass) override;
    // The times, flags and verdicts of the shown pass's lines, as the main window read them: the
    // picture takes its flags and gaps from them, the pointer and the marks their times. Files
    // whose picture cannot be told from their layout alone are drawn only once these are in.
    void TakeLineFacts(const PassDescription& pass) override;
    // 1 to 5, or kFalseColour.
    void SetChannel(int channel);
    void SetNorthUp(bool northUp);
    // Whether the coasts and the grid are drawn over the picture (they are at first). Like the
    // region, this changes only what is over the picture, which is not drawn again for it.
    void SetCoastlines(bool shown) override;
    // The user checked or cleared the Coasts box: the listener hears of it.
    void ChooseCoastlines(bool shown);
    // The region whose outline is drawn over the picture; none, none drawn.
    void SetRegion(const std::optional<Region>& region) override;
    bool Coastlines() const { return coastlines_; }
    void SetZoom(QuickLookZoom zoom);
    // The area the picture is shown in, in pixels; it is drawn again when its size changes.
    void SetArea(int width, int height);
    // The range the bars hold; a mark dragged beyond the bars' rules is told why it stopped.
    void SetRange(std::int32_t start, std::int32_t end) override;

    // The pointer at column `x` and row `y` of the picture, no mark being dragged: names the line
    // there and its time, and the place there where the lines' places are known.
    void Hover(int x, int y);
    // What a press at row `y` does: takes the mark within `grip` pixels, or else moves the
    // nearer mark there (`line`), to be dragged on. None before a picture with a range.
    struct Press {
        QuickLookMarks::Mark mark = QuickLookMarks::Mark::None;
        std::int32_t line = 0;
        bool moves = false;
    };
    Press PressAt(int y, int grip) const;
    // A mark dragged to `line`: the listener asks its bar to follow, and the range comes back
    // through SetRange, which names the line as Hover does, or says why the mark stopped short.
    void Drag(QuickLookMarks::Mark mark, std::int32_t line);

    QuickLookMarks Marks() const;
    // "Start 1200, 12:03:20 UTC", or with the time from the start of the pass where the line has
    // no time.
    std::string MarkLabel(QuickLookMarks::Mark mark) const;

    const PassDescription& Pass() const { return pass_; }
    // Level-1b passes say which way the satellite went; the track of any other pass shows it.
    bool CanTurnNorthUp() const;
    int PictureWidth() const { return width_; }
    // The picture's height: the area's when fitted, else its lines scaled as its pixels are.
    int PictureRows() const;
    bool HasPicture() const { return hasPicture_; }
    bool Turned() const { return turned_; }
    // Whether what is shown is final: the whole picture, or why there is none.
    bool Complete() const { return complete_; }

private:
    // What a decoding works from, on its own thread: a copy of the pass and the choices made when
    // it began, and the generation it draws.
    struct DecodeJob {
        PassDescription pass;
        bool factsRead = false;
        std::uint64_t generation = 0;
        std::weak_ptr<std::atomic<std::uint64_t>> current;
        int channel = kFirstChannel;
        bool northUp = false;
        int width = 1;
        int height = 1;

        // No newer picture has been asked for, and the window is still there.
        bool StillWanted() const;
    };

    void Redraw();
    // On the decoder's thread: reads only `job`, and hands the window what it draws through
    // Deliver.
    void Decode(const DecodeJob& job);
    // Whether the pass can be drawn now; if not, the window is told why, or waits for the facts.
    bool ReadyToDraw(const DecodeJob& job);
    // The picture of `generation` is not drawn: the window says `message` instead.
    void TellInstead(std::uint64_t generation, const std::string& message);
    void StopDecoding();
    void ShowWhole(QuickLookImage image, QuickLookPicture whole);
    void FlagWhole(QuickLookPicture whole, bool turned);
    // Off the window's thread: where the picture's rows lie, and the coasts and grid over it, for
    // the window to take through ShowSwath.
    struct Swath {
        std::shared_ptr<const PictureSwath> swath;
        PictureOverlay overlay;
    };
    static Swath SwathOf(const PassDescription& pass, int columns, int rows, bool turned);
    void ShowSwath(Swath swath);
    // What is drawn over the picture as the window's choices have it: the coasts and the grid or
    // not, and the region's outline; or why there are no coasts. The picture stays as it is.
    void ShowOverlay();
    // Runs `task` on the window's thread while the drawing of `generation` is the one wanted.
    void Deliver(std::uint64_t generation, std::function<void()> task);
    std::string TimeFromStart(std::int32_t line) const;
    // "Line 1200, 3:20, " and the line's UTC time where it has one.
    std::string LineText(std::int32_t line) const;

    QuickLookDisplay& display_;
    Listener listener_;
    PassDescription pass_;
    int channel_ = kFirstChannel;
    bool northUp_ = false;
    bool coastlines_ = true;
    std::optional<Region> region_;
    QuickLookZoom zoom_ = QuickLookZoom::Fit;
    // Where the picture's rows lie, for the place under the pointer; nothing before it is known.
    std::shared_ptr<const PictureSwath> swath_;
    // The coasts and the grid over the picture, whether shown or not.
    PictureOverlay overlay_;
    // Why no coasts are drawn, or the orbit that placed them, said once the picture is complete.
    std::string coastsText_;
    int width_ = 1;
    int height_ = 1;
    std::int32_t start_ = 0;
    std::int32_t end_ = 0;
    std::optional<std::pair<QuickLookMarks::Mark, std::int32_t>> dragged_;
    bool hasPicture_ = false;
    bool turned_ = false;
    bool complete_ = false;
    bool factsRead_ = false;
    // Not drawable until the lines' facts are in.
    bool waitingForFacts_ = false;
    // The whole picture shown before the lines' facts were in, kept to be flagged when they are.
    std::optional<std::pair<QuickLookPicture, bool>> unflagged_;
    // Shared with the decoding under way, so that a late delivery finds out it is stale or that
    // the window is gone.
    std::shared_ptr<std::atomic<std::uint64_t>> generation_;
    std::thread decoder_;
};

} // namespace orbanex
