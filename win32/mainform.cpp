/*
 * Builds the main window from plain Win32 controls and passes what the user does on to a
 * MainWindow, which decides what follows. PreTranslate looks at input before it is dispatched;
 * OnMessage then hands commands, scrolling, drawing and colours to a method for each. The lists
 * draw and open by row number, so folders_ and fileNames_ have to stand in the same order as the
 * entries of their list boxes. The window, its hints and its controls are made before window_, so
 * a message may arrive while window_ is still empty.
 */
#include "mainform.h"

#include "controlids.h"
#include "controls.h"
#include "fileio/widepath_windows.h"
#include "formwindow.h"
#include "progdetails.h"
#include "quicklookform.h"
#include "window/extcolour.h"
#include "window/formdesign.h"
#include "window/rangebar.h"

#include <algorithm>
#include <commctrl.h>
#include <tuple>

namespace orbanex::win32 {

namespace {

namespace form = design::mainform;

// With no sizing border and no maximize box the window keeps its size, which the fixed pixel
// places of the controls rely on.
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

COLORREF ColourOf(const Rgb& colour)
{
    return RGB(colour.red, colour.green, colour.blue);
}

DWORD AlignmentOf(design::Align align)
{
    switch (align) {
    case design::Align::Centre:
        return SS_CENTER;
    case design::Align::Right:
        return SS_RIGHT;
    default:
        return SS_LEFT;
    }
}

// A menu command, its Ctrl key named beside its caption.
void AppendCommand(HMENU menu, int id, const design::Command& design)
{
    std::string caption = design.caption;
    // This only shows the key. It works through the accelerator table in CreateMenuBar, so a
    // command given a key needs an entry there too.
    if (design.controlKey)
        caption += std::string("\tCtrl+") + design.controlKey;
    ::AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(id), WideText(caption).c_str());
}

// The popup belongs to the bar from here on and is destroyed with it.
void AppendMenu(HMENU bar, HMENU menu, const design::Control& design)
{
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu),
                  WideText(design.caption).c_str());
}

// A folder of 14 by 12 pixels, its lid up when it is on the path to the current folder.
void DrawFolder(HDC dc, int left, int top, bool open)
{
    const HBRUSH yellow = ::CreateSolidBrush(RGB(240, 200, 80));
    const HPEN edge = ::CreatePen(PS_SOLID, 1, RGB(150, 110, 30));
    // The device context is the caller's: its own brush and pen go back in before the new ones are
    // deleted, since a GDI object must not be deleted while selected. This runs for each folder
    // row painted, so a leaked handle would soon add up.
    const HGDIOBJ brushBefore = ::SelectObject(dc, yellow);
    const HGDIOBJ penBefore = ::SelectObject(dc, edge);
    const POINT tab[] = {{left, top + 2}, {left + 1, top}, {left + 5, top}, {left + 6, top + 2}};
    ::Polygon(dc, tab, 4);
    ::Rectangle(dc, left, top + 2, left + 14, top + 12);
    // The lid reaches to left + 15, still clear of the name, which OnDrawItem starts at left + 18.
    if (open) {
        const POINT lid[] = {
            {left + 2, top + 5}, {left + 15, top + 5}, {left + 13, top + 12}, {left, top + 12}};
        ::Polygon(dc, lid, 4);
    }
    ::SelectObject(dc, brushBefore);
    ::SelectObject(dc, penBefore);
    ::DeleteObject(yellow);
    ::DeleteObject(edge);
}

// Enter on the folder list opens the folder, as a double-click does.
LRESULT CALLBACK FolderListKeys(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR)
{
    // IsDialogMessageW asks this before it takes Enter for itself. Without the answer the key
    // would arrive as IDOK and start a crop instead of opening the folder. `lParam` is null when
    // the question is a general one, about no message in particular.
    if (message == WM_GETDLGCODE && lParam &&
        reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN && wParam == VK_RETURN)
        return DLGC_WANTMESSAGE;
    // Sent as the list's own double-click notification, so that OnCommand has one path for opening
    // a folder.
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        ::SendMessageW(::GetParent(list), WM_COMMAND, MAKEWPARAM(Dir001, LBN_DBLCLK),
                       reinterpret_cast<LPARAM>(list));
        return 0;
    }
    return ::DefSubclassProc(list, message, wParam, lParam);
}

