#include "mainwindow.h"

#include "aboutfacts.h"
#include "crop/cropplan.h"
#include "crop/cropwriter.h"
#include "errortext.h"
#include "fileio/fileerror.h"
#include "fileio/folders.h"
#include "fileio/paths.h"
#include "fileio/placechecker.h"
#include "fileio/volumes.h"
#include "helpfile.h"
#include "passfile/cleanpart.h"
#include "passfile/passtimes.h"
#include "passfile/utctime.h"
#include "trimrules.h"
#include "window/folderlisting.h"

#include <algorithm>
#include <stdexcept>

namespace orbanex {

namespace {

// The file list's masks until start-up gives it the first filter's.
const std::vector<std::string> kFirstMasks{"*.hrp", "*.sv"};

int IndexOf(const std::vector<std::string>& items, const std::string& item)
{
    const auto at = std::find(items.begin(), items.end(), item);
    return at == items.end() ? -1 : static_cast<int>(at - items.begin());
}

// Runs `undo` when it goes out of scope, however the scope is left.
template <typename Undo> class ScopeExit {
public:
    explicit ScopeExit(Undo undo)
        : undo_(std::move(undo))
    {
    }
    ~ScopeExit() { undo_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Undo undo_;
};

// Whether a file could be made at `path`: its folder exists and may be written.
bool CanBeWritten(const std::string& path)
{
    try {
        PlaceChecker().Check(path);
        return true;
    } catch (const FileError&) {
        return false;
    }
}

} // namespace

MainWindow::MainWindow(MainView& view)
    : view_(view)
    , lineFacts_([&view](std::function<void()> task) { view.Post(std::move(task)); },
                 [this](const PassDescription& pass) { LineFactsRead(pass); })
    , masks_(kFirstMasks)
    , volumes_(ListVolumes())
{
}

MainWindow::~MainWindow() = default;

// An error ends the handler there and is shown in the error box; a cancelled crop is no error.
void MainWindow::Handle(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const CropCancelled&) {
    } catch (const Notice& notice) {
        view_.ShowNotice(ErrorBoxText(notice.what()));
    } catch (const std::exception& error) {
        view_.ShowError(ErrorBoxText(error.what()));
    }
}

void MainWindow::FormCreate()
{
    Handle([this] {
        view_.SetCaption(kProgramName);
        state_.StartFolder = CurrentFolder();
        state_.DataFolder = state_.StartFolder;

        // The first entry is chosen as the list is given, which sets the file list's masks.
        filters_ = ParseFilter(kPassFileFilter);
        std::vector<std::string> descriptions;
        for (const FilterEntry& entry : filters_)
            descriptions.push_back(entry.description);
        view_.ShowFilters(descriptions);
        masks_ = filters_.front().masks;
        // The browser opens in the working folder, read once with the masks just set.
        BrowseAtStartUp(state_.StartFolder);

        // Where an earlier run could not write the start folder, its settings are in the user's
        // folder. They are for start folders that cannot be written: any other start without a
        // settings file opens in the folder it started in.
        settingsFolder_ = state_.StartFolder;
        const std::string own = UserSettingsFolder();
        if (!PathExists(SettingsPath()) && !own.empty() && PathExists(own + kSettingsFileName) &&
            !CanBeWritten(SettingsPath()))
            settingsFolder_ = own;
        LoadSettings(SettingsPath(), *this);
        LoadRegionChoice();
        elementSets_.Load(settingsFolder_);
        view_.ColourLists();
    });
    if (!startUpError_.empty())
        view_.Post(
            [this, message = std::move(startUpError_)] { view_.ShowError(ErrorBoxText(message)); });
    startUpError_.clear();
}

void MainWindow::Drive001Change(int index)
{
    Handle([&] { BrowseTo(volumes_.at(static_cast<std::size_t>(index))); });
}

void MainWindow::Dir001Change(const std::string& folder)
{
    Handle([&] { BrowseTo(folder); });
}

void MainWindow::FtypeChange(int index)
{
    Handle([&] {
        if (index < 0)
            return;
        masks_ = filters_.at(static_cast<std::size_t>(index)).masks;
        ListFiles();
    });
}

void MainWindow::BrowseTo(const std::string& folder)
{
    folder_ = WithoutSeparator(folder);
    const std::vector<FolderEntry> entries = FolderEntries(folder_);
    int current = 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].open)
            current = static_cast<int>(i);
    view_.ShowFolders(entries, current);
    view_.ShowVolumes(volumes_, IndexOf(volumes_, VolumeOf(folder_, volumes_)));
    ListFiles();
}

