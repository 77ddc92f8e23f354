#pragma once

#include "passfile/passdescription.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace orbanex {

// A picture of a pass ready to be shown: grey levels, rows from the top, already turned half a
// circle when it is shown north up. No columns: nothing to show.
struct QuickLookImage {
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> grey;
    bool turned = false;
    // The whole picture, not the coarse one that comes first.
    bool complete = false;
};

// What the quick look asks of a front end. Every call comes on the window's thread.
class QuickLookDisplay {
public:
    virtual ~QuickLookDisplay() = default;
    // The picture of a pass of `lineCount` lines; with no columns, none (and, once Complete(),
    // none is coming).
    virtual void ShowPicture(const QuickLookImage& image, std::int32_t lineCount) = 0;
    // The text under the picture: why there is no picture, or the line under the pointer.
    virtual void ShowInfo(const std::string& text) = 0;
    // Has `task` run on the window's thread soon; may be called from any thread.
    virtual void Post(std::function<void()> task) = 0;
};

// What the quick look window does, whatever toolkit draws it: the selected pass as a picture in
// the chosen channel, decoded on a thread of its own, a coarse picture first and the whole one
// after; why a pass has no picture; the line under the pointer. The marks of the range follow
// QuickLookMarks.
class QuickLookWindow {
public:
    static constexpr int kFirstChannel = 4;

    explicit QuickLookWindow(QuickLookDisplay& display);
    ~QuickLookWindow();
    QuickLookWindow(const QuickLookWindow&) = delete;
    QuickLookWindow& operator=(const QuickLookWindow&) = delete;

    void ShowPass(const PassDescription& pass);
    // 1 to 5.
    void SetChannel(int channel);
    void SetNorthUp(bool northUp);
    // The picture's width in pixels (1 to 2048); it is drawn again when it changes.
    void SetWidth(int width);
    // Names the line under the pointer.
    void Hover(std::int32_t line);

    const PassDescription& Pass() const { return pass_; }
    // Only level-1b passes say which way the satellite went.
    bool CanTurnNorthUp() const;
    // The picture's height for its width: its lines scaled as its pixels are.
    int PictureRows() const;
    int PictureWidth() const { return width_; }
    bool HasPicture() const { return hasPicture_; }
    // Whether what is shown is final: the whole picture, or why there is none.
    bool Complete() const { return complete_; }

private:
    void Redraw();
    void StopDecoding();

    QuickLookDisplay& display_;
    PassDescription pass_;
    int channel_ = kFirstChannel;
    bool northUp_ = false;
    int width_ = 1;
    bool hasPicture_ = false;
    bool complete_ = false;
    // Shared with the decoding under way, so that a late delivery finds out it is stale or that
    // the window is gone.
    std::shared_ptr<std::atomic<std::uint64_t>> generation_;
    std::thread decoder_;
};

} // namespace orbanex
