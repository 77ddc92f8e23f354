/*
 * Shows a satellite picture in a window of its own, with boxes for channel and zoom, two check
 * boxes, and two marks that can be dragged to set a range. The user's events pass through
 * OnMessage and OnPictureMessage to window_, which was given this form as its display and answers
 * through the Show methods. Those store what they get and ask for a repaint; the drawing itself
 * happens in PaintPicture. The shared scroll_ is the picture row at the top of the visible area:
 * it is added to a pointer's y and taken off each row drawn. LayOut has to place the controls
 * before TakeArea measures the picture.
 */
#include "quicklookform.h"

#include "controlids.h"
#include "controls.h"
#include "fileio/widepath_windows.h"
#include "formwindow.h"
#include "picture/quicklook.h"
#include "window/besidewindow.h"
#include "window/formdesign.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace orbanex::win32 {

namespace {

namespace form = design::quicklook;

constexpr int kMargin = 8;
constexpr int kChoiceHeight = 24;
constexpr int kInfoHeight = 34;
// The client width the choices take in one row: the two boxes, then the two check boxes.
constexpr int kOneRowWidth = kMargin + 386 + 80 + kMargin;

COLORREF Colour(const std::uint8_t (&rgb)[3])
{
    return RGB(rgb[0], rgb[1], rgb[2]);
}

// RGB rows from the top to what a 24-bit DIB holds: BGR, rows padded to four bytes.
std::vector<std::uint8_t> BitmapOf(const QuickLookImage& image, int share)
{
    // Rounds the row's bytes up to a multiple of four: 5 columns take 15 bytes and get 16, while 4
    // columns take 12 and stay at 12. The padding bytes keep the zero the vector gives them.
    const auto stride = static_cast<std::size_t>((image.columns * 3 + 3) / 4 * 4);
    std::vector<std::uint8_t> bitmap(stride * static_cast<std::size_t>(image.rows));
    for (std::size_t row = 0; row < static_cast<std::size_t>(image.rows); ++row) {
        const std::uint8_t* from = image.rgb.data() + row * image.columns * 3;
        std::uint8_t* to = bitmap.data() + row * stride;
        for (int column = 0; column < image.columns; ++column, from += 3, to += 3) {
            // Red and blue change places here. A share of 256 keeps a value as it is and 128
            // halves it, so 200 becomes 100; a share above 256 could overflow the byte.
            to[0] = static_cast<std::uint8_t>(from[2] * share / 256);
            to[1] = static_cast<std::uint8_t>(from[1] * share / 256);
            to[2] = static_cast<std::uint8_t>(from[0] * share / 256);
        }
    }
    return bitmap;
}

// Null until the form's pointer has been stored in the window, which for the picture happens only
// after its creation has finished.
TQuickLookForm* FormOf(HWND window)
{
    return reinterpret_cast<TQuickLookForm*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

} // namespace

TQuickLookForm::TQuickLookForm()
    : font_(MakeFont(L"Arial", 13))
    , window_(static_cast<QuickLookDisplay&>(*this))
{
    // Both classes have to be registered before windows are made from them. The form's window is
    // created without WS_VISIBLE and so stays hidden until Show; `this` travels as the creation
    // parameter for FormProcedure to pick up.
    RegisterWindowClass(kClassName, FormProcedure<TQuickLookForm>,
                        ::GetSysColorBrush(COLOR_BTNFACE));
    RegisterWindowClass(kPictureClassName, PictureProcedure,
                        static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    hwnd_ = ::CreateWindowExW(0, kClassName, WideText(form::kCaption).c_str(),
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                              form::kWidth, form::kHeight, nullptr, nullptr,
                              ::GetModuleHandleW(nullptr), this);
    // For a combo box the height of 200 covers the dropped-down list as well as the field.
    const HWND channel = MakeControl(hwnd_, L"COMBOBOX", "", WS_TABSTOP | CBS_DROPDOWNLIST, Channel,
                                     {kMargin, kMargin, 156, 200}, font_);
    // Rows count from 0, so the row selected after filling is kFirstChannel less one.
    for (const std::string& choice : ChannelChoices())
        ::SendMessageW(channel, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(WideText(choice).c_str()));
    ::SendMessageW(channel, CB_SETCURSEL, QuickLookWindow::kFirstChannel - 1, 0);
    const HWND zoom = MakeControl(hwnd_, L"COMBOBOX", "", WS_TABSTOP | CBS_DROPDOWNLIST, Zoom,
                                  {kMargin + 168, kMargin, 110, 200}, font_);
    for (const std::string& choice : ZoomChoices())
        ::SendMessageW(zoom, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideText(choice).c_str()));
    ::SendMessageW(zoom, CB_SETCURSEL, 0, 0);
    // The check boxes, the picture and the text under it are placed by LayOut.
    MakeControl(hwnd_, L"BUTTON", form::kNorthUp.caption, WS_TABSTOP | BS_AUTOCHECKBOX, NorthUp,
                {0, 0, 1, 1}, font_);
    MakeControl(hwnd_, L"BUTTON", form::kCoasts.caption, WS_TABSTOP | BS_AUTOCHECKBOX, Coasts,
                {0, 0, 1, 1}, font_);
    ::CheckDlgButton(hwnd_, Coasts, window_.Coastlines() ? BST_CHECKED : BST_UNCHECKED);
    // Messages sent while this control is being created find no form pointer yet, and
    // PictureProcedure gives them default handling. The pointer is stored once picture_ is set,
    // since the procedure compares the two.
    picture_ = MakeControl(hwnd_, kPictureClassName, "", WS_VSCROLL | WS_BORDER, Picture,
                           {0, 0, 1, 1}, font_);
    ::SetWindowLongPtrW(picture_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    MakeControl(hwnd_, L"STATIC", "", SS_LEFT, Info, {0, 0, 1, 1}, font_);
    // Comes last because it moves the controls made above and then reads the zoom box and the
    // picture's size.
    LayOut();
}

TQuickLookForm::~TQuickLookForm()
{
    // The window may already be gone by now. Otherwise it is destroyed first, and its controls
    // with it, because they use the font deleted next.
    if (::IsWindow(hwnd_))
        ::DestroyWindow(hwnd_);
    ::DeleteObject(font_);
}

void TQuickLookForm::MoveBeside(HWND mainWindow)
{
    RECT main{};
    RECT own{};
    ::GetWindowRect(mainWindow, &main);
    ::GetWindowRect(hwnd_, &own);
    MONITORINFO screen{};
    // GetMonitorInfoW fails unless the size is filled in first. The screen used is the one the
    // main window is on, or the nearest when it lies off them all, and rcWork leaves out the
    // taskbar.
    screen.cbSize = sizeof screen;
    ::GetMonitorInfoW(::MonitorFromWindow(mainWindow, MONITOR_DEFAULTTONEAREST), &screen);
    const auto boxOf = [](const RECT& rect) {
        return ScreenBox{static_cast<int>(rect.left), static_cast<int>(rect.top),
                         static_cast<int>(rect.right), static_cast<int>(rect.bottom)};
    };
    const ScreenBox place = BesideWindow(boxOf(main), static_cast<int>(own.right - own.left),
                                         static_cast<int>(own.bottom - own.top),
                                         boxOf(screen.rcWork), form::kLeastWidth);
    // Narrowed where neither side has room for its width: its picture fits what is left.
    ::SetWindowPos(hwnd_, nullptr, place.left, place.top, place.right - place.left,
                   place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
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
    // A hidden form must not take keys meant for another window, so visibility is tested first.
    // IsDialogMessageW returns true when it has dealt with the message, and the caller should then
    // not dispatch it again.
    return ::IsWindowVisible(hwnd_) && ::IsDialogMessageW(hwnd_, &message);
}

// The choices above, the picture filling the middle, the text under it.
// The choices in one row, or, where the window is too narrow for one, the check boxes in a second
// row under the boxes; the picture under them, the text under the picture.
void TQuickLookForm::LayOut()
{
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    // One row needs 8 + 386 + 80 + 8 = 482 pixels of client width. Below that the check boxes
    // start at 8 + 24 + 4 = 36 from the top instead of 8.
    const bool twoRows = client.right < kOneRowWidth;
    const int secondRow = twoRows ? kMargin + kChoiceHeight + 4 : kMargin;
    ::MoveWindow(::GetDlgItem(hwnd_, NorthUp), twoRows ? kMargin : kMargin + 290, secondRow, 90,
                 kChoiceHeight, TRUE);
    ::MoveWindow(::GetDlgItem(hwnd_, Coasts), twoRows ? kMargin + 96 : kMargin + 386, secondRow, 80,
                 kChoiceHeight, TRUE);
    const int top = secondRow + kChoiceHeight + kMargin;
    // What remains after the choices and the text. With one row and a client height of 400, top is
    // 40, the picture gets 400 - 40 - 34 - 8 = 318, and the text starts at 362. The least value of
    // 1 keeps the size positive when the window is tiny or minimized.
    const int pictureHeight =
        std::max(1, static_cast<int>(client.bottom) - top - kInfoHeight - kMargin);
    ::MoveWindow(picture_, kMargin, top, std::max(1, static_cast<int>(client.right) - 2 * kMargin),
                 pictureHeight, TRUE);
    ::MoveWindow(::GetDlgItem(hwnd_, Info), kMargin, top + pictureHeight + 4,
                 std::max(1, static_cast<int>(client.right) - 2 * kMargin), kInfoHeight, TRUE);
    // The picture has its new size only now, so its area is measured after the moves.
    TakeArea();
}

// The picture's area: the inside of its frame, less the scroll bar that a picture at full width
// needs.
void TQuickLookForm::TakeArea()
{
    RECT inside{};
    ::GetClientRect(picture_, &inside);
    const bool barShown = (::GetWindowLongW(picture_, GWL_STYLE) & WS_VSCROLL) != 0;
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    const bool fullWidth =
        ZoomOfChoice(static_cast<int>(::SendDlgItemMessageW(hwnd_, Zoom, CB_GETCURSEL, 0, 0))) ==
        QuickLookZoom::FullWidth;
    // The client width already leaves out a visible bar, so that is added back before the
    // full-width allowance is taken off. With a 17 pixel bar showing and 600 inside, full width
    // gives 600 and the other zooms 617; with no bar and 617 inside, the results are the same. The
    // width therefore does not change as the bar comes and goes.
    const int width = static_cast<int>(inside.right) + (barShown ? bar : 0) - (fullWidth ? bar : 0);
    window_.SetArea(std::max(1, width), std::max(1, static_cast<int>(inside.bottom)));
    // The picture may have another height in the new area, so the old offset is put through the
    // limits again and the bar brought up to date.
    ScrollTo(scroll_);
}

// Zero without a picture, which makes ScrollTo settle at offset 0.
int TQuickLookForm::PictureHeight() const
{
    return window_.HasPicture() ? window_.PictureRows() : 0;
}

// The picture is as tall as its rows; what does not fit the window scrolls.
void TQuickLookForm::ScrollTo(int offset)
{
    RECT inside{};
    ::GetClientRect(picture_, &inside);
    const int height = PictureHeight();
    // The offset stops where the last row meets the bottom: 1000 rows in an area of 300 allow 0 to
    // 700. The inner max keeps the upper limit from falling below 0, which std::clamp does not
    // permit, when the picture is shorter than the area.
    scroll_ = std::clamp(offset, 0, std::max(0, height - static_cast<int>(inside.bottom)));
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The last row's index, since the range includes both ends. The bar's furthest position is
    // nMax - nPage + 1, so 999 - 300 + 1 = 700 agrees with the limit above. When the page covers
    // the whole range, Windows hides the bar.
    info.nMax = std::max(0, height - 1);
    info.nPage = static_cast<UINT>(inside.bottom);
    info.nPos = scroll_;
    ::SetScrollInfo(picture_, SB_VERT, &info, TRUE);
    ::InvalidateRect(picture_, nullptr, FALSE);
}

// The picture stretched to its area, dimmed outside the range, with the range's marks.
void TQuickLookForm::PaintPicture()
{
    PAINTSTRUCT paint{};
    // BeginPaint and EndPaint have to pair on every path: they clear the invalid region, and
    // without that WM_PAINT would keep coming.
    const HDC dc = ::BeginPaint(picture_, &paint);
    RECT inside{};
    ::GetClientRect(picture_, &inside);
    ::FillRect(dc, &inside, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    const QuickLookMarks marks = window_.Marks();
    if (image_.columns > 0) {
        BITMAPINFO info{};
        // The negative height says that the first row in memory is the top one, as BitmapOf lays
        // them out; a positive height would show the picture upside down.
        info.bmiHeader = {
            sizeof(BITMAPINFOHEADER), image_.columns, -image_.rows, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        // Draws the whole picture moved up by scroll_ and leaves it to the device context to clip
        // what falls outside.
        const auto draw = [&](const std::vector<std::uint8_t>& bitmap) {
            ::StretchDIBits(dc, 0, -scroll_, window_.PictureWidth(), PictureHeight(), 0, 0,
                            image_.columns, image_.rows, bitmap.data(), &info, DIB_RGB_COLORS,
                            SRCCOPY);
        };
        ::SetStretchBltMode(dc, COLORONCOLOR);
        if (marks.Shown()) {
            // The dimmed picture goes down over the full area first; the bright one then covers
            // only the part between the marks.
            draw(dimmed_);
            PaintOverlay(dc, kDimmedShare);
            // Either mark may be the upper one, so the rows are sorted. With marks at 120 and 400
            // and scroll_ at 100, the clip runs from 20 to 301; the extra one is there because a
            // clip rectangle leaves out its bottom edge, and the lower mark's row belongs to the
            // range.
            const int top = std::min(marks.StartRow(), marks.EndRow()) - scroll_;
            const int bottom = std::max(marks.StartRow(), marks.EndRow()) - scroll_;
            const int saved = ::SaveDC(dc);
            ::IntersectClipRect(dc, 0, top, inside.right, bottom + 1);
            draw(bitmap_);
            PaintOverlay(dc, 256);
            ::RestoreDC(dc, saved);
            // Drawn after RestoreDC has lifted the clip, so that the lines and labels are not cut
            // at the range's edges.
            PaintMarks(dc, static_cast<int>(inside.right));
        } else {
            draw(bitmap_);
            PaintOverlay(dc, 256);
        }
    }
    ::EndPaint(picture_, &paint);
}

// The coasts, the grid and the region's outline, each line a pixel wide, the grid under the
// coasts and the coasts over a dark edge, in their colours darkened to `share` of 256.
void TQuickLookForm::PaintOverlay(HDC dc, int share)
{
    // Zero columns or rows would make the scales below divide by zero.
    if (overlay_.Empty() || overlay_.columns < 1 || overlay_.rows < 1)
        return;
    // The overlay's points are in its own columns and rows, so they are scaled to the picture as
    // shown: 500 columns on a width of 1000 double each x. Scrolling is taken off after rounding,
    // so lines shift by whole pixels together with the picture.
    const double scaleX = static_cast<double>(window_.PictureWidth()) / overlay_.columns;
    const double scaleY = static_cast<double>(PictureHeight()) / static_cast<double>(overlay_.rows);
    const auto draw = [&](const std::vector<PictureLine>& lines, const std::uint8_t(&rgb)[3],
                          int width = 1) {
        const HPEN pen = ::CreatePen(
            PS_SOLID, width, RGB(rgb[0] * share / 256, rgb[1] * share / 256, rgb[2] * share / 256));
        // The former pen is kept so it can be selected again before this one is deleted, as a pen
        // still selected into a device context must not be deleted.
        const HGDIOBJ before = ::SelectObject(dc, pen);
        std::vector<POINT> points;
        for (const PictureLine& line : lines) {
            points.clear();
            for (const PicturePoint& point : line)
                points.push_back({static_cast<LONG>(std::lround(point.x * scaleX)),
                                  static_cast<LONG>(std::lround(point.y * scaleY)) - scroll_});
            ::Polyline(dc, points.data(), static_cast<int>(points.size()));
        }
        ::SelectObject(dc, before);
        ::DeleteObject(pen);
    };
    draw(overlay_.grid, kGridColour);
    // The edge goes down 3 pixels wide and the coast 1 pixel wide over it, which leaves one dark
    // pixel on either side.
    draw(overlay_.coasts, kCoastEdgeColour, 3);
    draw(overlay_.coasts, kCoastColour);
    draw(overlay_.region, kRegionColour);
}

// Each mark a line in its colour, labelled with its line and time inside the range.
void TQuickLookForm::PaintMarks(HDC dc, int width)
{
    const QuickLookMarks marks = window_.Marks();
    // The upper mark's row, from which MarkLabelBox can tell which side of each line is inside the
    // range.
    const int top = std::min(marks.StartRow(), marks.EndRow());
    const HGDIOBJ fontBefore = ::SelectObject(dc, font_);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0, 0, 0));
    for (const auto mark : {QuickLookMarks::Mark::Start, QuickLookMarks::Mark::End}) {
        const bool start = mark == QuickLookMarks::Mark::Start;
        const int row = (start ? marks.StartRow() : marks.EndRow());
        const COLORREF colour = Colour(start ? kStartColour : kEndColour);
        const HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
        const HGDIOBJ penBefore = ::SelectObject(dc, pen);
        ::MoveToEx(dc, 0, row - scroll_, nullptr);
        ::LineTo(dc, width, row - scroll_);
        ::SelectObject(dc, penBefore);
        ::DeleteObject(pen);

        const std::wstring label = WideText(window_.MarkLabel(mark));
        SIZE size{};
        ::GetTextExtentPoint32W(dc, label.c_str(), static_cast<int>(label.size()), &size);
        const LabelBox place =
            MarkLabelBox(row, top, static_cast<int>(size.cx), static_cast<int>(size.cy));
        // The label's place is worked out in picture rows, so scroll_ comes off its top here, as
        // it does for the line.
        RECT box{place.left, place.top - scroll_, place.left + place.width,
                 place.top - scroll_ + place.height};
        const HBRUSH brush = ::CreateSolidBrush(colour);
        ::FillRect(dc, &box, brush);
        ::DeleteObject(brush);
        ::DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &box,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    ::SelectObject(dc, fontBefore);
}

void TQuickLookForm::ShowPicture(const QuickLookImage& image, std::int32_t)
{
    image_ = image;
    // Both versions are made once for each picture, so that scrolling and dragging repaint without
    // converting the pixels again.
    bitmap_ = BitmapOf(image_, 256);
    dimmed_ = BitmapOf(image_, kDimmedShare);
    switch (startScroll_.PictureShown(image_.columns == 0, image_.turned, image_.complete)) {
    case StartScroll::To::Top:
        scroll_ = 0;
        break;
    case StartScroll::To::Bottom:
        // Deliberately past the end: ScrollTo below brings it back to the last full area, so 1000
        // rows in an area of 300 end at 700.
        scroll_ = PictureHeight();
        break;
    case StartScroll::To::Stay:
        break;
    }
    ScrollTo(scroll_);
}

void TQuickLookForm::ShowOverlay(const PictureOverlay& overlay)
{
    overlay_ = overlay;
    ::InvalidateRect(picture_, nullptr, FALSE);
}

void TQuickLookForm::ShowNewPass(bool canTurnNorthUp)
{
    startScroll_.NewPass();
    ::EnableWindow(::GetDlgItem(hwnd_, NorthUp), canTurnNorthUp);
}

// Enables or disables the box as ShowNewPass does, but leaves startScroll_ alone.
void TQuickLookForm::ShowNorthUpOffered(bool canTurnNorthUp)
{
    ::EnableWindow(::GetDlgItem(hwnd_, NorthUp), canTurnNorthUp);
}

void TQuickLookForm::ShowMarks()
{
    ::InvalidateRect(picture_, nullptr, FALSE);
}

// Setting the check this way sends no BN_CLICKED, so the choice is not reported back to window_.
void TQuickLookForm::ShowCoastlinesChoice(bool shown)
{
    ::CheckDlgButton(hwnd_, Coasts, shown ? BST_CHECKED : BST_UNCHECKED);
}

// The bar follows the mark dragged to `y`; near the edge of the area the picture scrolls on.
void TQuickLookForm::DragTo(int y)
{
    // Here `y` is a row of the picture, with scroll_ already added. A result below 1 means there
    // is no line at that row, and the mark stays where it is.
    const std::int32_t line = window_.Marks().LineAt(y);
    if (line < 1 || dragging_ == QuickLookMarks::Mark::None)
        return;
    window_.Drag(dragging_, line);
    RECT inside{};
    ::GetClientRect(picture_, &inside);
    // Scrolls just far enough to put row `y` kDragEdge rows inside the area. If kDragEdge were 20,
    // row 110 with scroll_ at 100 would move scroll_ to 90. ScrollTo stops this at the picture's
    // ends.
    if (y - scroll_ < kDragEdge)
        ScrollTo(y - kDragEdge);
    else if (y - scroll_ > static_cast<int>(inside.bottom) - kDragEdge)
        ScrollTo(y - static_cast<int>(inside.bottom) + kDragEdge);
    ::InvalidateRect(picture_, nullptr, FALSE);
}

// What is under the pointer changes as the picture scrolls beneath it.
void TQuickLookForm::HoverUnderPointer()
{
    // The pointer is asked for directly because a scroll bar message does not carry its position.
    // Over the scroll bar it is outside the client area, so nothing is reported then.
    POINT at{};
    ::GetCursorPos(&at);
    ::ScreenToClient(picture_, &at);
    RECT inside{};
    ::GetClientRect(picture_, &inside);
    if (::PtInRect(&inside, at))
        window_.Hover(static_cast<int>(at.x), at.y + scroll_);
}

void TQuickLookForm::ShowInfo(const std::string& text)
{
    ::SetDlgItemTextW(hwnd_, Info, WideText(text).c_str());
}

void TQuickLookForm::ShowTitle(const std::string& title)
{
    ::SetWindowTextW(hwnd_, WideText(title).c_str());
}

void TQuickLookForm::Post(std::function<void()> task)
{
    PostTask(hwnd_, std::move(task));
}

LRESULT TQuickLookForm::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        LayOut();
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == Channel && HIWORD(wParam) == CBN_SELCHANGE) {
            window_.SetChannel(ChannelOfChoice(
                static_cast<int>(::SendDlgItemMessageW(hwnd_, Channel, CB_GETCURSEL, 0, 0))));
        } else if (LOWORD(wParam) == Zoom && HIWORD(wParam) == CBN_SELCHANGE) {
            // window_ learns the new zoom before TakeArea measures, since the area depends on
            // whether full width is chosen and the scroll limits on the resulting height.
            window_.SetZoom(ZoomOfChoice(
                static_cast<int>(::SendDlgItemMessageW(hwnd_, Zoom, CB_GETCURSEL, 0, 0))));
            TakeArea();
        } else if (LOWORD(wParam) == NorthUp && HIWORD(wParam) == BN_CLICKED) {
            window_.SetNorthUp(::IsDlgButtonChecked(hwnd_, NorthUp) == BST_CHECKED);
        } else if (LOWORD(wParam) == Coasts && HIWORD(wParam) == BN_CLICKED) {
            window_.ChooseCoastlines(::IsDlgButtonChecked(hwnd_, Coasts) == BST_CHECKED);
        }
        return 0;
    case kRunPosted:
        RunPosted(lParam);
        return 0;
    case WM_CLOSE:
        // Default handling would destroy the window. Hiding it keeps the picture, the choices and
        // the position for the next Show.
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

// The picture's scroll bar: its arrows a few rows, its trough a page, its box where it is put.
void TQuickLookForm::ScrollByBar(int code)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // SIF_ALL brings in nTrackPos, the box's position in full 32 bits; the message itself carries
    // only 16, too few for a picture of more than 65535 rows.
    info.fMask = SIF_ALL;
    ::GetScrollInfo(picture_, SB_VERT, &info);
    const int page = static_cast<int>(info.nPage);
    switch (code) {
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
}

// A mark taken with the left button follows the pointer; the line under the pointer is named.
LRESULT TQuickLookForm::OnPictureMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Read as signed because a captured pointer can go above the area: 65526 is really -10. Adding
    // scroll_ makes it a picture row. Only the mouse button and move cases use it.
    const int y = static_cast<short>(HIWORD(lParam)) + scroll_;
    switch (message) {
    case WM_PAINT:
        PaintPicture();
        return 0;
    case WM_VSCROLL:
        ScrollByBar(LOWORD(wParam));
        HoverUnderPointer();
        return 0;
    case WM_MOUSEWHEEL:
        // One notch of the wheel is WHEEL_DELTA, 120, positive when turned away from the user. Two
        // notches that way, 240, move the picture back by 2 * 48 = 96 rows.
        ScrollTo(scroll_ - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 48);
        HoverUnderPointer();
        return 0;
    case WM_LBUTTONDOWN: {
        const QuickLookWindow::Press press = window_.PressAt(y, kMarkGrip);
        // Set before the capture and before DragTo, which does nothing while no mark is held. The
        // capture keeps moves and the release coming here even when the pointer leaves the
        // picture.
        dragging_ = press.mark;
        if (dragging_ == QuickLookMarks::Mark::None)
            return 0;
        ::SetCapture(picture_);
        // Some presses move the mark straight away; the others take hold of it and wait for the
        // pointer to move.
        if (press.moves)
            DragTo(y);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (dragging_ != QuickLookMarks::Mark::None)
            DragTo(y);
        else
            window_.Hover(static_cast<short>(LOWORD(lParam)), y);
        return 0;
    case WM_LBUTTONUP:
        dragging_ = QuickLookMarks::Mark::None;
        ::ReleaseCapture();
        return 0;
    default:
        return ::DefWindowProcW(picture_, message, wParam, lParam);
    }
}

} // namespace orbanex::win32