// A folder that cannot be listed must not cut start-up short: the settings, the position and the
// colours still apply.
void MainWindow::BrowseAtStartUp(const std::string& folder)
{
    try {
        BrowseTo(folder);
    } catch (const std::exception& error) {
        startUpError_ = error.what();
    }
}

// File001 reads its folder again; its change event fills FileList. A folder that cannot be read
// leaves the list empty.
void MainWindow::ListFiles()
{
    if (folder_.empty())
        return;
    names_.clear();
    try {
        names_ = ListPassFiles(folder_, masks_);
    } catch (...) {
        view_.ShowFileNames(names_);
        throw;
    }
    view_.ShowFileNames(names_);
}

void MainWindow::FileListClick(int row)
{
    Handle([&] {
        if (row < 0 || row >= static_cast<int>(names_.size()))
            return ShowSelectionInList();
        // All or nothing: a file that cannot be selected leaves the earlier selection whole. The
        // highlight stays where the user put it, so that the next key moves on from there; as it
        // is not the file the bars hold, Crop waits for one that can be selected.
        try {
            Select(names_[static_cast<std::size_t>(row)]);
        } catch (...) {
            EnableCrop(false);
            throw;
        }
    });
}

void MainWindow::Select(const std::string& name)
{
    // The layout alone: the lines' times follow from a thread of their own.
    PassDescription next = DescribePass(WithSeparator(folder_), name, Depth::Layout);
    // A bar's highest value may not be below its lowest, 1.
    if (next.layout.lineCount < 1)
        throw std::runtime_error("Scrollbar property out of range");
    pass_ = std::move(next);
    state_.DataFolder = pass_.folder;
    state_.SelectedName = pass_.name;
    state_.SelectedExt = pass_.ext;
    state_.FileKind = pass_.kind;
    state_.LineCount = pass_.layout.lineCount;

    MoveBar(MainView::Bar::Start, startBar_.SetLowest(1));
    MoveBar(MainView::Bar::Start, startBar_.SetPosition(1));
    MoveBar(MainView::Bar::Start, startBar_.SetHighest(state_.LineCount));
    view_.ShowField(MainView::Field::StartLine, "1", "");

    // The end rule runs even when the bar already stands at the last line, so that the end
    // always follows the new file.
    MoveBar(MainView::Bar::End, endBar_.SetRange(1, state_.LineCount));
    if (endBar_.Position() != state_.LineCount)
        MoveBar(MainView::Bar::End, endBar_.SetPosition(state_.LineCount));
    else
        ScrollBar2Changed();
    view_.ShowField(MainView::Field::EndLine, std::to_string(state_.LineCount), "");

    EnableCrop(true);
    lineFacts_.Start(pass_, elementSets_);
    factsPending_ = true;
    cleanPartAsked_ = false;
    if (quickLook_)
        quickLook_->ShowPass(pass_);
    ShowRangeInQuickLook();
    SaveSettings();
}

void MainWindow::ShowSelectionInList()
{
    const bool listedHere = state_.DataFolder == WithSeparator(folder_);
    view_.ShowChosenFile(listedHere ? IndexOf(names_, state_.SelectedName) : -1);
}

// While a crop runs the bars take no input, not even from the quick look's marks.
void MainWindow::ScrollBar1Change(std::int32_t position)
{
    Handle([&] {
        if (cropping_)
            return;
        const bool moved = startBar_.SetPosition(position);
        MoveBar(MainView::Bar::Start, moved);
        // A mark dragged against the bar's rules learns where it stays.
        if (!moved)
            ShowRangeInQuickLook();
    });
}

void MainWindow::ScrollBar2Change(std::int32_t position)
{
    Handle([&] {
        if (cropping_)
            return;
        const bool moved = endBar_.SetPosition(position);
        MoveBar(MainView::Bar::End, moved);
        // A mark dragged against the bar's rules learns where it stays.
        if (!moved)
            ShowRangeInQuickLook();
    });
}

// The bar is shown where it now stands; its change rule runs when it moved.
void MainWindow::MoveBar(MainView::Bar bar, bool moved)
{
    const RangeBar& shown = bar == MainView::Bar::Start ? startBar_ : endBar_;
    view_.ShowBar(bar, shown.Lowest(), shown.Highest(), shown.Position());
    if (!moved)
        return;
    if (bar == MainView::Bar::Start)
        ScrollBar1Changed();
    else
        ScrollBar2Changed();
}

