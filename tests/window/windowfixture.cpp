/*
 * Stands in for the user and the widgets, so that a real MainWindow can be driven without a
 * screen. User actions go through WindowFixture into the window, whose answers land in FakeView's
 * fields for the tests to read. Background work runs on the caller's thread, but posted tasks
 * queue under a lock until a test runs them. Start() must come before any action, and files a test
 * wants listed must be written before that.
 */
#include "windowfixture.h"

#include "passfiles.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace orbanex::test {

void FakeView::RunPosted()
{
    for (;;) {
        std::function<void()> task;
        {
            const std::lock_guard<std::mutex> hold(postedLock_);
            if (posted_.empty())
                return;
            // The task is taken out under the lock but run after it is released: a task that posts
            // another would otherwise lock the same mutex twice. Tasks posted meanwhile run in the
            // same call.
            task = std::move(posted_.front());
            posted_.pop_front();
        }
        task();
    }
}

void FakeView::ShowFilters(const std::vector<std::string>& descriptions)
{
    filters = descriptions;
}

void FakeView::ShowVolumes(const std::vector<std::string>& shown, int current)
{
    volumes = shown;
    volume = current;
}

void FakeView::ShowFolders(const std::vector<FolderEntry>& entries, int current)
{
    folders = entries;
    folder = current;
}

void FakeView::ShowBar(Bar bar, std::int32_t lowest, std::int32_t highest, std::int32_t position)
{
    bars[bar] = {lowest, highest, position};
}

void FakeView::ShowField(Field field, const std::string& text, const std::string& hint)
{
    fields[field] = text;
    hints[field] = hint;
}

void FakeView::ShowProgress(int percent)
{
    progress = percent;
    progressShown.push_back(percent);
}

void FakeView::ShowCropping(bool on)
{
    cropping = on;
}

std::optional<MainView::RegionTexts> FakeView::AskForRegion(const RegionTexts& shown)
{
    // The question is recorded even when no answer is queued, which counts as a cancel.
    regionsAsked.push_back(shown);
    if (regionAnswers.empty())
        return std::nullopt;
    auto answer = std::move(regionAnswers.front());
    regionAnswers.pop_front();
    return answer;
}

std::optional<std::string> FakeView::AskForElementSets(const std::string& shown)
{
    elementSetsAsked.push_back(shown);
    if (elementSetsAnswers.empty())
        return std::nullopt;
    auto answer = std::move(elementSetsAnswers.front());
    elementSetsAnswers.pop_front();
    return answer;
}

void FakeView::RunInBackground(const std::function<void()>& work, const std::function<void()>& tick)
{
    // Called before the work, so a cancel made here is already set when the work begins.
    if (duringWork)
        duringWork();
    try {
        work();
    } catch (...) {
        // The tick follows a failed work too, and the exception then goes on to the window.
        tick();
        throw;
    }
    tick();
}

void FakeView::Post(std::function<void()> task)
{
    const std::lock_guard<std::mutex> hold(postedLock_);
    posted_.push_back(std::move(task));
}

WindowFixture::WindowFixture()
    : previousFolder_(std::filesystem::current_path().string())
{
    std::filesystem::current_path(start_.Path());
}

WindowFixture::~WindowFixture()
{
    // The window goes first, while its folder is still the working folder. The folder is then left
    // before start_ is destroyed, and the error code keeps a failure from throwing out of the
    // destructor.
    window_.reset();
    std::error_code ignored;
    std::filesystem::current_path(previousFolder_, ignored);
}

MainWindow& WindowFixture::Start()
{
    window_ = std::make_unique<MainWindow>(view);
    window_->FormCreate();
    return *window_;
}

std::string WindowFixture::SettingsText() const
{
    const std::string path = start_.Path() + "orbanex.cfg";
    std::ifstream in(path, std::ios::binary);
    // A missing file gets a text of its own, so that it is not mistaken for an empty one.
    return in ? ReadWholeFile(path) : "(no settings file)";
}

bool WindowFixture::Select(const std::string& name)
{
    const auto at = std::find(view.names.begin(), view.names.end(), name);
    if (at == view.names.end())
        return false;
    // The list moves its highlight before it tells the window.
    view.chosenRow = static_cast<int>(at - view.names.begin());
    window_->FileListClick(view.chosenRow);
    return true;
}

void WindowFixture::MoveBar(MainView::Bar bar, std::int32_t position)
{
    // A scroll bar takes no position outside its range.
    const FakeView::BarShown& shown = view.bars[bar];
    const std::int32_t moved = std::clamp(position, shown.lowest, shown.highest);
    // Stored before the window is told, so that its correction, such as 4000 to 3601, is not
    // overwritten.
    view.bars[bar].position = moved;
    if (bar == MainView::Bar::Start)
        window_->ScrollBar1Change(moved);
    else
        window_->ScrollBar2Change(moved);
}

bool WindowFixture::RunPostedUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        view.RunPosted();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more, since the last tasks may have met the condition just as the time ran out.
    return done();
}

std::string StartWithPass(WindowFixture& fixture, std::int64_t records, const char* name)
{
    const std::string bytes = MakePassFile(15872, records);
    WriteWholeFile(fixture.StartFolder() + name, bytes);
    fixture.Start();
    if (!fixture.Select(name))
        throw std::runtime_error("not listed");
    return bytes;
}

} // namespace orbanex::test