// A closed drop-down list's height is its field's and the frame's around it; the frame is what the
// system makes it, so the field is changed by what the height is off until it is right.
void SetClosedHeight(HWND combo, int height)
{
    // Item -1 means the closed field, not the entries of the dropped list.
    auto field = ::SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0);
    // Say 21 is wanted, the field is 15 and the box measures 23: the field becomes 13, and the
    // next round measures 21 and returns. Three rounds are the limit, should the system not follow
    // the height asked for.
    for (int attempt = 0; attempt < 3; ++attempt) {
        RECT box{};
        ::GetWindowRect(combo, &box);
        const auto off = static_cast<LRESULT>(height - (box.bottom - box.top));
        if (off == 0)
            return;
        field += off;
        ::SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(-1), field);
    }
}

} // namespace

// The order of the steps counts: fonts and brushes before the controls that use them, the menu
// before the window that takes it, the hint window before the controls that add hints to it, and
// FormCreate once all controls exist.
TMainForm::TMainForm()
    : arial_(MakeFont(L"Arial", form::kFontHeight))
    , arialBold_(MakeFont(L"Arial", form::kFontHeight, true))
    , white_(::CreateSolidBrush(ColourOf(design::kWhite)))
{
    // Made once and kept, because Windows goes on using a brush after the colour message that
    // returned it; the destructor deletes them.
    for (const auto& [id, design] :
         {std::pair{FileList, form::kFileList}, std::pair{Dir001, form::kDir001},
          std::pair{Drive001, form::kDrive001}, std::pair{Ftype, form::kFtype}})
        colouredFields_[id] = ::CreateSolidBrush(ColourOf(design.colouredField));
    RegisterWindowClass(kClassName, FormProcedure<TMainForm>, ::GetSysColorBrush(COLOR_BTNFACE));
    CreateMenuBar();
    // Starts as the client area and grows outward by the frame, caption and menu: with a border of
    // 3 pixels, 0 to 600 becomes -3 to 603, hence the width as right minus left. The style must be
    // the one the window is made with.
    RECT outer{0, 0, form::kClientWidth, form::kClientHeight};
    ::AdjustWindowRectEx(&outer, kFrameStyle, TRUE, 0);
    // `this` reaches FormProcedure as the creation parameter. Until hwnd_ is set, on return from
    // this call, the messages go to DefWindowProcW and not to OnMessage.
    hwnd_ = ::CreateWindowExW(0, kClassName, L"", kFrameStyle, form::kLeft, form::kTop,
                              outer.right - outer.left, outer.bottom - outer.top, nullptr, menu_,
                              ::GetModuleHandleW(nullptr), this);
    hints_ = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                               hwnd_, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    CreateBrowser();
    CreateTrimRange();

    // Until here window_ is empty; OnMessage tests for that in WM_ACTIVATE and WM_SETFOCUS.
    window_ = std::make_unique<MainWindow>(static_cast<MainView&>(*this));
    window_->FormCreate();
    ProgDetails = std::make_unique<TProgDetails>();
}

TMainForm::~TMainForm()
{
    QuickLookForm.reset();
    ProgDetails.reset();
    window_.reset();
    if (::IsWindow(hwnd_))
        ::DestroyWindow(hwnd_);
    // Controls do not own the font they are given and draw with it to their end, so fonts and
    // brushes go after the window. The menu is not among them: Windows destroys it with the window
    // it is attached to.
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(arial_), static_cast<HGDIOBJ>(arialBold_),
                           static_cast<HGDIOBJ>(white_)})
        ::DeleteObject(object);
    for (const auto& [id, brush] : colouredFields_)
        ::DeleteObject(brush);
    ::DestroyAcceleratorTable(keys_);
}

void TMainForm::Show(int how)
{
    ::ShowWindow(hwnd_, how);
    ::UpdateWindow(hwnd_);
}