void MainWindow::ScrollBar1Changed()
{
    const std::int32_t start = StartWithGap(startBar_.Position(), endBar_.Position());
    MoveBar(MainView::Bar::Start, startBar_.SetPosition(start)); // runs this rule again
    state_.StartLine = start;
    state_.StartSeconds = start / kLinesPerSecond;
    view_.ShowField(MainView::Field::StartLine, std::to_string(start), "");
    view_.ShowField(MainView::Field::StartTime, SecondsToMinSec(state_.StartSeconds),
                    UtcHint(start));
    ShowRangeInQuickLook();
}

void MainWindow::ScrollBar2Changed()
{
    const std::int32_t end = EndWithGap(startBar_.Position(), endBar_.Position(), state_.LineCount);
    MoveBar(MainView::Bar::End, endBar_.SetPosition(end)); // runs this rule again
    state_.EndLine = end;
    state_.EndSeconds = end / kLinesPerSecond;
    view_.ShowField(MainView::Field::EndLine, std::to_string(end), "");
    view_.ShowField(MainView::Field::EndTime, SecondsToMinSec(state_.EndSeconds), UtcHint(end));
    ShowRangeInQuickLook();
}

std::string MainWindow::UtcHint(std::int32_t line) const
{
    const std::int64_t time = pass_.times.Of(line);
    return time == kNoTime ? std::string() : IsoUtc(time);
}

void MainWindow::CropClick()
{
    Handle([this] {
        if (cropping_ || !cropEnabled_)
            return;
        // The copy works on its own copy of the selection, on a thread of its own. While it runs
        // the window repaints, but nothing may start a second copy or change the selection under
        // it; Esc or closing the window cancels it.
        const CropRequest request = PlanCrop(pass_, state_.StartLine, state_.EndLine);
        // A pass replaced since it was selected (a station writing the next one under the same
        // name) is not cropped with the layout read then.
        try {
            view_.ShowCropping(true);
            cropping_ = true;
            cancelRequested_ = false;
            // Reading the lines' times would only slow the copy down; it starts again afterwards.
            if (factsPending_)
                lineFacts_.Stop();
            const ScopeExit restore([this] {
                cropping_ = false;
                // A crop that failed shows how far it came; one cancelled, nothing.
                if (cancelRequested_)
                    view_.ShowProgress(0);
                if (factsPending_)
                    lineFacts_.Start(pass_, elementSets_);
                view_.ShowCropping(false);
                if (closeRequested_)
                    view_.Close();
            });
            std::atomic<int> percent{-1};
            int shown = -1;
            const CropHooks hooks{[&percent](int value) { percent = value; },
                                  [this] { return !cancelRequested_; }};
            view_.RunInBackground([&] { CropFile(request, hooks); },
                                  [&] {
                                      if (percent >= 0 && percent != shown)
                                          view_.ShowProgress(shown = percent);
                                  });
        } catch (const SourceChanged&) {
            EnableCrop(false);
            throw std::runtime_error(ChangedSinceSelectedText(state_.SelectedName));
        }
        EnableCrop(false);
        view_.ShowProgress(0);
    });
}

void MainWindow::EnableCrop(bool enabled)
{
    cropEnabled_ = enabled;
    view_.EnableCrop(enabled);
}

void MainWindow::CancelCrop()
{
    cancelRequested_ = cropping_;
}

bool MainWindow::CloseQuery()
{
    if (!cropping_)
        return true;
    cancelRequested_ = true;
    closeRequested_ = true;
    return false;
}

void MainWindow::Exit1Click()
{
    Handle([this] {
        if (cropping_)
            return;
        SaveSettings();
        view_.Close();
    });
}

void MainWindow::AboutClick()
{
    Handle([this] { view_.ShowAbout(); });
}

void MainWindow::ProgramHelpClick()
{
    Handle([this] {
        std::vector<std::string> folders{state_.StartFolder};
        for (const std::string& folder : view_.HelpFolders())
            folders.push_back(folder);
        view_.ShowHelp(FindHelpFile(folders));
    });
}

void MainWindow::QuickLookClick()
{
    Handle([this] {
        QuickLookLink& opened = view_.OpenQuickLook();
        if (!quickLook_) {
            quickLook_ = &opened;
            // A mark dragged on the picture moves its bar, through the bar's own rules.
            quickLook_->Listen({[this](QuickLookMarks::Mark mark, std::int32_t line) {
                                    if (mark == QuickLookMarks::Mark::Start)
                                        ScrollBar1Change(line);
                                    else
                                        ScrollBar2Change(line);
                                },
                                [this](bool shown) { CoastlinesChosen(shown); }});
            view_.ShowCoastlines(coastlines_);
            quickLook_->SetCoastlines(coastlines_);
            if (region_)
                quickLook_->SetRegion(
                    Region::Box(region_->south, region_->west, region_->north, region_->east));
            quickLook_->ShowPass(pass_);
            if (!factsPending_)
                quickLook_->TakeLineFacts(pass_);
            ShowRangeInQuickLook();
        }
    });
}

