#include "mainform.h"

#include "controlids.h"
#include "controls.h"
#include "fileio/widepath_windows.h"
#include "progdetails.h"
#include "quicklookform.h"
#include "window/extcolour.h"

#include <algorithm>
#include <commctrl.h>
#include <tuple>

namespace orbanex::win32 {

namespace {

// The client area that holds the two panels.
constexpr int kClientWidth = 602;
constexpr int kClientHeight = 437;
constexpr int kDesignedLeft = 337;
constexpr int kDesignedTop = 150;
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kItemHeight = 16;
constexpr int kTroughStep = 60;

COLORREF ColourOf(const Rgb& colour)
{
    return RGB(colour.red, colour.green, colour.blue);
}

// A folder of 14 by 12 pixels, its lid up when it is on the path to the current folder.
void DrawFolder(HDC dc, int left, int top, bool open)
{
    const HBRUSH yellow = ::CreateSolidBrush(RGB(240, 200, 80));
    const HPEN edge = ::CreatePen(PS_SOLID, 1, RGB(150, 110, 30));
    const HGDIOBJ brushBefore = ::SelectObject(dc, yellow);
    const HGDIOBJ penBefore = ::SelectObject(dc, edge);
    const POINT tab[] = {{left, top + 2}, {left + 1, top}, {left + 5, top}, {left + 6, top + 2}};
    ::Polygon(dc, tab, 4);
    ::Rectangle(dc, left, top + 2, left + 14, top + 12);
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
    if (message == WM_GETDLGCODE && lParam &&
        reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN && wParam == VK_RETURN)
        return DLGC_WANTMESSAGE;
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
    auto field = ::SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0);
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

TMainForm::TMainForm()
    : arial_(MakeFont(L"Arial", 13))
    , arialBold_(MakeFont(L"Arial", 13, true))
    , white_(::CreateSolidBrush(RGB(255, 255, 255)))
    , lightYellow_(::CreateSolidBrush(RGB(255, 255, 223)))
    , lightGreen_(::CreateSolidBrush(RGB(223, 255, 223)))
    , lightBlue_(::CreateSolidBrush(RGB(223, 223, 255)))
{
    RegisterWindowClass(kClassName, Procedure, ::GetSysColorBrush(COLOR_BTNFACE));
    CreateMenuBar();
    RECT outer{0, 0, kClientWidth, kClientHeight};
    ::AdjustWindowRectEx(&outer, kFrameStyle, TRUE, 0);
    hwnd_ = ::CreateWindowExW(0, kClassName, L"", kFrameStyle, kDesignedLeft, kDesignedTop,
                              outer.right - outer.left, outer.bottom - outer.top, nullptr, menu_,
                              ::GetModuleHandleW(nullptr), this);
    hints_ = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                               hwnd_, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    CreateBrowser();
    CreateTrimRange();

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
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(arial_), static_cast<HGDIOBJ>(arialBold_),
                           static_cast<HGDIOBJ>(white_), static_cast<HGDIOBJ>(lightYellow_),
                           static_cast<HGDIOBJ>(lightGreen_), static_cast<HGDIOBJ>(lightBlue_)})
        ::DeleteObject(object);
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
    MakeControl(hwnd_, L"STATIC", "", SS_ETCHEDFRAME, Panel1, {4, 3, 593, 286}, arial_);
    const int left = 4;
    const int top = 3;
    const HWND hidden = MakeControl(hwnd_, L"STATIC", "", SS_NOTIFY, File001,
                                    {left + 280, top + 24, 33, 25}, arial_);
    ::ShowWindow(hidden, SW_HIDE);
    const HWND folders = MakeControl(hwnd_, L"LISTBOX", "",
                                     WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                                         LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                                     Dir001, {left + 8, top + 34, 233, 212}, arial_);
    ::SetWindowSubclass(folders, FolderListKeys, 0, 0);
    // Drawn here, so that closed too they show their colours, and as high as the design has them.
    for (const auto& [id, y, height] : {std::tuple{Drive001, 8, 22}, std::tuple{Ftype, 252, 24}})
        SetClosedHeight(MakeControl(hwnd_, L"COMBOBOX", "",
                                    WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST |
                                        CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                    id, {left + 8, top + y, 233, 200}, arial_),
                        height);
    MakeControl(hwnd_, L"LISTBOX", "",
                WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                    LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                FileList, {left + 248, top + 8, 337, 270}, arial_);
    AddHint(hidden, "Click on a file to select it");
}

