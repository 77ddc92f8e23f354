#pragma once

#include "window/mainview.h"
#include "window/mainwindow.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace orbanex::win32 {

class TProgDetails;
class TQuickLookForm;

// The main window on Win32 and the common controls: the file browser above, the trim range and
// the Crop command below. What it does is MainWindow's; this class makes the controls, shows
// what MainWindow tells it and hands MainWindow the user's events.
class TMainForm : private MainView {
public:
    static constexpr const wchar_t* kClassName = L"TMainForm";

    // Makes the window, hidden, and runs its start-up.
    TMainForm();
    ~TMainForm() override;
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    HWND Handle() const { return hwnd_; }
    void Show(int how);
    // Gives a message of the program's windows to their keyboard handling (Tab, Enter, Esc, the
    // arrows) and to Ctrl+L; true when that took it.
    bool PreTranslate(MSG& message);

private:
    // A close that waits until the handler now running has returned.
    static constexpr UINT kCloseNow = WM_APP + 2;

    template <typename Form> friend LRESULT CALLBACK FormProcedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateBrowser();
    void CreateTrimRange();
    void CreateMenuBar();
    void AddHint(HWND control, const std::string& text);
    HWND Control(int id) const;
    void KeepFocus(bool active);
    void GiveFocusBack();
    void OnCommand(int id, int code);
    void OnScroll(HWND bar, int code);
    void OnDrawItem(const DRAWITEMSTRUCT& item);
    void DrawSelectorItem(const DRAWITEMSTRUCT& item);
    LRESULT OnColour(HWND control, HDC dc, bool list);
    // A list's or selector's field, white until the lists are coloured.
    HBRUSH FieldOf(int id) const;

    // MainView: what MainWindow shows here.
    void SetCaption(const std::string& caption) override;
    void ShowFilters(const std::vector<std::string>& descriptions) override;
    void ShowVolumes(const std::vector<std::string>& volumes, int current) override;
    void ShowFolders(const std::vector<FolderEntry>& entries, int current) override;
    void ShowFileNames(const std::vector<std::string>& names) override;
    void ShowChosenFile(int row) override;
    void ShowBar(Bar bar, std::int32_t lowest, std::int32_t highest,
                 std::int32_t position) override;
    void ShowField(Field field, const std::string& text, const std::string& hint) override;
    void EnableCrop(bool enabled) override;
    void ShowProgress(int percent) override;
    void ShowCropping(bool cropping) override;
    void ColourLists() override;
    void ShowError(const std::string& text) override;
    void ShowNotice(const std::string& text) override;
    std::int32_t Top() const override;
    std::int32_t Left() const override;
    void SetTop(std::int32_t top) override;
    void SetLeft(std::int32_t left) override;
    void Close() override;
    void ShowAbout() override;
    void ShowHelp(const std::string& path) override;
    std::vector<std::string> HelpFolders() const override;
    QuickLookLink& OpenQuickLook() override;
    void ShowCoastlines(bool shown) override;
    std::optional<RegionTexts> AskForRegion(const RegionTexts& shown) override;
    std::optional<std::string> AskForElementSets(const std::string& shown) override;
    void RunInBackground(const std::function<void()>& work,
                         const std::function<void()>& tick) override;
    void Post(std::function<void()> task) override;

    HWND hwnd_ = nullptr;
    HWND hints_ = nullptr;
    HMENU menu_ = nullptr;
    HACCEL keys_ = nullptr;
    HFONT arial_ = nullptr;
    HFONT arialBold_ = nullptr;
    HBRUSH white_ = nullptr;
    // Each list's field once the lists are coloured, by control id.
    std::map<int, HBRUSH> colouredFields_;
    bool coloured_ = false;
    // Where the focus was when a crop began.
    HWND focusBeforeCrop_ = nullptr;
    // The control that had the focus when another window became active, given it back when this
    // one is active again, as a dialog box does.
    HWND focusWhileInactive_ = nullptr;
    std::vector<std::string> fileNames_;
    std::vector<FolderEntry> folders_;
    std::unique_ptr<MainWindow> window_;
    // Lives from start to end, hidden when not shown.
    std::unique_ptr<TProgDetails> ProgDetails;
    // Made when first asked for; follows the selection and the range from then on.
    std::unique_ptr<TQuickLookForm> QuickLookForm;
};

} // namespace orbanex::win32
