/*
 * Asks for the four edges of a region in a modal dialog built by hand. Ask starts it from an empty
 * template, WM_INITDIALOG brings Procedure the object's pointer, and Create then makes the
 * controls from the kFields table. OK reads the fields back by the same table into shown_, which
 * Ask returns as typed, unchecked. The object lives on Ask's stack for the whole modal loop, so
 * the pointer kept in DWLP_USER stays valid until the dialog has closed.
 */
#include "regiondialog.h"

#include "controlids.h"
#include "controls.h"
#include "fileio/widepath_windows.h"
#include "window/formdesign.h"

#include <array>
#include <string>

namespace orbanex::win32 {

namespace {

namespace form = design::region;

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr int kClientWidth = 260;
constexpr int kClientHeight = 210;
constexpr int kRowHeight = 30;
constexpr int kMargin = 12;
constexpr int kFieldLeft = 80;

struct FieldDesign {
    int id;
    const design::Control& design;
    std::string MainView::RegionTexts::*text;
};

// The rows' order is both the column's order and the tab order; the member pointer lets Create
// fill and Texts read a field without naming it.
const std::array<FieldDesign, 4> kFields{{
    {South, form::kSouth, &MainView::RegionTexts::south},
    {West, form::kWest, &MainView::RegionTexts::west},
    {North, form::kNorth, &MainView::RegionTexts::north},
    {East, form::kEast, &MainView::RegionTexts::east},
}};

// A dialog of no controls of its own: they are made when it starts, in pixels.
struct alignas(DWORD) EmptyTemplate {
    // No items and no size, since Create supplies both later. The three zero words must follow the
    // header directly, as Windows reads them there: no menu, the standard dialog class, no title.
    DLGTEMPLATE header{kStyle, 0, 0, 0, 0, 0, 0};
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
};

} // namespace

TRegionDialog::TRegionDialog(const MainView::RegionTexts& shown)
    : shown_(shown)
    , font_(MakeFont(L"Arial", design::mainform::kFontHeight))
{
}

TRegionDialog::~TRegionDialog()
{
    ::DeleteObject(font_);
}

std::optional<MainView::RegionTexts> TRegionDialog::Ask(const MainView::RegionTexts& shown,
                                                        HWND owner)
{
    TRegionDialog dialog(shown);
    const EmptyTemplate empty;
    const INT_PTR answer =
        ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), &empty.header, owner, Procedure,
                                  reinterpret_cast<LPARAM>(&dialog));
    // A dialog that could not be made answers 0 or -1, so it too counts as cancelled.
    if (answer != IDOK)
        return std::nullopt;
    return dialog.shown_;
}

// Its controls in a column, the dialog centred on its owner, the focus in the first field.
void TRegionDialog::Create(HWND dialog)
{
    ::SetWindowTextW(dialog, WideText(form::kCaption).c_str());
    int top = kMargin;
    for (const FieldDesign& field : kFields) {
        MakeControl(dialog, L"STATIC", field.design.caption, SS_LEFT, -1,
                    {kMargin, top + 3, kFieldLeft - kMargin, 18}, font_);
        MakeControl(dialog, L"EDIT", shown_.*field.text, ES_AUTOHSCROLL | WS_TABSTOP, field.id,
                    {kFieldLeft, top, kClientWidth - kFieldLeft - kMargin, 22}, font_,
                    WS_EX_CLIENTEDGE);
        top += kRowHeight;
    }
    // After four rows top is 12 + 4 * 30 = 132, so the hint ends at 166, above the buttons at 210
    // - 12 - 25 = 173.
    MakeControl(dialog, L"STATIC", form::kHint, SS_LEFT, RegionHint,
                {kMargin, top, kClientWidth - 2 * kMargin, 34}, font_);
    const int buttonTop = kClientHeight - kMargin - 25;
    MakeControl(dialog, L"BUTTON", form::kOk.caption, BS_DEFPUSHBUTTON | WS_TABSTOP, RegionOk,
                {kClientWidth - kMargin - 2 * 75 - 6, buttonTop, 75, 25}, font_);
    MakeControl(dialog, L"BUTTON", form::kCancel.caption, BS_PUSHBUTTON | WS_TABSTOP, RegionCancel,
                {kClientWidth - kMargin - 75, buttonTop, 75, 25}, font_);
    ::SendMessageW(dialog, DM_SETDEFID, RegionOk, 0);

    // The layout counts client pixels, so the caption and frame are added before the window is
    // sized and centred.
    RECT outer{0, 0, kClientWidth, kClientHeight};
    ::AdjustWindowRectEx(&outer, kStyle, FALSE, WS_EX_DLGMODALFRAME);
    RECT owner{};
    ::GetWindowRect(::GetWindow(dialog, GW_OWNER), &owner);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    ::SetWindowPos(dialog, nullptr, (owner.left + owner.right - width) / 2,
                   (owner.top + owner.bottom - height) / 2, width, height, SWP_NOZORDER);
    const HWND first = ::GetDlgItem(dialog, South);
    ::SetFocus(first);
    ::SendMessageW(first, EM_SETSEL, 0, -1);
}

MainView::RegionTexts TRegionDialog::Texts(HWND dialog) const
{
    MainView::RegionTexts texts;
    for (const FieldDesign& field : kFields)
        texts.*field.text = TextOf(::GetDlgItem(dialog, field.id));
    return texts;
}

INT_PTR CALLBACK TRegionDialog::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<TRegionDialog*>(lParam)->Create(dialog);
        // The focus is set.
        return FALSE;
    }
    auto* self = reinterpret_cast<TRegionDialog*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    // Messages can arrive before WM_INITDIALOG has stored the pointer, so self may still be null.
    if (message != WM_COMMAND || !self)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK: // Enter
    case RegionOk:
        // Read while the fields still exist; on cancel shown_ keeps the texts it was given.
        self->shown_ = self->Texts(dialog);
        ::EndDialog(dialog, IDOK);
        return TRUE;
    case IDCANCEL: // Esc, or the close box
    case RegionCancel:
        ::EndDialog(dialog, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace orbanex::win32
