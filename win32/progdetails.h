#pragma once

#include <windows.h>

namespace orbanex::win32 {

// The About window: the program's name, version and date, and who made it. Made hidden at start
// and centred on the screen; Close hides it, and it shows again where it was left.
class TProgDetails {
public:
    static constexpr const wchar_t* kClassName = L"TProgDetails";

    TProgDetails();
    ~TProgDetails();
    TProgDetails(const TProgDetails&) = delete;
    TProgDetails& operator=(const TProgDetails&) = delete;

    HWND Handle() const { return hwnd_; }
    void Show();
    void Hide();
    bool PreTranslate(MSG& message);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void FormCreate();

    HWND hwnd_ = nullptr;
    HFONT sansSerif_ = nullptr;
    HFONT bold_ = nullptr;
    HFONT contact_ = nullptr;
    HBITMAP rainbow_ = nullptr;
};

} // namespace orbanex::win32