void TMainForm::CreateTrimRange()
{
    MakeControl(hwnd_, L"STATIC", "", SS_ETCHEDFRAME, Panel3, {4, 296, 593, 137}, arial_);
    const int left = 4 + 8;
    const int top = 296 + 8;
    MakeControl(hwnd_, L"BUTTON", "Trim Range", BS_GROUPBOX, GroupBox1, {left, top, 577, 121},
                arialBold_);
    const auto at = [&](int x, int y, int width, int height) {
        return Box{left + x, top + y, width, height};
    };
    MakeControl(hwnd_, L"STATIC", "Start line", SS_LEFT, Label1, at(8, 34, 57, 17), arialBold_);
    MakeControl(hwnd_, L"STATIC", "End line", SS_LEFT, Label2, at(8, 58, 57, 17), arialBold_);
    MakeControl(hwnd_, L"STATIC", "Lines", SS_CENTER, Label3, at(480, 15, 43, 16), arial_);
    MakeControl(hwnd_, L"STATIC", "(mm:ss)", SS_CENTER, Label4, at(525, 15, 48, 16), arial_);
    for (const auto& [id, y, hint] : {std::tuple{ScrollBar1, 34, "Select starting telemetry line"},
                                      std::tuple{ScrollBar2, 58, "Select final telemetry line"}}) {
        const HWND bar = MakeControl(hwnd_, L"SCROLLBAR", "", SBS_HORZ | WS_TABSTOP, id,
                                     at(80, y, 392, 16), arial_);
        ShowBar(id == ScrollBar1 ? Bar::Start : Bar::End, 10, 100, 10);
        AddHint(bar, hint);
    }
    const HWND crop = MakeControl(hwnd_, L"BUTTON", "Crop", BS_DEFPUSHBUTTON | WS_TABSTOP, Crop,
                                  at(520, 88, 41, 25), arial_);
    ::EnableWindow(crop, FALSE);
    const HWND progress =
        MakeControl(hwnd_, PROGRESS_CLASSW, "", 0, Progress, at(8, 94, 505, 16), arial_);
    ::SendMessageW(progress, PBM_SETRANGE32, 0, 100);
    for (const auto& [id, x, y, width] :
         {std::tuple{start001, 480, 34, 41}, std::tuple{end001, 480, 58, 41},
          std::tuple{start002, 530, 34, 38}, std::tuple{end002, 530, 58, 38}})
        AddHint(MakeControl(hwnd_, L"STATIC", "", SS_RIGHT | SS_NOTIFY | WS_BORDER, id,
                            at(x, y, width, 18), arial_),
                "");
}

void TMainForm::CreateMenuBar()
{
    menu_ = ::CreateMenu();
    const HMENU file = ::CreatePopupMenu();
    ::AppendMenuW(file, MF_STRING, Exit1, L"E&xit");
    ::AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"File          ");
    const HMENU view = ::CreatePopupMenu();
    ::AppendMenuW(view, MF_STRING, QuickLook1, L"Quick Look\tCtrl+L");
    ::AppendMenuW(view, MF_STRING, SelectCleanPart1, L"Select Clean Part\tCtrl+K");
    ::AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(view), L" View          ");
    const HMENU help = ::CreatePopupMenu();
    ::AppendMenuW(help, MF_STRING, About, L"About");
    ::AppendMenuW(help, MF_STRING, ProgramHelp, L"Program Help");
    ::AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L" Help          ");
    ACCEL keys[] = {{FCONTROL | FVIRTKEY, 'L', QuickLook1},
                    {FCONTROL | FVIRTKEY, 'K', SelectCleanPart1}};
    keys_ = ::CreateAcceleratorTableW(keys, 2);
}