void MainWindow::SelectCleanPartClick()
{
    Handle([this] {
        if (cropping_)
            return;
        if (state_.SelectedName.empty())
            throw Notice("No clean part: no pass file is selected.");
        if (factsPending_)
            cleanPartAsked_ = true;
        else
            SelectCleanPart();
    });
}

// The end bar goes to its end first, so that the start can take its place, and the end then
// takes its own; the bars' rules hold throughout.
void MainWindow::SelectCleanPart()
{
    if (!pass_.judged)
        throw Notice("No clean part: Orbanex cannot judge the lines of this kind of file.");
    const auto part = CleanPartOf(1, state_.LineCount, pass_.badLines, pass_.times);
    if (!part)
        throw Notice(WhyNoCleanPart(1, state_.LineCount, pass_.badLines) ==
                             NoCleanPart::EveryLineBad
                         ? "No clean part: every line of this pass is bad."
                         : "No clean part: less than a minute of this pass is clear of noise.");
    MoveBar(MainView::Bar::End, endBar_.SetPosition(endBar_.Highest()));
    MoveBar(MainView::Bar::Start, startBar_.SetPosition(part->start));
    MoveBar(MainView::Bar::End, endBar_.SetPosition(std::min(part->end, endBar_.Highest())));
}

void MainWindow::LineFactsRead(const PassDescription& pass)
{
    if (pass.Path() != pass_.Path())
        return;
    factsPending_ = false;
    CopyLineFacts(pass, pass_);
    if (quickLook_)
        quickLook_->TakeLineFacts(pass_);
    if (cleanPartAsked_) {
        cleanPartAsked_ = false;
        Handle([this] { SelectCleanPart(); });
    }
    view_.ShowField(MainView::Field::StartTime, SecondsToMinSec(state_.StartSeconds),
                    UtcHint(state_.StartLine));
    view_.ShowField(MainView::Field::EndTime, SecondsToMinSec(state_.EndSeconds),
                    UtcHint(state_.EndLine));
}

void MainWindow::CoastlinesChosen(bool shown)
{
    Handle([this, shown] {
        coastlines_ = shown;
        view_.ShowCoastlines(shown);
        if (quickLook_)
            quickLook_->SetCoastlines(shown);
    });
}

void MainWindow::ShowRangeInQuickLook()
{
    if (quickLook_ && !state_.SelectedName.empty())
        quickLook_->SetRange(state_.StartLine, state_.EndLine);
}

void MainWindow::SaveSettings()
{
    try {
        orbanex::SaveSettings(SettingsPath(), state_.DataFolder, view_.Top(), view_.Left());
    } catch (const FileError& error) {
        const std::string own = UserSettingsFolder();
        if (std::string(error.what()) != "File access denied" || own.empty() ||
            settingsFolder_ == own)
            throw;
        KeepSettingsInUserFolder();
        orbanex::SaveSettings(SettingsPath(), state_.DataFolder, view_.Top(), view_.Left());
        view_.ShowNotice("Orbanex cannot write its settings in " + state_.StartFolder +
                         ", so it keeps them in " + settingsFolder_ + " from now on.");
    }
}

// Started where it cannot write (its install folder), the program keeps working from the user's
// own folder.
void MainWindow::KeepSettingsInUserFolder()
{
    settingsFolder_ = UserSettingsFolder();
    MakeFolders(settingsFolder_);
}

std::string MainWindow::SettingsPath() const
{
    return settingsFolder_ + kSettingsFileName;
}

std::string MainWindow::FromStartFolder(const std::string& folder) const
{
    return folder.empty() || RootLength(folder) > 0 ? folder : state_.StartFolder + folder;
}

// A relative folder in the settings file is taken from the start folder, where the file lies.
void MainWindow::SetDataFolder(const std::string& folder)
{
    state_.DataFolder = FromStartFolder(folder);
}

void MainWindow::ShowFolder(const std::string& folder)
{
    BrowseAtStartUp(FromStartFolder(folder));
}

void MainWindow::SetTop(std::int32_t top)
{
    view_.SetTop(top);
}

void MainWindow::SetLeft(std::int32_t left)
{
    view_.SetLeft(left);
}

} // namespace orbanex
