#pragma once

#include "window/quicklookwindow.h"

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace orbanex::test {

// A quick look's display that keeps what it was shown; posted work waits for Settle().
class ShownPictures : public QuickLookDisplay {
public:
    std::vector<QuickLookImage> pictures; // those with columns, in the order shown
    std::vector<PictureOverlay> overlays; // in the order shown
    std::string info;
    std::string title;
    bool northUpOffered = false;
    int marksShown = 0;
    std::optional<bool> coastsChecked;

    void ShowPicture(const QuickLookImage& image, std::int32_t) override
    {
        if (image.columns > 0)
            pictures.push_back(image);
    }
    void ShowOverlay(const PictureOverlay& overlay) override { overlays.push_back(overlay); }
    void ShowInfo(const std::string& text) override { info = text; }
    void ShowTitle(const std::string& text) override { title = text; }
    void ShowNewPass(bool canTurnNorthUp) override { northUpOffered = canTurnNorthUp; }
    void ShowNorthUpOffered(bool canTurnNorthUp) override { northUpOffered = canTurnNorthUp; }
    void ShowMarks() override { ++marksShown; }
    void ShowCoastlinesChoice(bool shown) override { coastsChecked = shown; }
    void Post(std::function<void()> task) override
    {
        const std::lock_guard<std::mutex> hold(lock_);
        posted_.push_back(std::move(task));
    }
    // Runs what the decoding posts until the window says it is complete.
    bool Settle(const QuickLookWindow& window)
    {
        return RunUntil([&] { return window.Complete(); }, std::chrono::seconds(20));
    }
    // Runs what the decoding posts until `done`, or for `most`.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds most)
    {
        const auto deadline = std::chrono::steady_clock::now() + most;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::function<void()> task;
            {
                const std::lock_guard<std::mutex> hold(lock_);
                if (!posted_.empty()) {
                    task = std::move(posted_.front());
                    posted_.pop_front();
                }
            }
            if (task)
                task();
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

private:
    std::mutex lock_;
    std::deque<std::function<void()>> posted_;
};

} // namespace orbanex::test
