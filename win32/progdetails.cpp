/*
 * Builds one popup window with its controls at startup and from then on only shows and hides it.
 * The constructor makes the fonts and the rainbow first, then the window, then the controls that
 * use them, and last calls FormCreate, which fills in three texts and settles the position. The
 * message loop has to offer its messages to PreTranslate for the keyboard to work here. Procedure
 * keeps no state and works from the window handle alone, and the destructor is what finally
 * destroys the window.
 */
#include "progdetails.h"

#include "controlids.h"
#include "controls.h"
#include "fileio/widepath_windows.h"
#include "window/aboutfacts.h"
#include "window/formdesign.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace orbanex::win32 {

namespace {

namespace form = design::about;

// Used for both width and height, so the picture is square. It must be above 1, as RainbowPicture
// divides by one less than it.
constexpr int kPictureSize = form::kImage1.box.width;

// A control of Panel1, placed in the window's client area.
design::Box InPanel(const design::Control& control)
{
    return design::Within(form::kPanel1.box, control.box);
}

// The picture of Image1: a rainbow running from its top-left corner to its bottom-right.
HBITMAP RainbowPicture()
{
    constexpr COLORREF kColours[] = {RGB(255, 0, 0),  RGB(255, 165, 0), RGB(255, 255, 0),
                                     RGB(0, 255, 0),  RGB(0, 0, 255),   RGB(75, 0, 130),
                                     RGB(148, 0, 211)};
    std::vector<std::uint32_t> pixels(kPictureSize * kPictureSize);
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x) {
            // Seven colours make six steps, so the distance along the diagonal runs from 0 to 6. A
            // pixel a quarter of the way has 1.5: halfway from colour 1 to colour 2, which gives
            // red 255, green 165 + 90 * 0.5 = 210, blue 0.
            const double along = (x + y) / (2.0 * (kPictureSize - 1)) * 6;
            // The bottom-right pixel reaches exactly 6. Held to 5, it takes all of the last colour
            // and kColours[from + 1] stays inside the array.
            const int from = std::min(static_cast<int>(along), 5);
            const double part = along - from;
            const auto mix = [&](int shift) {
                const int a = (kColours[from] >> shift) & 0xff;
                const int b = (kColours[from + 1] >> shift) & 0xff;
                return static_cast<std::uint32_t>(a + (b - a) * part);
            };
            // COLORREF has red in its low byte, a 32-bit DIB pixel has blue there, so red and blue
            // change places.
            pixels[static_cast<std::size_t>(y * kPictureSize + x)] =
                mix(0) << 16 | mix(8) << 8 | mix(16);
        }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kPictureSize;
    // A negative height means the first row in memory is the top one.
    info.bmiHeader.biHeight = -kPictureSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    const HDC screen = ::GetDC(nullptr);
    // CBM_INIT copies the pixels into the bitmap, so the vector may go when the function returns.
    const HBITMAP picture =
        ::CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, pixels.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return picture;
}

} // namespace

