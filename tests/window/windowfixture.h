#pragma once

#include "scratchfolder.h"
#include "window/mainview.h"
#include "window/mainwindow.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace orbanex::test {

// A front end that remembers what the window library showed it, in place of widgets. Posted tasks
// wait until RunPosted(); work run in the background runs at once, after `duringWork`.
class FakeView : public MainView {
public:
    std::string caption;
    // The coasts over the quick look's picture, as last shown; unknown until told.
    std::optional<bool> coastlines;
    std::vector<std::string> filters;
    std::vector<std::string> volumes;
    int volume = -1;
    std::vector<FolderEntry> folders;
    int folder = -1;
    std::vector<std::string> names;
    int chosenRow = -1;
    struct BarShown {
        std::int32_t lowest = 10;
        std::int32_t highest = 100;
        std::int32_t position = 10;
    };
    std::map<Bar, BarShown> bars{{Bar::Start, {}}, {Bar::End, {}}};
    std::map<Field, std::string> fields;
    std::map<Field, std::string> hints;
    bool cropEnabled = false;
    int progress = 0;
    std::vector<int> progressShown;
    bool cropping = false;
    bool coloured = false;
    std::vector<std::string> errors;
    std::vector<std::string> notices;
    std::int32_t top = 150;
    std::int32_t left = 337;
    bool closed = false;
    int aboutShown = 0;
    std::string helpShown;
    std::vector<std::string> helpFolders;
    bool quickLookOpen = false;
    std::string quickLookPass;
    std::string quickLookFacts;
    std::pair<std::int32_t, std::int32_t> quickLookRange;
    // Runs while a crop is under way, as a user acting meanwhile would.
    std::function<void()> duringWork;
    // What the region dialog was shown with, and the user's answers to it in turn (nothing:
    // cancelled); the region the quick look was told to mark.
    std::vector<RegionTexts> regionsAsked;
    std::deque<std::optional<RegionTexts>> regionAnswers;
    std::optional<Region> quickLookRegion;
    std::optional<bool> quickLookCoastlines;
    // The pass as the quick look was last given its lines' facts.
    PassDescription quickLookFactsPass;
    // What the element sets' dialog was opened at, and the user's answers in turn (nothing:
    // cancelled).
    std::vector<std::string> elementSetsAsked;
    std::deque<std::optional<std::string>> elementSetsAnswers;

    // Runs what was posted, and what that posts in turn.
    void RunPosted();

    void SetCaption(const std::string& text) override { caption = text; }
    void ShowFilters(const std::vector<std::string>& descriptions) override;
    void ShowVolumes(const std::vector<std::string>& shown, int current) override;
    void ShowFolders(const std::vector<FolderEntry>& entries, int current) override;
    void ShowFileNames(const std::vector<std::string>& shown) override { names = shown; }
    void ShowChosenFile(int row) override { chosenRow = row; }
    void ShowBar(Bar bar, std::int32_t lowest, std::int32_t highest,
                 std::int32_t position) override;
    void ShowField(Field field, const std::string& text, const std::string& hint) override;
    void EnableCrop(bool enabled) override { cropEnabled = enabled; }
    void ShowProgress(int percent) override;
    void ShowCropping(bool on) override;
    void ColourLists() override { coloured = true; }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    void ShowNotice(const std::string& text) override { notices.push_back(text); }
    std::int32_t Top() const override { return top; }
    std::int32_t Left() const override { return left; }
    void SetTop(std::int32_t value) override { top = value; }
    void SetLeft(std::int32_t value) override { left = value; }
    void Close() override { closed = true; }
    void ShowAbout() override { ++aboutShown; }
    void ShowHelp(const std::string& path) override { helpShown = path; }
    std::vector<std::string> HelpFolders() const override { return helpFolders; }
    QuickLookLink& OpenQuickLook() override
    {
        quickLookOpen = true;
        return quickLook_;
    }
    void ShowCoastlines(bool shown) override { coastlines = shown; }
    std::optional<RegionTexts> AskForRegion(const RegionTexts& shown) override;
    std::optional<std::string> AskForElementSets(const std::string& shown) override;
    void RunInBackground(const std::function<void()>& work,
                         const std::function<void()>& tick) override;
    void Post(std::function<void()> task) override;

    // What the quick look was told, kept in the view's fields; and a mark dragged on it or its
    // Coasts box changed, as its user would.
    void DragInQuickLook(QuickLookMarks::Mark mark, std::int32_t line)
    {
        quickLook_.listener.markDragged(mark, line);
    }
    void ChooseCoastsInQuickLook(bool shown) { quickLook_.listener.coastlinesChosen(shown); }

private:
    struct QuickLook : QuickLookLink {
        explicit QuickLook(FakeView& view)
            : view(view)
        {
        }
        void Listen(Listener heard) override { listener = std::move(heard); }
        void ShowPass(const PassDescription& pass) override { view.quickLookPass = pass.name; }
        void TakeLineFacts(const PassDescription& pass) override
        {
            view.quickLookFacts = pass.name;
            view.quickLookFactsPass = pass;
        }
        void SetRange(std::int32_t start, std::int32_t end) override
        {
            view.quickLookRange = {start, end};
        }
        void SetRegion(const std::optional<Region>& region) override
        {
            view.quickLookRegion = region;
        }
        void SetCoastlines(bool shown) override { view.quickLookCoastlines = shown; }

        FakeView& view;
        Listener listener;
    };
    QuickLook quickLook_{*this};
    std::deque<std::function<void()>> posted_;
    std::mutex postedLock_;
};

// A main window's behaviour started in a fresh start folder, which is the working folder
// meanwhile, shown on a FakeView.
class WindowFixture {
public:
    WindowFixture();
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;
    ~WindowFixture();

    MainWindow& Start();
    MainWindow& Window() { return *window_; }

    // The start folder, ending with a separator.
    const std::string& StartFolder() const { return start_.Path(); }
    std::string SettingsText() const;
    // Chooses a listed name in FileList; false when it is not listed.
    bool Select(const std::string& name);
    // The bar as a user moves it.
    void MoveBar(MainView::Bar bar, std::int32_t position);
    // Runs posted tasks as they come until `done` holds; false when it did not within 20 s.
    bool RunPostedUntil(const std::function<bool()>& done);

    FakeView view;

private:
    ScratchFolder start_;
    std::string previousFolder_;
    std::unique_ptr<MainWindow> window_;
};

// Starts a window with a kind-1 pass file of `records` records of zeros selected, and gives its
// bytes.
std::string StartWithPass(WindowFixture& fixture, std::int64_t records,
                          const char* name = "noaa18.hrp");

} // namespace orbanex::test
