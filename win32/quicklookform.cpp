#include "quicklookform.h"

#include "controlids.h"
#include "controls.h"
#include "fileio/widepath_windows.h"
#include "passfile/quicklook.h"

#include <algorithm>
#include <memory>

namespace orbanex::win32 {

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 640;
constexpr int kMargin = 8;
constexpr int kChoiceHeight = 24;
constexpr int kInfoHeight = 34;
// How near the pointer must come to a mark to take it.
constexpr int kGrip = 4;
constexpr COLORREF kMarkColour = RGB(255, 255, 0);

TQuickLookForm* FormOf(HWND window)
{
    return reinterpret_cast<TQuickLookForm*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Remember(HWND window, LPARAM createParams)
{
    ::SetWindowLongPtrW(
        window, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(createParams)->lpCreateParams));
}

} // namespace

TQuickLookForm::TQuickLookForm(Dragged startDragged, Dragged endDragged)
    : startDragged_(std::move(startDragged))
    , endDragged_(std::move(endDragged))
    , font_(MakeFont(L"Arial", 13))
    , window_(static_cast<QuickLookDisplay&>(*this))
{
    RegisterWindowClass(kClassName, Procedure, ::GetSysColorBrush(COLOR_BTNFACE));
    RegisterWindowClass(kPictureClassName, PictureProcedure,
                        static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    hwnd_ = ::CreateWindowExW(0, kClassName, L"Orbanex - Quick look",
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                              kWidth, kHeight, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    const HWND channel = MakeControl(hwnd_, L"COMBOBOX", "", WS_TABSTOP | CBS_DROPDOWNLIST, Channel,
                                     {kMargin, kMargin, 120, 200}, font_);
    for (int number = 1; number <= kChannels; ++number)
        ::SendMessageW(
            channel, CB_ADDSTRING, 0,
            reinterpret_cast<LPARAM>(WideText("Channel " + std::to_string(number)).c_str()));
    ::SendMessageW(channel, CB_SETCURSEL, QuickLookWindow::kFirstChannel - 1, 0);
    MakeControl(hwnd_, L"BUTTON", "North up", WS_TABSTOP | BS_AUTOCHECKBOX, NorthUp,
                {kMargin + 132, kMargin, 100, kChoiceHeight}, font_);
    picture_ = MakeControl(hwnd_, kPictureClassName, "", WS_VSCROLL | WS_BORDER, Picture,
                           {0, 0, 1, 1}, font_);
    ::SetWindowLongPtrW(picture_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    MakeControl(hwnd_, L"STATIC", "", SS_LEFT, Info, {0, 0, 1, 1}, font_);
    LayOut();
}

TQuickLookForm::~TQuickLookForm()
{
    if (::IsWindow(hwnd_))
        ::DestroyWindow(hwnd_);
    ::DeleteObject(font_);
}

void TQuickLookForm::MoveBeside(HWND mainWindow)
{
    RECT main{};
    ::GetWindowRect(mainWindow, &main);
    ::SetWindowPos(hwnd_, nullptr, main.right + 8, main.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TQuickLookForm::Show()
{
    ::ShowWindow(hwnd_, SW_SHOWNORMAL);
    ::SetForegroundWindow(hwnd_);
}

void TQuickLookForm::Hide()
{
    ::ShowWindow(hwnd_, SW_HIDE);
}

bool TQuickLookForm::PreTranslate(MSG& message)
{
    return ::IsWindowVisible(hwnd_) && ::IsDialogMessageW(hwnd_, &message);
}

void TQuickLookForm::ShowPass(const PassDescription& pass)
{
    window_.ShowPass(pass);
    ::EnableWindow(::GetDlgItem(hwnd_, NorthUp), window_.CanTurnNorthUp());
}

void TQuickLookForm::SetRange(std::int32_t start, std::int32_t end)
{
    start_ = start;
    end_ = end;
    ::InvalidateRect(picture_, nullptr, FALSE);
}

// The choices above, the picture filling the middle, the text under it.
void TQuickLookForm::LayOut()
{
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    const int top = kMargin + kChoiceHeight + kMargin;
    const int pictureHeight =
        std::max(1, static_cast<int>(client.bottom) - top - kInfoHeight - kMargin);
    ::MoveWindow(picture_, kMargin, top, std::max(1, static_cast<int>(client.right) - 2 * kMargin),
                 pictureHeight, TRUE);
    ::MoveWindow(::GetDlgItem(hwnd_, Info), kMargin, top + pictureHeight + 4,
                 std::max(1, static_cast<int>(client.right) - 2 * kMargin), kInfoHeight, TRUE);
    RECT inside{};
    ::GetClientRect(picture_, &inside);
    window_.SetWidth(std::clamp(static_cast<int>(inside.right), 1, kPixelsPerLine));
    ScrollTo(scroll_);
}

int TQuickLookForm::PictureHeight() const
{
    return image_.columns > 0 ? window_.PictureRows() : 0;
}

QuickLookMarks TQuickLookForm::Marks() const
{
    return QuickLookMarks(lineCount_, PictureHeight(), image_.turned, start_, end_);
}

// The picture is as tall as its rows; what does not fit the window scrolls.
void TQuickLookForm::ScrollTo(int offset)
{
    RECT inside{};
    ::GetClientRect(picture_, &inside);
    const int height = PictureHeight();
    scroll_ = std::clamp(offset, 0, std::max(0, height - static_cast<int>(inside.bottom)));
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(0, height - 1);
    info.nPage = static_cast<UINT>(inside.bottom);
    info.nPos = scroll_;
    ::SetScrollInfo(picture_, SB_VERT, &info, TRUE);
    ::InvalidateRect(picture_, nullptr, FALSE);
}

void TQuickLookForm::PaintPicture()
{
    PAINTSTRUCT paint{};
    const HDC dc = ::BeginPaint(picture_, &paint);
    RECT inside{};
    ::GetClientRect(picture_, &inside);
    ::FillRect(dc, &inside, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    if (image_.columns > 0) {
        // An 8-bit picture whose palette is the greys; its rows are padded to four bytes.
        struct GreyBitmap {
            BITMAPINFOHEADER header;
            RGBQUAD palette[256];
        };
        auto bitmap = std::make_unique<GreyBitmap>();
        bitmap->header = {
            sizeof(BITMAPINFOHEADER), image_.columns, -image_.rows, 1, 8, BI_RGB, 0, 0, 0, 256, 0};
        for (int level = 0; level < 256; ++level)
            bitmap->palette[level] = {static_cast<BYTE>(level), static_cast<BYTE>(level),
                                      static_cast<BYTE>(level), 0};
        const auto stride = static_cast<std::size_t>((image_.columns + 3) / 4 * 4);
        std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(image_.rows));
        for (int row = 0; row < image_.rows; ++row)
            std::copy_n(image_.grey.begin() + static_cast<std::ptrdiff_t>(row) * image_.columns,
                        image_.columns, rows.begin() + static_cast<std::ptrdiff_t>(row * stride));
        ::SetStretchBltMode(dc, COLORONCOLOR);
        ::StretchDIBits(dc, 0, -scroll_, window_.PictureWidth(), PictureHeight(), 0, 0,
                        image_.columns, image_.rows, rows.data(),
                        reinterpret_cast<const BITMAPINFO*>(bitmap.get()), DIB_RGB_COLORS, SRCCOPY);
    }
    const QuickLookMarks marks = Marks();
    if (marks.Shown()) {
        const HPEN pen = ::CreatePen(PS_SOLID, 1, kMarkColour);
        const HGDIOBJ before = ::SelectObject(dc, pen);
        for (const int row : {marks.StartRow(), marks.EndRow()}) {
            ::MoveToEx(dc, 0, row - scroll_, nullptr);
            ::LineTo(dc, inside.right, row - scroll_);
        }
        ::SelectObject(dc, before);
        ::DeleteObject(pen);
    }
    ::EndPaint(picture_, &paint);
}

void TQuickLookForm::ShowPicture(const QuickLookImage& image, std::int32_t lineCount)
{
    image_ = image;
    lineCount_ = lineCount;
    ScrollTo(scroll_);
}

void TQuickLookForm::ShowInfo(const std::string& text)
{
    ::SetDlgItemTextW(hwnd_, Info, WideText(text).c_str());
}

void TQuickLookForm::Post(std::function<void()> task)
{
    auto* posted = new std::function<void()>(std::move(task));
    if (!::PostMessageW(hwnd_, kRunPosted, 0, reinterpret_cast<LPARAM>(posted)))
        delete posted;
}

LRESULT CALLBACK TQuickLookForm::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        Remember(window, lParam);
    TQuickLookForm* form = FormOf(window);
    if (!form || !form->hwnd_)
        return ::DefWindowProcW(window, message, wParam, lParam);
    return form->OnMessage(message, wParam, lParam);
}

LRESULT TQuickLookForm::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        LayOut();
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == Channel && HIWORD(wParam) == CBN_SELCHANGE)
            window_.SetChannel(
                static_cast<int>(::SendDlgItemMessageW(hwnd_, Channel, CB_GETCURSEL, 0, 0)) + 1);
        else if (LOWORD(wParam) == NorthUp && HIWORD(wParam) == BN_CLICKED)
            window_.SetNorthUp(::IsDlgButtonChecked(hwnd_, NorthUp) == BST_CHECKED);
        return 0;
    case kRunPosted: {
        const std::unique_ptr<std::function<void()>> task(
            reinterpret_cast<std::function<void()>*>(lParam));
        (*task)();
        return 0;
    }
    case WM_CLOSE:
        Hide();
        return 0;
    default:
        return ::DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

LRESULT CALLBACK TQuickLookForm::PictureProcedure(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam)
{
    TQuickLookForm* form = FormOf(window);
    if (!form || form->picture_ != window)
        return ::DefWindowProcW(window, message, wParam, lParam);
    return form->OnPictureMessage(message, wParam, lParam);
}

// A mark taken with the left button follows the pointer; the line under the pointer is named.
LRESULT TQuickLookForm::OnPictureMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int y = static_cast<short>(HIWORD(lParam)) + scroll_;
    switch (message) {
    case WM_PAINT:
        PaintPicture();
        return 0;
    case WM_VSCROLL: {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        ::GetScrollInfo(picture_, SB_VERT, &info);
        const int page = static_cast<int>(info.nPage);
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            ScrollTo(scroll_ - 16);
            break;
        case SB_LINEDOWN:
            ScrollTo(scroll_ + 16);
            break;
        case SB_PAGEUP:
            ScrollTo(scroll_ - page);
            break;
        case SB_PAGEDOWN:
            ScrollTo(scroll_ + page);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            ScrollTo(info.nTrackPos);
            break;
        default:
            break;
        }
        return 0;
    }
    case WM_MOUSEWHEEL:
        ScrollTo(scroll_ - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 48);
        return 0;
    case WM_LBUTTONDOWN:
        dragging_ = Marks().MarkNear(y, kGrip);
        if (dragging_ != QuickLookMarks::Mark::None)
            ::SetCapture(picture_);
        return 0;
    case WM_MOUSEMOVE: {
        const std::int32_t line = Marks().LineAt(y);
        if (line < 1)
            return 0;
        if (dragging_ == QuickLookMarks::Mark::Start)
            startDragged_(line);
        else if (dragging_ == QuickLookMarks::Mark::End)
            endDragged_(line);
        window_.Hover(line);
        return 0;
    }
    case WM_LBUTTONUP:
        dragging_ = QuickLookMarks::Mark::None;
        ::ReleaseCapture();
        return 0;
    default:
        return ::DefWindowProcW(picture_, message, wParam, lParam);
    }
}

} // namespace orbanex::win32
