#pragma once

#include "window/quicklookmarks.h"
#include "window/quicklookpolicy.h"
#include "window/quicklookwindow.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>
#include <windows.h>

namespace orbanex::win32 {

// A window beside the main one that shows the selected pass as a picture, drawn with GDI, and lets
// the range be chosen on it: a press moves the nearer mark and its marks can be dragged. What it
// does is QuickLookWindow's; this class makes the controls, shows what it is told and hands on the
// user's events.
class TQuickLookForm : private QuickLookDisplay {
public:
    static constexpr const wchar_t* kClassName = L"TQuickLookForm";
    static constexpr const wchar_t* kPictureClassName = L"TQuickLookPicture";
    TQuickLookForm();
    ~TQuickLookForm() override;
    TQuickLookForm(const TQuickLookForm&) = delete;
    TQuickLookForm& operator=(const TQuickLookForm&) = delete;

    HWND Handle() const { return hwnd_; }
    void MoveBeside(HWND mainWindow);
    void Show();
    void Hide();
    bool PreTranslate(MSG& message);
    // What the main window tells the quick look, and hears from it.
    QuickLookLink& Link() { return window_; }

private:
    template <typename Form> friend LRESULT CALLBACK FormProcedure(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK PictureProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnPictureMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void LayOut();
    void TakeArea();
    void PaintPicture();
    void PaintMarks(HDC dc, int width);
    void PaintOverlay(HDC dc, int share);
    void ScrollTo(int offset);
    void ScrollByBar(int code);
    void DragTo(int y);
    void HoverUnderPointer();
    int PictureHeight() const;

    // QuickLookDisplay: what QuickLookWindow shows here.
    void ShowPicture(const QuickLookImage& image, std::int32_t lineCount) override;
    void ShowOverlay(const PictureOverlay& overlay) override;
    void ShowInfo(const std::string& text) override;
    void ShowTitle(const std::string& title) override;
    void Post(std::function<void()> task) override;
    void ShowNewPass(bool canTurnNorthUp) override;
    void ShowNorthUpOffered(bool canTurnNorthUp) override;
    void ShowMarks() override;
    void ShowCoastlinesChoice(bool shown) override;

    HWND hwnd_ = nullptr;
    HWND picture_ = nullptr;
    HFONT font_ = nullptr;
    QuickLookImage image_;
    PictureOverlay overlay_;
    // The picture as GDI takes it, bottom-up rows of BGR padded to four bytes, as it is and
    // dimmed for what lies outside the range.
    std::vector<std::uint8_t> bitmap_;
    std::vector<std::uint8_t> dimmed_;
    int scroll_ = 0;
    StartScroll startScroll_;
    QuickLookMarks::Mark dragging_ = QuickLookMarks::Mark::None;
    QuickLookWindow window_;
};

} // namespace orbanex::win32
