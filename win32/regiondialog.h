#pragma once

#include "window/mainview.h"

#include <optional>
#include <windows.h>

namespace orbanex::win32 {

// View > Select Region's dialog: south, west, north and east in degrees, each a field with its
// label, a line saying how they are read, and OK (Enter) and Cancel (Esc). Modal over its owner.
class TRegionDialog {
public:
    // Shows the dialog over `owner` until it is closed: the fields as left, or nothing when it was
    // cancelled.
    static std::optional<MainView::RegionTexts> Ask(const MainView::RegionTexts& shown, HWND owner);

private:
    explicit TRegionDialog(const MainView::RegionTexts& shown);
    ~TRegionDialog();
    TRegionDialog(const TRegionDialog&) = delete;
    TRegionDialog& operator=(const TRegionDialog&) = delete;

    static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void Create(HWND dialog);
    MainView::RegionTexts Texts(HWND dialog) const;

    MainView::RegionTexts shown_;
    HFONT font_ = nullptr;
};

} // namespace orbanex::win32