// A hint shows when the pointer rests on the control; an empty one shows nothing.
void TMainForm::AddHint(HWND control, const std::string& text)
{
    std::wstring wide = WideText(text);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = hwnd_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = wide.data();
    ::SendMessageW(hints_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

HWND TMainForm::Control(int id) const
{
    return ::GetDlgItem(hwnd_, id);
}

bool TMainForm::PreTranslate(MSG& message)
{
    // Esc cancels a crop from any window of the program, whatever has the focus.
    if ((message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) &&
        message.wParam == VK_ESCAPE && window_->Cropping()) {
        window_->CancelCrop();
        return true;
    }
    if (::TranslateAcceleratorW(hwnd_, keys_, &message))
        return true;
    if (QuickLookForm && QuickLookForm->PreTranslate(message))
        return true;
    if (ProgDetails->PreTranslate(message))
        return true;
    return ::IsDialogMessageW(hwnd_, &message);
}

LRESULT CALLBACK TMainForm::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* form =
            static_cast<TMainForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->hwnd_ = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TMainForm*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    return form ? form->OnMessage(message, wParam, lParam)
                : ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TMainForm::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_HSCROLL:
        OnScroll(reinterpret_cast<HWND>(lParam), LOWORD(wParam));
        return 0;
    case WM_MEASUREITEM:
        // The selectors' closed fields are sized once they are made.
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kItemHeight;
        return TRUE;
    case WM_DRAWITEM:
        OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_CTLCOLORLISTBOX:
        return OnColour(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), true);
    case WM_CTLCOLORSTATIC:
        return OnColour(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), false);
    case kRunPosted: {
        const std::unique_ptr<std::function<void()>> task(
            reinterpret_cast<std::function<void()>*>(lParam));
        (*task)();
        return 0;
    }
    case kCloseNow:
        ::DestroyWindow(hwnd_);
        return 0;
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

void TMainForm::OnCommand(int id, int code)
{
    switch (id) {
    case Drive001:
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
    case QuickLook1:
        window_->QuickLookClick();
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
        position -= kTroughStep;
        break;
    case SB_PAGERIGHT:
        position += kTroughStep;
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
    default:
        return;
    }
    position = std::clamp(position, info.nMin, info.nMax);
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
    if (item.itemID == static_cast<UINT>(-1))
        return;
    const bool chosen = item.itemState & ODS_SELECTED;
    const bool files = item.CtlID == FileList;
    const HBRUSH field = !coloured_ ? white_ : files ? lightYellow_ : lightGreen_;
    ::FillRect(item.hDC, &item.rcItem, chosen ? ::GetSysColorBrush(COLOR_HIGHLIGHT) : field);
    ::SetBkMode(item.hDC, TRANSPARENT);
    int textLeft = item.rcItem.left + 4;
    std::string name;
    if (files && item.itemID < fileNames_.size()) {
        name = fileNames_[item.itemID];
        ::SetTextColor(item.hDC, ColourOf(ExtColour(name)));
    } else if (!files && item.itemID < folders_.size()) {
        const FolderEntry& folder = folders_[item.itemID];
        name = folder.name;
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
    const bool chosen = (item.itemState & ODS_SELECTED) && !(item.itemState & ODS_COMBOBOXEDIT);
    const HBRUSH field = !coloured_ ? white_ : item.CtlID == Ftype ? lightBlue_ : lightGreen_;
    ::FillRect(item.hDC, &item.rcItem, chosen ? ::GetSysColorBrush(COLOR_HIGHLIGHT) : field);
    if (item.itemID != static_cast<UINT>(-1)) {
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

LRESULT TMainForm::OnColour(HWND control, HDC dc, bool list)
{
    const int id = ::GetDlgCtrlID(control);
    if (list) {
        // The drop-down lists of the two selectors are windows of their own.
        for (const int selector : {Drive001, Ftype}) {
            COMBOBOXINFO info{};
            info.cbSize = sizeof info;
            if (::GetComboBoxInfo(Control(selector), &info) && info.hwndList == control) {
                ::SetBkColor(dc, selector == Ftype ? RGB(223, 223, 255) : RGB(223, 255, 223));
                return reinterpret_cast<LRESULT>(!coloured_          ? white_
                                                 : selector == Ftype ? lightBlue_
                                                                     : lightGreen_);
            }
        }
        const HBRUSH field = !coloured_ ? white_ : id == FileList ? lightYellow_ : lightGreen_;
        return reinterpret_cast<LRESULT>(field);
    }
    if (id == start001 || id == end001 || id == start002 || id == end002) {
        ::SetBkColor(dc, RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(white_);
    }
    ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
    ::SetTextColor(dc, id == Label3 || id == Label4 ? RGB(128, 0, 0) : RGB(0, 0, 0));
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
}

} // namespace orbanex::win32
