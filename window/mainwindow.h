#pragma once

#include "elementsets.h"
#include "filterlist.h"
#include "linefactsreader.h"
#include "mainview.h"
#include "passfile/passdescription.h"
#include "rangebar.h"
#include "settings/regionfile.h"
#include "settings/settingsfile.h"
#include "trimstate.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orbanex {

// What the main window does, whatever toolkit draws it: start-up, browsing and the filters, the
// all-or-nothing selection, the range bars and their rules, the Crop command with its progress and
// cancel, Exit and the settings, help, About and the quick look's range. Each public member is an
// event handler of the window: the front end calls it when the user acts, and it tells the
// front end through MainView what to show. A handler that fails shows its error in the error box
// and ends there; the program carries on.
class MainWindow : private SettingsTarget {
public:
    explicit MainWindow(MainView& view);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Start-up: the caption, the start folder, the filters, the settings, the lists' colours.
    void FormCreate();

    // Browsing: a volume chosen in Drive001, a folder chosen in Dir001, a filter in Ftype.
    void Drive001Change(int index);
    void Dir001Change(const std::string& folder);
    void FtypeChange(int index);
    // Selecting the name in row `row` of FileList (-1 when no row is chosen).
    void FileListClick(int row);

    // A bar moved by the user (or dragged on the quick look) to `position`.
    void ScrollBar1Change(std::int32_t position);
    void ScrollBar2Change(std::int32_t position);

    // Crops the range; returns when the crop has ended, the window handling its events meanwhile.
    void CropClick();
    // Esc: cancels a crop under way.
    void CancelCrop();
    // The window is asked to close (its close box, Alt+F4): true when it may close now. During a
    // crop the crop is cancelled and the window closes once it has stopped.
    bool CloseQuery();
    void Exit1Click();

    void AboutClick();
    void ProgramHelpClick();
    void QuickLookClick();
    // View > Select Region: asks for a region and puts both bars on the lines whose scans cross
    // it, under the bars' rules; the region is kept for the next run and marked on the quick
    // look. A pass the region misses says so and keeps its bars.
    void SelectRegionClick();
    // View > Element Sets...: asks for a file of two-line element sets, which from now on places
    // the passes whose records carry no places (HRPT frames) from their spacecraft's orbit; the
    // choice is kept for the next run, and the selected pass is placed again by it.
    void ElementSetsClick();
    // View > Coastlines and Grid, or the quick look's Coasts, checked or not.
    void CoastlinesChosen(bool shown);
    // View > Select Clean Part: both bars on the pass's clean part, under the bars' rules; asked
    // before the lines are read, once they are.
    void SelectCleanPartClick();

    const TrimState& State() const { return state_; }
    const PassDescription& Pass() const { return pass_; }
    // The browser's folder (the one File001 lists), without a final separator.
    const std::string& BrowsedFolder() const { return folder_; }
    const ElementSetsChoice& ElementSets() const { return elementSets_; }
    const std::vector<std::string>& Volumes() const { return volumes_; }
    bool Cropping() const { return cropping_; }

private:
    void Handle(const std::function<void()>& handler);

    void BrowseTo(const std::string& folder);
    void BrowseAtStartUp(const std::string& folder);
    void ListFiles();
    void Select(const std::string& name);
    void ShowSelectionInList();
    void ScrollBar1Changed();
    void ScrollBar2Changed();
    void MoveBar(MainView::Bar bar, bool moved);
    void EnableCrop(bool enabled);
    std::string UtcHint(std::int32_t line) const;
    void SelectCleanPart();
    void LineFactsRead(const PassDescription& pass);
    void ShowRangeInQuickLook();
    void SaveSettings();
    std::string SettingsPath() const;
    void LoadRegionChoice();
    void SelectRegion(const Region& region);
    void KeepSettingsInUserFolder();
    std::string FromStartFolder(const std::string& folder) const;

    // Loading the settings file applies its lines here.
    void SetDataFolder(const std::string& folder) override;
    void ShowFolder(const std::string& folder) override;
    void SetTop(std::int32_t top) override;
    void SetLeft(std::int32_t left) override;

    MainView& view_;
    TrimState state_;
    // Where the settings file is kept: the start folder, or the user's own folder for the program
    // where the start folder cannot be written.
    std::string settingsFolder_;
    // What the selected file's content says: its layout at once, its lines' times once read.
    PassDescription pass_;
    LineFactsReader lineFacts_;
    bool factsPending_ = false;
    bool cleanPartAsked_ = false;
    std::vector<FilterEntry> filters_;
    std::vector<std::string> masks_;
    std::vector<std::string> volumes_;
    std::string folder_;
    std::vector<std::string> names_;
    RangeBar startBar_;
    RangeBar endBar_;
    bool cropping_ = false;
    // Whether Crop (and Enter) may crop: not before a selection, after a crop, nor while the
    // highlighted name is a file that was refused and the bars hold an earlier one.
    bool cropEnabled_ = false;
    std::atomic<bool> cancelRequested_ = false;
    bool closeRequested_ = false;
    // The quick look once opened: it lives as long as the main window.
    QuickLookLink* quickLook_ = nullptr;
    bool coastlines_ = true;
    // The region last chosen, kept beside the settings.
    std::optional<RegionBox> region_;
    // The element sets chosen, kept beside the settings, or those to look for beside each pass.
    ElementSetsChoice elementSets_;
    // A folder that could not be listed at start-up, shown once the window is up.
    std::string startUpError_;
};

} // namespace orbanex