// Controls lie on the window itself, at their panel's place plus their own: a panel only draws
// its bevel, and the window hears every control.
void TMainForm::CreateBrowser()
{
    MakeControl(hwnd_, L"STATIC", "", SS_ETCHEDFRAME, Panel1, form::kPanel1.box, arial_);
    const auto in = [](const design::Control& control) {
        return design::Within(form::kPanel1.box, control.box);
    };
    const HWND hidden =
        MakeControl(hwnd_, L"STATIC", "", SS_NOTIFY, File001, in(form::kFile001), arial_);
    ::ShowWindow(hidden, SW_HIDE);
    // The order in which controls are made is the order Tab visits them: folders, drive, file
    // type, files, then the two bars and the Crop button.
    const HWND folders = MakeControl(hwnd_, L"LISTBOX", "",
                                     WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                                         LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                                     Dir001, in(form::kDir001), arial_);
    ::SetWindowSubclass(folders, FolderListKeys, 0, 0);
    // Drawn here, so that closed too they show their colours, and as high as the design has them;
    // the box made is the dropped list's.
    for (const auto& [id, design] :
         {std::pair{Drive001, form::kDrive001}, std::pair{Ftype, form::kFtype}}) {
        design::Box dropped = in(design);
        dropped.height = 200;
        SetClosedHeight(MakeControl(hwnd_, L"COMBOBOX", "",
                                    WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST |
                                        CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                    id, dropped, arial_),
                        design.box.height);
    }
    // The list holds the strings too, so that typing a letter finds a name, though OnDrawItem
    // draws from fileNames_. LBS_NOINTEGRALHEIGHT keeps the design's height, which Windows would
    // otherwise cut to whole rows.
    MakeControl(hwnd_, L"LISTBOX", "",
                WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                    LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                FileList, in(form::kFileList), arial_);
    AddHint(hidden, form::kFile001.hint);
}

void TMainForm::CreateTrimRange()
{
    MakeControl(hwnd_, L"STATIC", "", SS_ETCHEDFRAME, Panel3, form::kPanel3.box, arial_);
    // The group is already in window coordinates, so the controls in it are placed by adding to it
    // alone: a panel at 10, a group at 5 in it and a control at 3 in that give 18.
    const design::Box group = design::Within(form::kPanel3.box, form::kGroupBox1.box);
    MakeControl(hwnd_, L"BUTTON", form::kGroupBox1.caption, BS_GROUPBOX, GroupBox1, group,
                form::kGroupBox1.bold ? arialBold_ : arial_);
    const auto in = [&](const design::Control& control) {
        return design::Within(group, control.box);
    };
    for (const auto& [id, design] :
         {std::pair{Label1, form::kLabel1}, std::pair{Label2, form::kLabel2},
          std::pair{Label3, form::kLabel3}, std::pair{Label4, form::kLabel4}})
        MakeControl(hwnd_, L"STATIC", design.caption, AlignmentOf(design.align), id, in(design),
                    design.bold ? arialBold_ : arial_);
    for (const auto& [id, design] :
         {std::pair{ScrollBar1, form::kScrollBar1}, std::pair{ScrollBar2, form::kScrollBar2}}) {
        const HWND bar =
            MakeControl(hwnd_, L"SCROLLBAR", "", SBS_HORZ | WS_TABSTOP, id, in(design), arial_);
        // A new scroll bar control has an empty range, so it gets its first one here, before
        // window_ exists.
        ShowBar(id == ScrollBar1 ? Bar::Start : Bar::End, RangeBar::kFirstLowest,
                RangeBar::kFirstHighest, RangeBar::kFirstLowest);
        AddHint(bar, design.hint);
    }
    // Disabled at first. OnCommand looks at this state when Enter is pressed, so the key and the
    // button are held back together.
    const HWND crop = MakeControl(hwnd_, L"BUTTON", form::kCrop.caption,
                                  BS_DEFPUSHBUTTON | WS_TABSTOP, Crop, in(form::kCrop), arial_);
    ::EnableWindow(crop, FALSE);
    // The bar runs from 0 to 100, so a position set on it is a percentage.
    const HWND progress =
        MakeControl(hwnd_, PROGRESS_CLASSW, "", 0, Progress, in(form::kProgress), arial_);
    ::SendMessageW(progress, PBM_SETRANGE32, 0, 100);
    // SS_NOTIFY makes a static control take the mouse; without it a hint would not notice the
    // pointer resting there. The hints start empty, but their tools have to exist for a text to be
    // set later.
    for (const auto& [id, design] :
         {std::pair{start001, form::kStart001}, std::pair{end001, form::kEnd001},
          std::pair{start002, form::kStart002}, std::pair{end002, form::kEnd002}})
        AddHint(MakeControl(hwnd_, L"STATIC", "", AlignmentOf(design.align) | SS_NOTIFY | WS_BORDER,
                            id, in(design), arial_),
                "");
}

