// What MainWindow shows through the main window's Win32 controls.
#include "backgroundrun.h"
#include "controlids.h"
#include "controls.h"
#include "fileio/paths.h"
#include "fileio/widepath_windows.h"
#include "formwindow.h"
#include "htmlhelp.h"
#include "mainform.h"
#include "progdetails.h"
#include "quicklookform.h"
#include "regiondialog.h"
#include "window/aboutfacts.h"

#include <commctrl.h>
#include <commdlg.h>

namespace orbanex::win32 {

namespace {

// Any field other than the three named falls to end002, so a field added to the enum would write
// its text there until it has a case of its own.
int FieldId(MainView::Field field)
{
    switch (field) {
    case MainView::Field::StartLine:
        return start001;
    case MainView::Field::StartTime:
        return start002;
    case MainView::Field::EndLine:
        return end001;
    default:
        return end002;
    }
}

// The caller passes the reset and add messages, as list boxes and combo boxes number theirs
// differently. Redrawing is off while the items go in, so a long list does not repaint for each
// one. The reset drops the selection too, so callers select a row afterwards.
void FillList(HWND list, UINT reset, UINT add, const std::vector<std::string>& items)
{
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list, reset, 0, 0);
    for (const std::string& item : items)
        ::SendMessageW(list, add, 0, reinterpret_cast<LPARAM>(WideText(item).c_str()));
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

RECT WindowRect(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

} // namespace

void TMainForm::SetCaption(const std::string& caption)
{
    ::SetWindowTextW(hwnd_, WideText(caption).c_str());
}

void TMainForm::ShowFilters(const std::vector<std::string>& descriptions)
{
    // Selecting by message sends no CBN_SELCHANGE, so this does not come back as a choice of the
    // user's.
    FillList(Control(Ftype), CB_RESETCONTENT, CB_ADDSTRING, descriptions);
    ::SendMessageW(Control(Ftype), CB_SETCURSEL, 0, 0);
}

void TMainForm::ShowVolumes(const std::vector<std::string>& volumes, int current)
{
    if (::SendMessageW(Control(Drive001), CB_GETCOUNT, 0, 0) !=
        static_cast<LRESULT>(volumes.size()))
        FillList(Control(Drive001), CB_RESETCONTENT, CB_ADDSTRING, volumes);
    ::SendMessageW(Control(Drive001), CB_SETCURSEL, static_cast<WPARAM>(current), 0);
}

void TMainForm::ShowFolders(const std::vector<FolderEntry>& entries, int current)
{
    // Kept in the order in which the names are added, so a row of the list is an index here as
    // long as the list itself does not sort.
    folders_ = entries;
    std::vector<std::string> names;
    for (const FolderEntry& entry : entries)
        names.push_back(entry.name);
    FillList(Control(Dir001), LB_RESETCONTENT, LB_ADDSTRING, names);
    ::SendMessageW(Control(Dir001), LB_SETCURSEL, static_cast<WPARAM>(current), 0);
}

void TMainForm::ShowFileNames(const std::vector<std::string>& names)
{
    fileNames_ = names;
    FillList(Control(FileList), LB_RESETCONTENT, LB_ADDSTRING, names);
}

// A row of -1 clears the selection in a single-selection list. Setting it by message sends no
// LBN_SELCHANGE.
void TMainForm::ShowChosenFile(int row)
{
    ::SendMessageW(Control(FileList), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

// No thumb size: page 0.
void TMainForm::ShowBar(Bar bar, std::int32_t lowest, std::int32_t highest, std::int32_t position)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // Range, page and position go in one call, so the position is never checked against an old
    // range. With page 0 the bar can reach nMax itself; a page of 10 on a range of 1 to 100 would
    // stop it at 91.
    info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
    info.nMin = lowest;
    info.nMax = highest;
    info.nPage = 0;
    info.nPos = position;
    ::SetScrollInfo(Control(bar == Bar::Start ? ScrollBar1 : ScrollBar2), SB_CTL, &info, TRUE);
}

void TMainForm::ShowField(Field field, const std::string& text, const std::string& hint)
{
    const HWND control = Control(FieldId(field));
    ::SetWindowTextW(control, WideText(text).c_str());
    // The tooltip structure takes a pointer to writable text, so the string is a named one that
    // outlives the call.
    std::wstring wide = WideText(hint);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The tooltip control finds the tool by this window and the id together. Both have to match
    // the values it was added with, or the new text goes nowhere.
    tool.hwnd = hwnd_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = wide.data();
    ::SendMessageW(hints_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TMainForm::EnableCrop(bool enabled)
{
    // Crop, done, hands the focus to the file list, where the next pass is chosen.
    if (!enabled && ::GetFocus() == Control(Crop))
        ::SetFocus(Control(FileList));
    ::EnableWindow(Control(Crop), enabled);
}

void TMainForm::ShowProgress(int percent)
{
    ::SendMessageW(Control(Progress), PBM_SETPOS, static_cast<WPARAM>(percent), 0);
}

// A disabled control loses the focus, which would leave the keys nowhere: the window takes it
// while the crop runs, and the control the user left it on has it back afterwards.
void TMainForm::ShowCropping(bool cropping)
{
    if (cropping) {
        // Noted before SetFocus moves it. It is null when no window of this thread has the focus,
        // and then nothing is given back at the end.
        focusBeforeCrop_ = ::GetFocus();
        ::SetFocus(hwnd_);
    }
    for (const int id : {Dir001, Drive001, Ftype, FileList, ScrollBar1, ScrollBar2, Crop})
        ::EnableWindow(Control(id), !cropping);
    // This comes after the loop, as the control can take the focus only once it is enabled again.
    // The parent test lets through only direct children of this window, so focus noted in another
    // window is not pulled back here.
    if (!cropping && focusBeforeCrop_ && ::IsWindowEnabled(focusBeforeCrop_) &&
        ::GetParent(focusBeforeCrop_) == hwnd_)
        ::SetFocus(focusBeforeCrop_);
    ::EnableMenuItem(menu_, Exit1, MF_BYCOMMAND | (cropping ? MF_GRAYED : MF_ENABLED));
}

void TMainForm::ColourLists()
{
    // Set before the four controls are marked for repainting, so that the painting that follows
    // finds it set.
    coloured_ = true;
    for (const int id : {Dir001, Drive001, Ftype, FileList})
        ::InvalidateRect(Control(id), nullptr, TRUE);
}

void TMainForm::ShowError(const std::string& text)
{
    ::MessageBoxW(hwnd_, WideText(text).c_str(), WideText(kProgramName).c_str(),
                  MB_OK | MB_ICONERROR);
}

void TMainForm::ShowNotice(const std::string& text)
{
    ::MessageBoxW(hwnd_, WideText(text).c_str(), WideText(kProgramName).c_str(),
                  MB_OK | MB_ICONINFORMATION);
}

std::int32_t TMainForm::Top() const
{
    return WindowRect(hwnd_).top;
}

std::int32_t TMainForm::Left() const
{
    return WindowRect(hwnd_).left;
}

// Only one coordinate changes: the other is read back from the window and passed in again. The
// zero size and the null window are ignored because of SWP_NOSIZE and SWP_NOZORDER.
void TMainForm::SetTop(std::int32_t top)
{
    ::SetWindowPos(hwnd_, nullptr, Left(), top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TMainForm::SetLeft(std::int32_t left)
{
    ::SetWindowPos(hwnd_, nullptr, left, Top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TMainForm::Close()
{
    ::PostMessageW(hwnd_, kCloseNow, 0, 0);
}

void TMainForm::ShowAbout()
{
    ProgDetails->Show();
}

void TMainForm::ShowHelp(const std::string& path)
{
    HtmlHelp(hwnd_, path);
}

// The help file is installed beside the program.
std::vector<std::string> TMainForm::HelpFolders() const
{
    std::wstring program(MAX_PATH, L'\0');
    DWORD length = 0;
    // GetModuleFileNameW returns the buffer's whole size when the path was cut short, so the
    // buffer doubles, 260 to 520 and so on, until the result is smaller. A failure returns 0,
    // which ends the loop as well and leaves an empty path.
    while ((length = ::GetModuleFileNameW(nullptr, program.data(),
                                          static_cast<DWORD>(program.size()))) == program.size())
        program.resize(program.size() * 2);
    program.resize(length);
    return {FolderOf(Utf8Of(program))};
}

QuickLookLink& TMainForm::OpenQuickLook()
{
    // The form is placed beside this window only when it is made; later calls show it where the
    // user has left it.
    if (!QuickLookForm) {
        QuickLookForm = std::make_unique<TQuickLookForm>();
        QuickLookForm->MoveBeside(hwnd_);
    }
    QuickLookForm->Show();
    return QuickLookForm->Link();
}

// Modal over every window of the program, as the quick look's marks move the bars too.
std::optional<MainView::RegionTexts> TMainForm::AskForRegion(const RegionTexts& shown)
{
    // The quick look is a top-level window without an owner, so disabling the main window does not
    // reach it and it is disabled here by hand. It is null until the quick look has first been
    // opened.
    const HWND quickLook = QuickLookForm ? QuickLookForm->Handle() : nullptr;
    if (quickLook)
        ::EnableWindow(quickLook, FALSE);
    const auto texts = TRegionDialog::Ask(shown, hwnd_);
    if (quickLook)
        ::EnableWindow(quickLook, TRUE);
    return texts;
}

// The common Open dialog, modal over every window of the program as the region dialog is. It
// leaves the working folder as it was: the settings are kept there.
std::optional<std::string> TMainForm::AskForElementSets(const std::string& shown)
{
    namespace form = design::mainform;
    std::wstring file(32768, L'\0');
    std::wstring folder;
    // Text ending in a slash is a folder to start in, and the name box stays empty; other text is
    // offered as the file name. So "C:\Data\" sets the folder, while "C:\Data\a.tle" is copied
    // into the buffer. At most size - 1 characters are copied, which keeps a closing null.
    if (!shown.empty() && (shown.back() == '\\' || shown.back() == '/'))
        folder = WideText(shown);
    else
        WideText(shown).copy(file.data(), file.size() - 1);
    // The filter is pairs of label and pattern, each ended by a null, with one more null after the
    // last pair. That last one is the terminator c_str() supplies. The nulls are added as single
    // characters because a literal containing them would be cut at the first.
    const std::wstring filter = WideText(form::kElementSetsFilter) + L'\0' + L"*.txt;*.tle" +
                                L'\0' + L"All files (*.*)" + L'\0' + L"*.*" + L'\0';
    const std::wstring caption = WideText(form::kElementSetsCaption);
    OPENFILENAMEW open{};
    open.lStructSize = sizeof open;
    open.hwndOwner = hwnd_;
    open.lpstrFilter = filter.c_str();
    // The buffer serves both ways: it holds the proposed name going in and the chosen path coming
    // out.
    open.lpstrFile = file.data();
    open.nMaxFile = static_cast<DWORD>(file.size());
    open.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    open.lpstrTitle = caption.c_str();
    open.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    const HWND quickLook = QuickLookForm ? QuickLookForm->Handle() : nullptr;
    if (quickLook)
        ::EnableWindow(quickLook, FALSE);
    const BOOL chosen = ::GetOpenFileNameW(&open);
    if (quickLook)
        ::EnableWindow(quickLook, TRUE);
    // Cancelling and a dialog that failed to open both end here, and the caller gets no value for
    // either.
    if (!chosen)
        return std::nullopt;
    return Utf8Of(file.c_str());
}

void TMainForm::ShowCoastlines(bool shown)
{
    ::CheckMenuItem(menu_, Coastlines1, MF_BYCOMMAND | (shown ? MF_CHECKED : MF_UNCHECKED));
}

void TMainForm::RunInBackground(const std::function<void()>& work,
                                const std::function<void()>& tick)
{
    // The namespace is spelled out because the plain name would find this member function instead
    // of the free one. PreTranslate goes along so that messages handled during the work get the
    // same keyboard treatment.
    win32::RunInBackground(work, tick, [this](MSG& message) { return PreTranslate(message); });
}

void TMainForm::Post(std::function<void()> task)
{
    PostTask(hwnd_, std::move(task));
}

} // namespace orbanex::win32
