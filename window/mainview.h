#pragma once

#include "folderentries.h"
#include "passfile/passdescription.h"
#include "places/region.h"
#include "quicklooklink.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orbanex {

// What the main window's behaviour (MainWindow) asks of a front end: to show things in its
// controls, and the few services of its toolkit. Every call comes on the window's thread. A front
// end shows what it is told and hands each user event to MainWindow; it decides nothing itself.
class MainView {
public:
    enum class Bar { Start, End }; // ScrollBar1, ScrollBar2
    enum class Field {
        StartLine,
        StartTime,
        EndLine,
        EndTime
    }; // start001, start002, end001, end002

    virtual ~MainView() = default;

    virtual void SetCaption(const std::string& caption) = 0;
    // Ftype's entries, the first of them chosen.
    virtual void ShowFilters(const std::vector<std::string>& descriptions) = 0;
    // Drive001's volumes and the one standing for the browser's folder (-1: none).
    virtual void ShowVolumes(const std::vector<std::string>& volumes, int current) = 0;
    // Dir001's entries; `current` is the browser's folder among them.
    virtual void ShowFolders(const std::vector<FolderEntry>& entries, int current) = 0;
    // FileList's names, which File001 found in its folder.
    virtual void ShowFileNames(const std::vector<std::string>& names) = 0;
    // The highlighted row of FileList: the selected file's, or -1 for none.
    virtual void ShowChosenFile(int row) = 0;
    virtual void ShowBar(Bar bar, std::int32_t lowest, std::int32_t highest,
                         std::int32_t position) = 0;
    // A number field's text, and the hint shown when the pointer rests on it.
    virtual void ShowField(Field field, const std::string& text, const std::string& hint) = 0;
    virtual void EnableCrop(bool enabled) = 0;
    virtual void ShowProgress(int percent) = 0;
    // While a crop runs, the browser, the bars, Crop and Exit take no input.
    virtual void ShowCropping(bool cropping) = 0;
    // FileList light yellow, Dir001 and Drive001 light green, Ftype light blue.
    virtual void ColourLists() = 0;
    // The error box, with the text as it is to be shown.
    virtual void ShowError(const std::string& text) = 0;
    // The same box with the information icon, for a command that has nothing to do.
    virtual void ShowNotice(const std::string& text) = 0;

    // The main window's edges on the screen.
    virtual std::int32_t Top() const = 0;
    virtual std::int32_t Left() const = 0;
    virtual void SetTop(std::int32_t top) = 0;
    virtual void SetLeft(std::int32_t left) = 0;
    // Closes the main window, which ends the program.
    virtual void Close() = 0;

    virtual void ShowAbout() = 0;
    // Opens the help file (which may be missing: the viewer then says so).
    virtual void ShowHelp(const std::string& path) = 0;
    // Where the help file may lie besides the start folder: beside the program, then in its
    // installed data folder.
    virtual std::vector<std::string> HelpFolders() const = 0;

    // The quick look, opened (made the first time) and brought to the front: MainWindow then tells
    // it the pass, the range and the lines' facts, and hears of its marks and its Coasts box.
    virtual QuickLookLink& OpenQuickLook() = 0;
    // The region dialog, shown with `shown` in its fields: what the user left in them when they
    // pressed OK, or nothing when they cancelled.
    struct RegionTexts {
        std::string south;
        std::string west;
        std::string north;
        std::string east;
    };
    virtual std::optional<RegionTexts> AskForRegion(const RegionTexts& shown) = 0;
    // The system's dialog for opening a file, asking for a file of two-line element sets and
    // opened at `shown` (a file, or a folder ending in its separator): the path chosen, or nothing
    // when the user cancelled.
    virtual std::optional<std::string> AskForElementSets(const std::string& shown) = 0;
    // Whether the coasts and the grid are drawn over the quick look's picture, as View's choice
    // shows it, checked or not.
    virtual void ShowCoastlines(bool shown) = 0;

    // Runs `work` on a thread of its own while the window goes on handling its events, and
    // returns once it has ended, throwing what it threw. Meanwhile `tick` is called on the
    // window's thread every few dozen milliseconds, and once more at the end.
    virtual void RunInBackground(const std::function<void()>& work,
                                 const std::function<void()>& tick) = 0;
    // Has `task` run on the window's thread soon; may be called from any thread.
    virtual void Post(std::function<void()> task) = 0;
};

} // namespace orbanex