void TMainForm::CreateMenuBar()
{
    menu_ = ::CreateMenu();
    const HMENU file = ::CreatePopupMenu();
    AppendCommand(file, Exit1, form::kExit1);
    AppendMenu(menu_, file, form::kFile1);
    const HMENU view = ::CreatePopupMenu();
    AppendCommand(view, QuickLook1, form::kQuickLook1);
    AppendCommand(view, SelectCleanPart1, form::kSelectCleanPart1);
    AppendCommand(view, SelectRegion1, form::kSelectRegion1);
    AppendCommand(view, ElementSets1, form::kElementSets1);
    // Ticked from the start. The tick is also what OnCommand reads to tell which way the next
    // click turns the coasts.
    AppendCommand(view, Coastlines1, form::kCoastlines1);
    ::CheckMenuItem(view, Coastlines1, MF_BYCOMMAND | MF_CHECKED);
    AppendMenu(menu_, view, form::kView1);
    const HMENU help = ::CreatePopupMenu();
    AppendCommand(help, About, form::kAbout);
    AppendCommand(help, ProgramHelp, form::kProgramHelp);
    AppendMenu(menu_, help, form::kAbout1);
    // With FVIRTKEY a letter's code is that of its capital, so controlKey has to be a capital: 'Q'
    // is 0x51, while 'q' is 0x71, the code of F2. The command ids are the menu's, so a key and a
    // menu click reach the same case in OnCommand.
    std::vector<ACCEL> keys;
    for (const auto& [id, design] : {std::pair{QuickLook1, form::kQuickLook1},
                                     std::pair{SelectCleanPart1, form::kSelectCleanPart1},
                                     std::pair{SelectRegion1, form::kSelectRegion1},
                                     std::pair{ElementSets1, form::kElementSets1}})
        keys.push_back(
            {FCONTROL | FVIRTKEY, static_cast<WORD>(design.controlKey), static_cast<WORD>(id)});
    keys_ = ::CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

// A hint shows when the pointer rests on the control; an empty one shows nothing.
void TMainForm::AddHint(HWND control, const std::string& text)
{
    std::wstring wide = WideText(text);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The tool is named by its window handle, and the hint window listens to the control's mouse
    // messages itself, so the message loop need not relay them.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = hwnd_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    // The structure wants a writable buffer, hence the local string; the hint window copies the
    // text while the message is sent.
    tool.lpszText = wide.data();
    ::SendMessageW(hints_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

HWND TMainForm::Control(int id) const
{
    return ::GetDlgItem(hwnd_, id);
}

// True means the message has been used up and must not be dispatched. The order settles who gets a
// key first: a running crop, the Ctrl keys, the windows beside this one, and last the Tab, Enter
// and arrow handling of this window.
bool TMainForm::PreTranslate(MSG& message)
{
    // Esc cancels a crop from any window of the program, whatever has the focus.
    if ((message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) &&
        message.wParam == VK_ESCAPE && window_->Cropping()) {
        window_->CancelCrop();
        return true;
    }
    // Tried for a message of any window, so the Ctrl keys also work from the quick look; the
    // command still comes to this window.
    if (::TranslateAcceleratorW(hwnd_, keys_, &message))
        return true;
    if (QuickLookForm && QuickLookForm->PreTranslate(message))
        return true;
    if (ProgDetails->PreTranslate(message))
        return true;
    return ::IsDialogMessageW(hwnd_, &message);
}

// A box, a dialog or another window taking over leaves the focus nowhere in this one when it goes,
// and the keys with it: the control that had it is kept, and has it back once this window is
// active again.
void TMainForm::KeepFocus(bool active)
{
    if (!active) {
        const HWND focus = ::GetFocus();
        // IsChild is false for the window itself. When it holds the focus, during a crop, the
        // control kept earlier stays the one to return to.
        if (focus && ::IsChild(hwnd_, focus))
            focusWhileInactive_ = focus;
    } else if (window_->Cropping()) {
        ::SetFocus(hwnd_);
    } else {
        GiveFocusBack();
    }
}

// To the control kept, or at first (or where it can no longer take it) to the file list, where
// a pass is chosen, or the first control of the tab order.
void TMainForm::GiveFocusBack()
{
    // A kept handle may since have been hidden or disabled, and a disabled control gets no keys,
    // so it is asked anew each time.
    const auto takes = [this](HWND control) {
        return control && ::IsChild(hwnd_, control) && ::IsWindowVisible(control) &&
               ::IsWindowEnabled(control);
    };
    HWND target = takes(focusWhileInactive_) ? focusWhileInactive_ : Control(FileList);
    if (!takes(target))
        target = ::GetNextDlgTabItem(hwnd_, nullptr, FALSE);
    if (target)
        ::SetFocus(target);
}

// Hears messages once hwnd_ is set. The answers differ by message: 0 or TRUE for handled, a brush
// for the colour messages, and whatever DefWindowProcW says for the rest.
LRESULT TMainForm::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_HSCROLL:
        OnScroll(reinterpret_cast<HWND>(lParam), LOWORD(wParam));
        return 0;
    // Not passed to DefWindowProcW, which would put the focus on the window itself and undo what
    // KeepFocus chose.
    case WM_ACTIVATE:
        if (window_)
            KeepFocus(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_SETFOCUS:
        // The window itself holds the focus only while a crop runs (its controls disabled).
        if (window_ && !window_->Cropping())
            GiveFocusBack();
        return 0;
    // Windows asks while the control is being made, and a list with rows of fixed height is asked
    // only once, so the answer has to be right before any entry exists.
    case WM_MEASUREITEM:
        // The selectors' closed fields are sized once they are made.
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = form::kItemHeight;
        return TRUE;
    case WM_DRAWITEM:
        OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_CTLCOLORLISTBOX:
        return OnColour(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), true);
    case WM_CTLCOLORSTATIC:
        return OnColour(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), false);
    case kRunPosted:
        RunPosted(lParam);
        return 0;
    // Unlike WM_CLOSE, this closes without asking CloseQuery.
    case kCloseNow:
        ::DestroyWindow(hwnd_);
        return 0;
    // Answering 0 without destroying the window is what keeps it open when CloseQuery says no.
    case WM_CLOSE:
        if (window_->CloseQuery())
            ::DestroyWindow(hwnd_);
        return 0;
    case WM_DESTROY:
        // Closing the main window ends the program, the windows beside it with it.
        if (QuickLookForm)
            QuickLookForm->Hide();
        ProgDetails->Hide();
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

// Menu clicks, Ctrl keys, dialog keys and control notifications all arrive here. For a control,
// `code` tells what happened, and notifications not asked for, such as a change of focus, fall
// through unused.
void TMainForm::OnCommand(int id, int code)
{
    switch (id) {
    case Drive001:
        // Sent for the user's choice but not for CB_SETCURSEL, so a selection set by the program
        // does not come back as a change.
        if (code == CBN_SELCHANGE)
            window_->Drive001Change(
                static_cast<int>(::SendMessageW(Control(Drive001), CB_GETCURSEL, 0, 0)));
        break;
    case Ftype:
        if (code == CBN_SELCHANGE)
            window_->FtypeChange(
                static_cast<int>(::SendMessageW(Control(Ftype), CB_GETCURSEL, 0, 0)));
        break;
    case Dir001:
        if (code == LBN_DBLCLK) {
            // With no row selected the list answers -1, which as a size_t is larger than any size,
            // so the check below turns it away too.
            const auto row =
                static_cast<std::size_t>(::SendMessageW(Control(Dir001), LB_GETCURSEL, 0, 0));
            if (row < folders_.size())
                window_->Dir001Change(folders_[row].path);
        }
        break;
    case FileList:
        if (code == LBN_SELCHANGE)
            window_->FileListClick(
                static_cast<int>(::SendMessageW(Control(FileList), LB_GETCURSEL, 0, 0)));
        break;
    case Crop:
        if (code == BN_CLICKED)
            window_->CropClick();
        break;
    case IDOK: // Enter, where the control with the focus does not take it itself
        // Enter arrives as IDOK whatever the button's state, while a disabled button gets no
        // clicks, so the state is asked here.
        if (::IsWindowEnabled(Control(Crop)))
            window_->CropClick();
        break;
    case IDCANCEL: // Esc
        window_->CancelCrop();
        break;
    case Exit1:
        window_->Exit1Click();
        break;
    case SelectCleanPart1:
        window_->SelectCleanPartClick();
        break;
    case SelectRegion1:
        window_->SelectRegionClick();
        break;
    case ElementSets1:
        window_->ElementSetsClick();
        break;
    case QuickLook1:
        window_->QuickLookClick();
        break;
    case Coastlines1:
        // A menu item does not change its tick by itself: the tick still shows the old choice, and
        // its opposite is handed on.
        window_->CoastlinesChosen((::GetMenuState(menu_, Coastlines1, MF_BYCOMMAND) & MF_CHECKED) ==
                                  0);
        break;
    case About:
        window_->AboutClick();
        break;
    case ProgramHelp:
        window_->ProgramHelpClick();
        break;
    default:
        break;
    }
}

// A scroll bar of Windows: the arrows and the arrow keys a line, the trough sixty lines.
void TMainForm::OnScroll(HWND bar, int code)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ::GetScrollInfo(bar, SB_CTL, &info);
    int position = info.nPos;
    switch (code) {
    case SB_LINELEFT:
        --position;
        break;
    case SB_LINERIGHT:
        ++position;
        break;
    case SB_PAGELEFT:
        position -= form::kTroughStep;
        break;
    case SB_PAGERIGHT:
        position += form::kTroughStep;
        break;
    case SB_LEFT:
        position = info.nMin;
        break;
    case SB_RIGHT:
        position = info.nMax;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    // SB_ENDSCROLL among others, which moves nothing.
    default:
        return;
    }
    position = std::clamp(position, info.nMin, info.nMax);
    // A step against the end of the range is not reported. Otherwise the thumb is set here, as
    // Windows leaves that to the program, and then the MainWindow is told.
    if (position == info.nPos)
        return;
    ::SetScrollPos(bar, SB_CTL, position, TRUE);
    if (bar == Control(ScrollBar1))
        window_->ScrollBar1Change(position);
    else
        window_->ScrollBar2Change(position);
}

// FileList: each name in its kind's colour at 4, 2 in its row; Dir001: each folder indented
// with its icon.
void TMainForm::OnDrawItem(const DRAWITEMSTRUCT& item)
{
    if (item.CtlType == ODT_COMBOBOX)
        return DrawSelectorItem(item);
    // An empty list with the focus asks for item -1; there is no row to draw.
    if (item.itemID == static_cast<UINT>(-1))
        return;
    const bool chosen = item.itemState & ODS_SELECTED;
    const bool files = item.CtlID == FileList;
    ::FillRect(item.hDC, &item.rcItem,
               chosen ? ::GetSysColorBrush(COLOR_HIGHLIGHT)
                      : FieldOf(static_cast<int>(item.CtlID)));
    ::SetBkMode(item.hDC, TRANSPARENT);
    int textLeft = item.rcItem.left + 4;
    std::string name;
    // The row is checked against the names held here, so a row beyond them is drawn blank and not
    // read past the end. A file keeps its kind's colour even when selected, while a folder's name
    // changes to the highlight's text colour.
    if (files && item.itemID < fileNames_.size()) {
        name = fileNames_[item.itemID];
        ::SetTextColor(item.hDC, ColourOf(ExtColour(name)));
    } else if (!files && item.itemID < folders_.size()) {
        const FolderEntry& folder = folders_[item.itemID];
        name = folder.name;
        // Ten pixels a level: a folder at depth 3 has its icon 32 pixels from the row's left edge
        // and its name at 50.
        const int indent = item.rcItem.left + 2 + 10 * folder.depth;
        DrawFolder(item.hDC, indent, item.rcItem.top + 2, folder.open);
        textLeft = indent + 18;
        ::SetTextColor(item.hDC, ::GetSysColor(chosen ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    }
    const std::wstring text = WideText(name);
    ::ExtTextOutW(item.hDC, textLeft, item.rcItem.top + 2, ETO_CLIPPED, &item.rcItem, text.c_str(),
                  static_cast<UINT>(text.size()), nullptr);
    if (item.itemState & ODS_FOCUS)
        ::DrawFocusRect(item.hDC, &item.rcItem);
}

// A selector's entry, in its list or in its closed field, on the selector's colour.
void TMainForm::DrawSelectorItem(const DRAWITEMSTRUCT& item)
{
    // The closed field counts as selected while it has the focus, but stays in the selector's
    // colour and shows a focus frame instead.
    const bool chosen = (item.itemState & ODS_SELECTED) && !(item.itemState & ODS_COMBOBOXEDIT);
    ::FillRect(item.hDC, &item.rcItem,
               chosen ? ::GetSysColorBrush(COLOR_HIGHLIGHT)
                      : FieldOf(static_cast<int>(item.CtlID)));
    // Item -1 is a closed field with nothing chosen: only its background is painted.
    if (item.itemID != static_cast<UINT>(-1)) {
        // A failed query answers -1, taken here as an empty text. The buffer has one character
        // more, for the terminator that CB_GETLBTEXT writes, and is then cut back.
        const auto length = static_cast<std::size_t>(
            std::max<LRESULT>(::SendMessageW(item.hwndItem, CB_GETLBTEXTLEN, item.itemID, 0), 0));
        std::wstring text(length + 1, L'\0');
        ::SendMessageW(item.hwndItem, CB_GETLBTEXT, item.itemID,
                       reinterpret_cast<LPARAM>(text.data()));
        text.resize(length);
        ::SetBkMode(item.hDC, TRANSPARENT);
        ::SetTextColor(item.hDC, ::GetSysColor(chosen ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        ::ExtTextOutW(item.hDC, item.rcItem.left + 2, item.rcItem.top + 1, ETO_CLIPPED,
                      &item.rcItem, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    }
    if ((item.itemState & ODS_FOCUS) && (item.itemState & ODS_COMBOBOXEDIT))
        ::DrawFocusRect(item.hDC, &item.rcItem);
}

// White while the colours are off or for a control without one. The brush stays the form's, so
// callers must not delete it.
HBRUSH TMainForm::FieldOf(int id) const
{
    const auto field = colouredFields_.find(id);
    return coloured_ && field != colouredFields_.end() ? field->second : white_;
}

// The brush returned fills the control's background, while the colour set on `dc` goes behind its
// text.
LRESULT TMainForm::OnColour(HWND control, HDC dc, bool list)
{
    const int id = ::GetDlgCtrlID(control);
    if (list) {
        // The drop-down lists of the two selectors are windows of their own.
        for (const auto& [selector, design] :
             {std::pair{Drive001, form::kDrive001}, std::pair{Ftype, form::kFtype}}) {
            // A dropped list does not carry its selector's id, so it is recognised by the window
            // handle the combo box reports.
            COMBOBOXINFO info{};
            info.cbSize = sizeof info;
            if (::GetComboBoxInfo(Control(selector), &info) && info.hwndList == control) {
                ::SetBkColor(dc, ColourOf(design.colouredField));
                return reinterpret_cast<LRESULT>(FieldOf(selector));
            }
        }
        return reinterpret_cast<LRESULT>(FieldOf(id));
    }
    if (id == start001 || id == end001 || id == start002 || id == end002) {
        ::SetBkColor(dc, ColourOf(design::kWhite));
        return reinterpret_cast<LRESULT>(white_);
    }
    ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
    // Black unless one of the four labels has a colour of its own in the design.
    Rgb text = design::kBlack;
    for (const auto& [label, design] :
         {std::pair{Label1, form::kLabel1}, std::pair{Label2, form::kLabel2},
          std::pair{Label3, form::kLabel3}, std::pair{Label4, form::kLabel4}})
        if (id == label)
            text = design.text;
    ::SetTextColor(dc, ColourOf(text));
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
}

} // namespace orbanex::win32