TProgDetails::TProgDetails()
    : sansSerif_(MakeFont(L"MS Sans Serif", form::kFontHeight))
    , bold_(MakeFont(L"MS Sans Serif", form::kFontHeight, true))
    , contact_(MakeFont(L"Arial", form::kContactFontHeight, false, true))
    , rainbow_(RainbowPicture())
{
    RegisterWindowClass(kClassName, Procedure, ::GetSysColorBrush(COLOR_BTNFACE));
    // Without WS_VISIBLE the window stays hidden until Show. The position given here is replaced
    // in FormCreate.
    hwnd_ =
        ::CreateWindowExW(WS_EX_DLGMODALFRAME, kClassName, WideText(kAboutCaption).c_str(),
                          WS_POPUP | WS_CAPTION | WS_SYSMENU, 192, 107, form::kOuterWidth,
                          form::kOuterHeight, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    MakeControl(hwnd_, L"STATIC", "", SS_ETCHEDFRAME, AboutPanel1, form::kPanel1.box, sansSerif_);
    // The controls of the panel are children of the window, not of the frame, hence InPanel. The
    // static control only borrows the bitmap, which stays ours to delete.
    const HWND image =
        MakeControl(hwnd_, L"STATIC", "", SS_BITMAP, Image1, InPanel(form::kImage1), sansSerif_);
    ::SendMessageW(image, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(rainbow_));
    MakeControl(hwnd_, L"STATIC", "", SS_CENTER, progname, InPanel(form::kProgname), bold_);
    MakeControl(hwnd_, L"STATIC", "", SS_CENTER, Version, InPanel(form::kVersion), sansSerif_);
    MakeControl(hwnd_, L"STATIC", "", SS_CENTER, Date, InPanel(form::kDate), sansSerif_);
    MakeControl(hwnd_, L"STATIC", kCreditLine, SS_CENTER, AboutLabel3, InPanel(form::kLabel3),
                sansSerif_);
    MakeControl(hwnd_, L"STATIC", kContactLine, SS_CENTER, AboutLabel4, InPanel(form::kLabel4),
                contact_);
    MakeControl(hwnd_, L"BUTTON", form::kButton1.caption, BS_DEFPUSHBUTTON | WS_TABSTOP, Button1,
                form::kButton1.box, sansSerif_);
    // Needs the controls above, since it finds them by their identifiers.
    FormCreate();
}

TProgDetails::~TProgDetails()
{
    // The window goes before the fonts and the bitmap, because its controls use them for as long
    // as they exist.
    if (::IsWindow(hwnd_))
        ::DestroyWindow(hwnd_);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(sansSerif_), static_cast<HGDIOBJ>(bold_),
                           static_cast<HGDIOBJ>(contact_), static_cast<HGDIOBJ>(rainbow_)})
        ::DeleteObject(object);
}

// The texts, then the place: centred on the screen, its size unchanged.
void TProgDetails::FormCreate()
{
    ::SetDlgItemTextW(hwnd_, progname, WideText(kProgramName).c_str());
    ::SetDlgItemTextW(hwnd_, Version, WideText(kVersionText).c_str());
    ::SetDlgItemTextW(hwnd_, Date, WideText(kDateText).c_str());
    const ScreenPoint at =
        CentredOn(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN),
                  form::kOuterWidth, form::kOuterHeight);
    ::SetWindowPos(hwnd_, nullptr, at.left, at.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TProgDetails::Show()
{
    ::ShowWindow(hwnd_, SW_SHOWNORMAL);
    ::SetForegroundWindow(hwnd_);
}

void TProgDetails::Hide()
{
    ::ShowWindow(hwnd_, SW_HIDE);
}

bool TProgDetails::PreTranslate(MSG& message)
{
    // True means the message has been dealt with and must not be dispatched again. A hidden window
    // takes none, so its keys stay with the other windows.
    return ::IsWindowVisible(hwnd_) && ::IsDialogMessageW(hwnd_, &message);
}

LRESULT CALLBACK TProgDetails::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // IsDialogMessageW turns Enter into a press of the default button and Esc into IDCANCEL,
        // so both keys end here.
        if (LOWORD(wParam) == Button1 || LOWORD(wParam) == IDCANCEL)
            ::ShowWindow(window, SW_HIDE);
        return 0;
    case WM_CTLCOLORSTATIC: {
        const HDC dc = reinterpret_cast<HDC>(wParam);
        ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
        const bool contact = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == AboutLabel4;
        const Rgb text = contact ? form::kLabel4.text : form::kLabel3.text;
        ::SetTextColor(dc, RGB(text.red, text.green, text.blue));
        // The brush paints the control's background and has to match the colour set behind the
        // text. It belongs to the system and is not deleted.
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    // DefWindowProcW would destroy the window here, and Show could not bring it back.
    case WM_CLOSE:
        ::ShowWindow(window, SW_HIDE);
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace orbanex::win32
