// The Windows program as a user meets it, driven through its windows' messages: a pass selected,
// a range set and cropped, a crop cancelled, the settings kept; About, help, the quick look and
// the region dialog; and the installer with its uninstaller.
#include "childprocess.h"
#include "elementsets.h"
#include "fileio/widepath_windows.h"
#include "passfile/passdescription.h"
#include "passfiles.h"
#include "picture/quicklook.h"
#include "places/passplaces.h"
#include "places/region.h"
#include "scratchfolder.h"
#include "shore.h"
#include "syntheticpass.h"
#include "win32/controlids.h"
#include "window/formdesign.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

// The headers of the common controls and the shell build on windows.h.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>
// clang-format on

namespace orbanex {
namespace {

namespace ids = win32;
constexpr std::int64_t kRecord = 15872;
const std::string kProgram = ORBANEX_PROGRAM;

// Asks `done` until it holds, for up to 20 s.
bool WaitFor(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return done();
}

// The top-level window of a class that a process shows.
HWND WindowOf(int processId, const wchar_t* windowClass)
{
    struct Search {
        DWORD process;
        const wchar_t* windowClass;
        HWND found;
    } search{static_cast<DWORD>(processId), windowClass, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& wanted = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            wchar_t name[64] = {};
            ::GetClassNameW(window, name, 64);
            if (owner == wanted.process && std::wstring(name) == wanted.windowClass) {
                wanted.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool Exists(const std::string& path)
{
    return ::GetFileAttributesW(WideText(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string TextOf(HWND control)
{
    wchar_t text[512] = {};
    ::GetWindowTextW(control, text, 512);
    return Utf8Of(text);
}

// orbanex.exe started in a folder, its main window found; closed at the end if still open.
class RunningProgram {
public:
    RunningProgram(const std::string& program, const std::string& folder)
        : process_(std::make_unique<test::ChildProcess>(std::vector<std::string>{program}, folder))
    {
        // Shown once start-up is done.
        WaitFor([this] {
            main_ = WindowOf(process_->Pid(), L"TMainForm");
            return main_ && ::IsWindowVisible(main_);
        });
    }
    ~RunningProgram()
    {
        if (process_)
            Close();
    }

    HWND Main() const { return main_; }
    HWND Control(int id) const { return ::GetDlgItem(main_, id); }
    HWND Window(const wchar_t* windowClass) const { return WindowOf(process_->Pid(), windowClass); }
    void Command(int id) const { ::SendMessageW(main_, WM_COMMAND, id, 0); }
    // Chooses a name in FileList as a click does.
    bool Select(const std::string& name) const
    {
        const HWND list = Control(ids::FileList);
        const LRESULT row = ::SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(WideText(name).c_str()));
        if (row == LB_ERR)
            return false;
        ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        ::SendMessageW(main_, WM_COMMAND, MAKEWPARAM(ids::FileList, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(list));
        return true;
    }
    // Clicks in a bar's trough, `times` times, toward its end or its start.
    void StepBar(int id, int times, bool towardEnd) const
    {
        for (int i = 0; i < times; ++i)
            ::SendMessageW(main_, WM_HSCROLL, MAKEWPARAM(towardEnd ? SB_PAGERIGHT : SB_PAGELEFT, 0),
                           reinterpret_cast<LPARAM>(Control(id)));
    }
    std::string Field(int id) const { return TextOf(Control(id)); }
    // Asks the program to close as its close box does; one that is still there after 20 s is
    // ended, so that a failed test never waits for ever.
    test::ProcessResult Close()
    {
        if (main_)
            ::PostMessageW(main_, WM_CLOSE, 0, 0);
        const HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE,
                                             static_cast<DWORD>(process_->Pid()));
        if (process && ::WaitForSingleObject(process, 20000) == WAIT_TIMEOUT)
            ::TerminateProcess(process, 99);
        if (process)
            ::CloseHandle(process);
        const test::ProcessResult result = process_->Finish();
        process_.reset();
        return result;
    }

private:
    std::unique_ptr<test::ChildProcess> process_;
    HWND main_ = nullptr;
};

TEST(WindowsProgram, SelectsAPassSetsARangeAndCrops)
{
    test::ScratchFolder folder;
    const std::string source = test::MakePassFile(kRecord, 4322);
    test::WriteWholeFile(folder / "a.hrp", source);
    RunningProgram program(kProgram, folder.Path());
    ASSERT_NE(program.Main(), nullptr);
    EXPECT_EQ(TextOf(program.Main()), "Orbanex");
    EXPECT_FALSE(::IsWindowEnabled(program.Control(ids::Crop)));

    ASSERT_TRUE(program.Select("a.hrp"));
    EXPECT_EQ(program.Field(ids::start001), "1");
    EXPECT_EQ(program.Field(ids::end001), "4321");
    EXPECT_EQ(program.Field(ids::end002), "12:00");
    EXPECT_TRUE(::IsWindowEnabled(program.Control(ids::Crop)));
    program.StepBar(ids::ScrollBar1, 20, true);
    program.StepBar(ids::ScrollBar2, 22, false);
    EXPECT_EQ(program.Field(ids::start001), "1201");
    EXPECT_EQ(program.Field(ids::start002), "3:20");
    EXPECT_EQ(program.Field(ids::end001), "3001");

    ::SendMessageW(program.Control(ids::Crop), BM_CLICK, 0, 0);
    EXPECT_TRUE(test::ReadWholeFile(folder / "a-1201-3001-crop.hrp") ==
                test::RecordsOf(source, kRecord, 0, 1) +
                    test::RecordsOf(source, kRecord, 1201, 3001));
    EXPECT_FALSE(::IsWindowEnabled(program.Control(ids::Crop)));
    EXPECT_EQ(::SendMessageW(program.Control(ids::Progress), PBM_GETPOS, 0, 0), 0);

    // The selection saved the folder and the window's place.
    const std::string settings = test::ReadWholeFile(folder / "orbanex.cfg");
    EXPECT_EQ(settings.substr(0, folder.Path().size() + 2), folder.Path() + "\r\n") << settings;
    EXPECT_EQ(program.Close().status, 0);
}

// Esc stops a crop under way and leaves nothing behind.
TEST(WindowsProgram, EscCancelsACrop)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "big.hrp", test::MakePassFile(kRecord, 1));
    test::ResizeFile(folder / "big.hrp", kRecord * 67650);
    RunningProgram program(kProgram, folder.Path());
    ASSERT_TRUE(program.Select("big.hrp"));
    const std::size_t before = test::FolderNames(folder.Path()).size();
    // What the button tells its window when clicked, posted so that the crop runs while this
    // test goes on; a BM_CLICK depends on the button's window having the mouse to itself.
    ::PostMessageW(program.Main(), WM_COMMAND, MAKEWPARAM(ids::Crop, BN_CLICKED),
                   reinterpret_cast<LPARAM>(program.Control(ids::Crop)));
    ASSERT_TRUE(WaitFor([&] { return test::FolderNames(folder.Path()).size() > before; }));
    ::PostMessageW(program.Main(), WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowEnabled(program.Control(ids::ScrollBar1)); }));
    EXPECT_TRUE(WaitFor([&] { return test::FolderNames(folder.Path()).size() == before; }));
    EXPECT_TRUE(WaitFor([&] { return ::IsWindowEnabled(program.Control(ids::Crop)) != FALSE; }));
}

// Keys pressed as a user presses them: through the system's input, to whatever has the focus.
void Press(const std::vector<WORD>& keys)
{
    std::vector<INPUT> inputs;
    for (const WORD key : keys) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = key;
        inputs.push_back(down);
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        INPUT up{};
        up.type = INPUT_KEYBOARD;
        up.ki.wVk = *key;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(up);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

// A click of the mouse on row `row` of a list box, as the system's input.
void ClickRow(HWND list, int row)
{
    RECT item{};
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ::ClientToScreen(list, &at);
    INPUT mouse[3]{};
    mouse[0].type = mouse[1].type = mouse[2].type = INPUT_MOUSE;
    mouse[0].mi.dx = at.x * 65536 / ::GetSystemMetrics(SM_CXSCREEN);
    mouse[0].mi.dy = at.y * 65536 / ::GetSystemMetrics(SM_CYSCREEN);
    mouse[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    mouse[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    mouse[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(3, mouse, sizeof(INPUT));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

// Enter with the focus in the file list crops; Esc cancels a crop with the focus left where the
// user put it (on the list, which the crop disables), and from the quick look.
TEST(WindowsProgram, EnterCropsAndEscCancelsFromAnyWindow)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "a.hrp", test::MakePassFile(kRecord, 4322));
    test::WriteWholeFile(folder / "big.hrp", test::MakePassFile(kRecord, 1));
    // 4 GiB with no blocks of its own: a crop of it runs long enough to cancel.
    test::ResizeFile(folder / "big.hrp", kRecord * 270600);
    RunningProgram program(kProgram, folder.Path());
    const HWND list = program.Control(ids::FileList);
    ::SetForegroundWindow(program.Main());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    ClickRow(list, 0);
    ASSERT_TRUE(WaitFor([&] { return program.Field(ids::end001) == "4321"; }));
    Press({VK_RETURN});
    EXPECT_TRUE(WaitFor([&] { return Exists(folder / "a-1-4321-crop.hrp"); }));

    ClickRow(list, 1);
    ASSERT_TRUE(WaitFor([&] { return program.Field(ids::end001) == "270599"; }));
    const std::size_t before = test::FolderNames(folder.Path()).size();
    const auto cropping = [&] {
        return WaitFor([&] { return test::FolderNames(folder.Path()).size() > before; });
    };
    const auto cancelled = [&] {
        return WaitFor([&] {
            return test::FolderNames(folder.Path()).size() == before &&
                   ::IsWindowEnabled(program.Control(ids::Crop));
        });
    };
    Press({VK_RETURN});
    ASSERT_TRUE(cropping());
    Press({VK_ESCAPE});
    EXPECT_TRUE(cancelled());
    EXPECT_EQ(::SendMessageW(program.Control(ids::Progress), PBM_GETPOS, 0, 0), 0);
    // The focus is back on the list: the next key goes there.
    EXPECT_EQ(::GetFocus(), nullptr); // another thread's focus is not this one's to see
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(program.Main(), nullptr), &gui);
    EXPECT_EQ(gui.hwndFocus, list);

    // The window at the screen's left, so that the quick look opens beside it, not over it.
    ::SetWindowPos(program.Main(), nullptr, 0, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    program.Command(ids::QuickLook1);
    const HWND quickLook = program.Window(L"TQuickLookForm");
    ASSERT_NE(quickLook, nullptr);
    ::SetForegroundWindow(program.Main());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ClickRow(list, 1);
    Press({VK_RETURN});
    ASSERT_TRUE(cropping());
    ::SetForegroundWindow(quickLook);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Press({VK_ESCAPE});
    EXPECT_TRUE(cancelled());
    EXPECT_EQ(program.Close().status, 0);
}

// The control that has the focus in another process's window.
HWND FocusOf(HWND window)
{
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &gui);
    return gui.hwndFocus;
}

// At start-up the file list has the focus, and after a box, About or the quick look has been in
// front the keys go back to the control that had it: Down and Up move on in the list.
TEST(WindowsProgram, TheKeysGoOnAfterABoxOrAnotherWindow)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "a.hrp", test::MakePassFile(kRecord, 800));
    test::WriteWholeFile(folder / "b.hrp", test::MakePassFile(kRecord, 1)); // a header, no line
    test::WriteWholeFile(folder / "c.hrp", test::MakePassFile(kRecord, 700));
    test::WriteWholeFile(folder / "d.hrp", test::MakePassFile(kRecord, 900));
    RunningProgram program(kProgram, folder.Path());
    const HWND list = program.Control(ids::FileList);
    ::SetForegroundWindow(program.Main());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(FocusOf(program.Main()), list);
    Press({VK_DOWN});
    ASSERT_TRUE(WaitFor([&] { return program.Field(ids::end001) == "799"; }));

    Press({VK_DOWN});
    ASSERT_TRUE(WaitFor([&] { return program.Window(L"#32770") != nullptr; }));
    Press({VK_RETURN});
    ASSERT_TRUE(WaitFor([&] { return program.Window(L"#32770") == nullptr; }));
    Press({VK_DOWN});
    EXPECT_TRUE(WaitFor([&] { return program.Field(ids::end001) == "699"; }));

    program.Command(ids::About);
    const HWND about = program.Window(L"TProgDetails");
    ASSERT_NE(about, nullptr);
    ::SetForegroundWindow(about);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::SendMessageW(::GetDlgItem(about, ids::Button1), BM_CLICK, 0, 0);
    ::SetForegroundWindow(program.Main());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Press({VK_DOWN});
    EXPECT_TRUE(WaitFor([&] { return program.Field(ids::end001) == "899"; }));

    program.Command(ids::QuickLook1);
    const HWND quickLook = program.Window(L"TQuickLookForm");
    ASSERT_NE(quickLook, nullptr);
    ::SetForegroundWindow(quickLook);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::PostMessageW(quickLook, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(quickLook); }));
    ::SetForegroundWindow(program.Main());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Press({VK_UP});
    EXPECT_TRUE(WaitFor([&] { return program.Field(ids::end001) == "699"; }));
    EXPECT_EQ(FocusOf(program.Main()), list);
    EXPECT_EQ(program.Close().status, 0);
}

// A file refused in a box leaves the bars on the earlier file, but the highlight on itself: Enter
// then crops nothing, until a file is selected again.
TEST(WindowsProgram, EnterAfterARefusedFileCropsNothing)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "a.hrp", test::MakePassFile(kRecord, 800));
    test::WriteWholeFile(folder / "b.hrp", test::MakePassFile(kRecord, 1)); // a header, no line
    test::WriteWholeFile(folder / "c.hrp", test::MakePassFile(kRecord, 800));
    RunningProgram program(kProgram, folder.Path());
    const HWND list = program.Control(ids::FileList);
    ::SetForegroundWindow(program.Main());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    ClickRow(list, 0);
    ASSERT_TRUE(WaitFor([&] { return program.Field(ids::end001) == "799"; }));
    ClickRow(list, 1);
    ASSERT_TRUE(WaitFor([&] { return program.Window(L"#32770") != nullptr; }));
    Press({VK_RETURN});
    ASSERT_TRUE(WaitFor([&] { return program.Window(L"#32770") == nullptr; }));
    EXPECT_FALSE(::IsWindowEnabled(program.Control(ids::Crop)));
    Press({VK_RETURN});
    ClickRow(list, 2);
    Press({VK_RETURN});
    EXPECT_TRUE(WaitFor([&] { return Exists(folder / "c-1-799-crop.hrp"); }));
    EXPECT_FALSE(Exists(folder / "a-1-799-crop.hrp"));
    EXPECT_EQ(program.Close().status, 0);
}

// The selectors have the design's heights, and the quick look opens beside the window on the
// screen even where the screen has no room to its right.
TEST(WindowsProgram, SelectorsAndTheQuickLookFitTheScreen)
{
    test::ScratchFolder folder;
    RunningProgram program(kProgram, folder.Path());
    const auto height = [](HWND control) {
        RECT box{};
        ::GetWindowRect(control, &box);
        return box.bottom - box.top;
    };
    EXPECT_EQ(height(program.Control(ids::Drive001)), 22);
    EXPECT_EQ(height(program.Control(ids::Ftype)), 24);

    RECT main{};
    RECT screen{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    // The main window near the right edge, as a user may leave it.
    ::SetWindowPos(program.Main(), nullptr, screen.right - 700, 100, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
    ::GetWindowRect(program.Main(), &main);
    program.Command(ids::QuickLook1);
    const HWND quickLook = program.Window(L"TQuickLookForm");
    ASSERT_NE(quickLook, nullptr);
    RECT look{};
    ::GetWindowRect(quickLook, &look);
    EXPECT_TRUE(look.left >= screen.left && look.top >= screen.top && look.right <= screen.right &&
                look.bottom <= screen.bottom)
        << look.left << "," << look.top << " " << look.right << "," << look.bottom;
    EXPECT_EQ(look.right, main.left - 8);
    EXPECT_EQ(program.Close().status, 0);
}

// With the main window at its designed place on a screen 1,280 pixels wide, neither side has room
// for the quick look: it opens on the wider, the left, narrowed to fit, covering no part of the
// window, every choice inside it and apart (the check boxes in a second row), its picture as wide
// as what is left.
TEST(WindowsProgram, TheQuickLookOpensNarrowedBesideTheWindowOnA1280Screen)
{
    if (::GetSystemMetrics(SM_CXSCREEN) != 1280)
        GTEST_SKIP() << "needs a screen 1,280 pixels wide, as scripts/test gives wine";
    test::ScratchFolder folder;
    RunningProgram program(kProgram, folder.Path());
    RECT main{};
    ::GetWindowRect(program.Main(), &main);
    ASSERT_EQ(main.left, design::mainform::kLeft);
    program.Command(ids::QuickLook1);
    const HWND quickLook = program.Window(L"TQuickLookForm");
    ASSERT_NE(quickLook, nullptr);
    RECT look{};
    ::GetWindowRect(quickLook, &look);
    EXPECT_GE(look.left, 0);
    EXPECT_EQ(look.right, main.left - 8);
    EXPECT_LT(look.right - look.left, design::quicklook::kWidth);
    EXPECT_GE(look.right - look.left, design::quicklook::kLeastWidth);
    RECT client{};
    ::GetClientRect(quickLook, &client);
    std::vector<RECT> choices;
    for (const int id : {ids::Channel, ids::Zoom, ids::NorthUp, ids::Coasts}) {
        RECT box{};
        ::GetWindowRect(::GetDlgItem(quickLook, id), &box);
        ::MapWindowPoints(nullptr, quickLook, reinterpret_cast<POINT*>(&box), 2);
        EXPECT_TRUE(box.left >= 0 && box.right <= client.right) << id;
        for (const RECT& other : choices) {
            RECT both{};
            EXPECT_FALSE(::IntersectRect(&both, &other, &box)) << id;
        }
        choices.push_back(box);
    }
    RECT picture{};
    ::GetWindowRect(::GetDlgItem(quickLook, ids::Picture), &picture);
    EXPECT_GT(picture.right - picture.left, 250);
    EXPECT_LE(picture.right, look.right);
    EXPECT_EQ(program.Close().status, 0);
}

// Every control stands where the design table puts it and says what it gives, as on Linux: the
// table is the one place the design is written. (Wine keeps a menu inside its own process, so the
// menus' captions are read on Linux only.)
TEST(WindowsProgram, EveryControlStandsAsDesigned)
{
    namespace form = design::mainform;
    test::ScratchFolder folder;
    RunningProgram program(kProgram, folder.Path());
    const auto inPanel1 = [](const design::Control& control) {
        return std::pair{control, design::Within(form::kPanel1.box, control.box)};
    };
    const design::Box group = design::Within(form::kPanel3.box, form::kGroupBox1.box);
    const auto inGroup = [&](const design::Control& control) {
        return std::pair{control, design::Within(group, control.box)};
    };
    const std::pair<int, std::pair<design::Control, design::Box>> controls[] = {
        {ids::Panel1, {form::kPanel1, form::kPanel1.box}},
        {ids::Panel3, {form::kPanel3, form::kPanel3.box}},
        {ids::File001, inPanel1(form::kFile001)},
        {ids::Dir001, inPanel1(form::kDir001)},
        {ids::Drive001, inPanel1(form::kDrive001)},
        {ids::Ftype, inPanel1(form::kFtype)},
        {ids::FileList, inPanel1(form::kFileList)},
        {ids::GroupBox1, {form::kGroupBox1, group}},
        {ids::Label1, inGroup(form::kLabel1)},
        {ids::Label2, inGroup(form::kLabel2)},
        {ids::Label3, inGroup(form::kLabel3)},
        {ids::Label4, inGroup(form::kLabel4)},
        {ids::ScrollBar1, inGroup(form::kScrollBar1)},
        {ids::ScrollBar2, inGroup(form::kScrollBar2)},
        {ids::Crop, inGroup(form::kCrop)},
        {ids::Progress, inGroup(form::kProgress)},
        {ids::start001, inGroup(form::kStart001)},
        {ids::end001, inGroup(form::kEnd001)},
        {ids::start002, inGroup(form::kStart002)},
        {ids::end002, inGroup(form::kEnd002)},
    };
    for (const auto& [id, design] : controls) {
        const auto& [control, box] = design;
        RECT at{};
        ::GetWindowRect(program.Control(id), &at);
        ::MapWindowPoints(nullptr, program.Main(), reinterpret_cast<POINT*>(&at), 2);
        EXPECT_EQ(at.left, box.left) << control.name;
        EXPECT_EQ(at.top, box.top) << control.name;
        EXPECT_EQ(at.right - at.left, box.width) << control.name;
        EXPECT_EQ(at.bottom - at.top, box.height) << control.name;
        EXPECT_EQ(TextOf(program.Control(id)), control.caption) << control.name;
    }
    RECT client{};
    ::GetClientRect(program.Main(), &client);
    EXPECT_EQ(client.right, form::kClientWidth);
    EXPECT_EQ(client.bottom, form::kClientHeight);

    EXPECT_EQ(program.Close().status, 0);
}

// View > Select Clean Part, from its menu or Ctrl+K, puts the bars on the clean part once the
// lines are read.
TEST(WindowsProgram, SelectsTheCleanPart)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 1500;
    for (std::int32_t line = 1; line <= 60; ++line)
        made.noisy.push_back(line);
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(made));
    RunningProgram program(kProgram, folder.Path());
    ASSERT_TRUE(program.Select("pass.hrp"));
    // Posted, as the menu and its accelerator post it.
    ::PostMessageW(program.Main(), WM_COMMAND, ids::SelectCleanPart1, 0);
    EXPECT_TRUE(WaitFor([&] { return program.Field(ids::start001) == "61"; }))
        << program.Field(ids::start001);
    EXPECT_EQ(program.Field(ids::end001), "1500");
    EXPECT_EQ(program.Close().status, 0);
}

TEST(WindowsProgram, AboutHelpAndTheQuickLookOpen)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 2000;
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(made));
    std::filesystem::copy_file(std::filesystem::path(WideText(ORBANEX_HELP)),
                               std::filesystem::path(WideText(folder / "Orbanexhelp.chm")));
    RunningProgram program(kProgram, folder.Path());
    ASSERT_TRUE(program.Select("pass.hrp"));

    program.Command(ids::About);
    const HWND about = program.Window(L"TProgDetails");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(::IsWindowVisible(about));
    EXPECT_EQ(TextOf(::GetDlgItem(about, ids::progname)), "Orbanex");
    EXPECT_EQ(TextOf(::GetDlgItem(about, ids::Version)), "Version " ORBANEX_VERSION);
    ::SendMessageW(::GetDlgItem(about, ids::Button1), BM_CLICK, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(about));

    program.Command(ids::ProgramHelp);
    EXPECT_TRUE(WaitFor([&] { return program.Window(L"HH Parent") != nullptr; }));

    program.Command(ids::QuickLook1);
    const HWND quickLook = program.Window(L"TQuickLookForm");
    ASSERT_NE(quickLook, nullptr);
    EXPECT_TRUE(::IsWindowVisible(quickLook));
    // Once the whole picture is there (the text under it saying only why it has no coasts: the
    // pass carries no places), the pointer over it names its
    // line and time. Only then is the pointer moved: messages sent to the program go before the
    // decoding's posted ones, so a stream of them would hold the picture up.
    const HWND info = ::GetDlgItem(quickLook, ids::Info);
    EXPECT_TRUE(WaitFor([&] { return TextOf(info).rfind("No coasts:", 0) == 0; })) << TextOf(info);
    ::SendMessageW(::GetDlgItem(quickLook, ids::Picture), WM_MOUSEMOVE, 0, MAKELPARAM(40, 2));
    EXPECT_EQ(TextOf(info).rfind("Line ", 0), 0u) << TextOf(info);
    EXPECT_NE(TextOf(info).find(", 2012-06-24T12:00:"), std::string::npos) << TextOf(info);

    // Closing the main window ends the program, the windows beside it too.
    EXPECT_EQ(program.Close().status, 0);
}

// What a control shows on the screen, as RGB rows.
test::RgbPicture ShownIn(HWND control)
{
    RECT inside{};
    ::GetClientRect(control, &inside);
    const int width = static_cast<int>(inside.right);
    const int height = static_cast<int>(inside.bottom);
    // From the screen: another process's window gives no picture of its own.
    POINT origin{0, 0};
    ::ClientToScreen(control, &origin);
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ before = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    ::GdiFlush();
    test::RgbPicture picture{width, height, {}};
    const auto stride = static_cast<std::size_t>((width * 3 + 3) / 4 * 4);
    for (int row = 0; row < height; ++row) {
        const auto* from = static_cast<const unsigned char*>(bits) + row * stride;
        for (int column = 0; column < width; ++column, from += 3)
            picture.rgb += {static_cast<char>(from[2]), static_cast<char>(from[1]),
                            static_cast<char>(from[0])};
    }
    ::SelectObject(memory, before);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return picture;
}

// A click of the mouse on the middle of a control, as the system's input.
void ClickOn(HWND control)
{
    RECT box{};
    ::GetWindowRect(control, &box);
    INPUT mouse[3]{};
    mouse[0].type = mouse[1].type = mouse[2].type = INPUT_MOUSE;
    mouse[0].mi.dx = (box.left + box.right) / 2 * 65536 / ::GetSystemMetrics(SM_CXSCREEN);
    mouse[0].mi.dy = (box.top + box.bottom) / 2 * 65536 / ::GetSystemMetrics(SM_CYSCREEN);
    mouse[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    mouse[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    mouse[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(3, mouse, sizeof(INPUT));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

// The coasts drawn over the quick look's picture of a noisy pass over Europe lie within 2 pixels
// of the shore its pixels show, as on Linux; its Coasts check box takes them off, and the pointer
// names the place under it.
TEST(WindowsProgram, CoastsLieOnTheShoreThePixelsShow)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "europe.l1b",
                         test::MakeLevel1bPass(test::LandAndSeaPass(test::kSouthOverEurope)));
    RunningProgram program(kProgram, folder.Path());
    ASSERT_TRUE(program.Select("europe.l1b"));
    // The window at the screen's left, so that the quick look opens beside it at its full width.
    ::SetWindowPos(program.Main(), nullptr, 0, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    program.Command(ids::QuickLook1);
    const HWND quickLook = program.Window(L"TQuickLookForm");
    ASSERT_NE(quickLook, nullptr);
    ::SetForegroundWindow(quickLook);
    const HWND info = ::GetDlgItem(quickLook, ids::Info);
    const HWND picture = ::GetDlgItem(quickLook, ids::Picture);
    ASSERT_TRUE(WaitFor([&] { return TextOf(info).empty(); })) << TextOf(info);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const test::RgbPicture withCoasts = ShownIn(picture);

    const HWND coasts = ::GetDlgItem(quickLook, ids::Coasts);
    ASSERT_EQ(::SendMessageW(coasts, BM_GETCHECK, 0, 0), BST_CHECKED);
    ClickOn(coasts);
    EXPECT_EQ(::SendMessageW(coasts, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    ASSERT_TRUE(WaitFor([&] {
        return TextOf(info).empty() && test::PixelsIn(ShownIn(picture), kCoastColour) == 0;
    })) << TextOf(info);
    const test::RgbPicture plain = ShownIn(picture);
    const test::ShoreMatch match = test::MatchCoastsToShore(plain, withCoasts, kCoastColour, 2);
    EXPECT_GT(match.shorePixels, 2000u);
    EXPECT_GT(match.coastPixels, 1000u);
    EXPECT_GE(match.coastOnShore, 0.999);
    EXPECT_GE(match.shoreUnderCoast, 0.999);
    // Edged dark, to stand out on bright land as on the sea.
    EXPECT_GE(test::EdgedShare(withCoasts, kCoastColour, kCoastEdgeColour), 0.95);

    ::SendMessageW(picture, WM_MOUSEMOVE, 0, MAKELPARAM(100, 200));
    EXPECT_NE(TextOf(info).find(" N "), std::string::npos) << TextOf(info);
    EXPECT_NE(TextOf(info).find(" E"), std::string::npos) << TextOf(info);
    EXPECT_EQ(program.Close().status, 0);
}

// What an edit field of another process holds: GetWindowText gives only its caption.
std::string EditText(HWND field)
{
    wchar_t text[512] = {};
    ::SendMessageW(field, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    return Utf8Of(text);
}

// Types `text` as a user does, through the system's input: digits, '-', Tab and Enter.
void Type(const std::string& text)
{
    std::vector<INPUT> inputs;
    for (const char c : text) {
        INPUT key{};
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = c == '-' ? VK_OEM_MINUS : c == '\t' ? VK_TAB : c == '\n' ? VK_RETURN : c;
        inputs.push_back(key);
        key.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(key);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

// Ctrl+R, with the focus left in the file list, asks for a region in a dialog typed into as a
// user types; Enter puts the bars on the lines over it and the quick look outlines it. Asked
// again, the dialog shows that region, and Esc leaves everything as it was.
TEST(WindowsProgram, CtrlRSelectsTheRegionAndTheQuickLookOutlinesIt)
{
    test::ScratchFolder folder;
    test::SyntheticPass made = test::LandAndSeaPass(test::kSouthOverEurope);
    made.picture = false;
    test::WriteWholeFile(folder / "europe.l1b", test::MakeLevel1bPass(made));
    PassDescription read = DescribePass(folder.Path(), "europe.l1b", Depth::Layout);
    const Region region = Region::Box(50, -10, 60, 20);
    ReadLineFactsAndPlaces(read, {}, &region);
    ASSERT_TRUE(PlacesOf(read).track && PlacesOf(read).track->crossing);
    const std::string start = std::to_string(PlacesOf(read).track->crossing->start);
    const std::string end = std::to_string(PlacesOf(read).track->crossing->end);

    RunningProgram program(kProgram, folder.Path());
    ::SetWindowPos(program.Main(), nullptr, 0, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ASSERT_TRUE(program.Select("europe.l1b"));
    program.Command(ids::QuickLook1);
    const HWND quickLook = program.Window(L"TQuickLookForm");
    ASSERT_NE(quickLook, nullptr);
    const HWND info = ::GetDlgItem(quickLook, ids::Info);
    ASSERT_TRUE(WaitFor([&] { return TextOf(info).empty(); })) << TextOf(info);
    ::SetForegroundWindow(program.Main());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ClickRow(program.Control(ids::FileList), 0);

    const auto dialog = [&] {
        const HWND shown = program.Window(L"#32770");
        return shown && ::IsWindowVisible(shown) ? shown : nullptr;
    };
    Press({VK_CONTROL, 'R'});
    ASSERT_TRUE(WaitFor([&] { return dialog() != nullptr; }));
    EXPECT_EQ(TextOf(dialog()), design::region::kCaption);
    EXPECT_FALSE(::IsWindowEnabled(program.Main()));
    EXPECT_FALSE(::IsWindowEnabled(quickLook));
    Type("50\t-10\t60\t20\n");
    EXPECT_TRUE(WaitFor([&] {
        return program.Field(ids::start001) == start && program.Field(ids::end001) == end;
    })) << program.Field(ids::start001)
        << " " << program.Field(ids::end001);
    EXPECT_EQ(test::ReadWholeFile(folder / "orbanex-region.cfg"), "50,-10,60,20\r\n");
    const HWND picture = ::GetDlgItem(quickLook, ids::Picture);
    EXPECT_TRUE(WaitFor([&] { return test::PixelsIn(ShownIn(picture), kRegionColour) > 200; }));

    ::SetForegroundWindow(program.Main());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Press({VK_CONTROL, 'R'});
    ASSERT_TRUE(WaitFor([&] { return dialog() != nullptr; }));
    EXPECT_EQ(EditText(::GetDlgItem(dialog(), ids::South)), "50");
    EXPECT_EQ(EditText(::GetDlgItem(dialog(), ids::East)), "20");
    Press({VK_ESCAPE});
    EXPECT_TRUE(WaitFor([&] {
        return dialog() == nullptr && ::IsWindowEnabled(program.Main()) &&
               ::IsWindowEnabled(quickLook);
    }));
    EXPECT_EQ(program.Field(ids::start001), start);
    EXPECT_EQ(program.Close().status, 0);
}

// Types `text` as a user does, any character through the system's input as the keyboard's own,
// "\n" as Enter.
void TypeCharacters(const std::string& text)
{
    std::vector<INPUT> inputs;
    for (const wchar_t c : WideText(text)) {
        INPUT key{};
        key.type = INPUT_KEYBOARD;
        if (c == L'\n') {
            key.ki.wVk = VK_RETURN;
        } else {
            key.ki.wScan = c;
            key.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        inputs.push_back(key);
        key.ki.dwFlags |= KEYEVENTF_KEYUP;
        inputs.push_back(key);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

// Ctrl+E, with the focus left in the file list, opens the common Open dialog; the path typed
// there and Enter choose the element sets, and the HRPT pass selected gets its coasts, on the
// shore its pixels show. Started again, the choice is there; with none, a file of element sets
// beside the pass is used with no dialog at all.
TEST(WindowsProgram, CtrlEChoosesElementSetsThatPlaceAnHrptPass)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "n16_20120624.hpt",
                         test::MakeFramePass(test::LandAndSeaPass(test::kSouthOverEurope)));
    const std::string sets = folder / "sets.txt";
    test::WriteWholeFile(sets, test::kNoaa16SameDay);
    const auto openQuickLook = [](RunningProgram& program) {
        ::SetWindowPos(program.Main(), nullptr, 0, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        EXPECT_TRUE(program.Select("n16_20120624.hpt"));
        program.Command(ids::QuickLook1);
        return program.Window(L"TQuickLookForm");
    };
    {
        RunningProgram program(kProgram, folder.Path());
        const HWND quickLook = openQuickLook(program);
        ASSERT_NE(quickLook, nullptr);
        const HWND info = ::GetDlgItem(quickLook, ids::Info);
        ASSERT_TRUE(WaitFor([&] {
            return TextOf(info).starts_with("No coasts: no element sets are chosen");
        })) << TextOf(info);
        ::SetForegroundWindow(program.Main());
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ClickRow(program.Control(ids::FileList), 0);

        const auto dialog = [&] {
            const HWND shown = program.Window(L"#32770");
            return shown && ::IsWindowVisible(shown) ? shown : nullptr;
        };
        Press({VK_CONTROL, 'E'});
        ASSERT_TRUE(WaitFor([&] { return dialog() != nullptr; }));
        EXPECT_EQ(TextOf(dialog()), design::mainform::kElementSetsCaption);
        EXPECT_FALSE(::IsWindowEnabled(quickLook));
        TypeCharacters(sets + "\n");
        ASSERT_TRUE(WaitFor([&] { return TextOf(info).starts_with("Coasts by"); })) << TextOf(info);
        EXPECT_EQ(test::ReadWholeFile(folder / "orbanex-tle.cfg"), sets + "\r\n");

        const HWND picture = ::GetDlgItem(quickLook, ids::Picture);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const test::RgbPicture withCoasts = ShownIn(picture);
        ::SetForegroundWindow(quickLook);
        ClickOn(::GetDlgItem(quickLook, ids::Coasts));
        ASSERT_TRUE(WaitFor([&] { return test::PixelsIn(ShownIn(picture), kCoastColour) == 0; }));
        const test::ShoreMatch match =
            test::MatchCoastsToShore(ShownIn(picture), withCoasts, kCoastColour, 2);
        EXPECT_GT(match.shorePixels, 2000u);
        EXPECT_GT(match.coastPixels, 1000u);
        EXPECT_GE(match.coastOnShore, 0.99);
        EXPECT_GE(match.shoreUnderCoast, 0.99);
        EXPECT_EQ(program.Close().status, 0);
    }
    for (const std::string& used : {sets, folder / "weather.txt"}) {
        if (used != sets) {
            std::filesystem::remove(folder / "orbanex-tle.cfg");
            test::WriteWholeFile(folder / "weather.txt", test::kNoaa16SameDay);
        }
        RunningProgram program(kProgram, folder.Path());
        const HWND quickLook = openQuickLook(program);
        ASSERT_NE(quickLook, nullptr);
        const HWND info = ::GetDlgItem(quickLook, ids::Info);
        EXPECT_TRUE(WaitFor([&] { return TextOf(info).ends_with(" in " + used + "."); }))
            << TextOf(info);
        const HWND picture = ::GetDlgItem(quickLook, ids::Picture);
        EXPECT_TRUE(WaitFor([&] { return test::PixelsIn(ShownIn(picture), kCoastColour) > 1000; }));
        EXPECT_EQ(program.Close().status, 0);
    }
}

std::string KnownFolder(int folder)
{
    wchar_t path[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path);
    return Utf8Of(path);
}

// Runs an installer or an uninstaller to its end without handing it any of this process's
// handles: what it starts in turn (the uninstaller's copy of itself, the system's services)
// outlives it and must not hold the test's output open. Its exit status, or -1 when it could not
// be started.
int RunDetached(const std::string& program, const std::string& parameters)
{
    std::wstring commandLine = L"\"" + WidePath(program) + L"\" " + WideText(parameters);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS,
                          nullptr, nullptr, &startup, &started))
        return -1;
    ::CloseHandle(started.hThread);
    ::WaitForSingleObject(started.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(started.hProcess, &status);
    ::CloseHandle(started.hProcess);
    return static_cast<int>(status);
}

std::string RegistryText(HKEY key, const wchar_t* name)
{
    wchar_t text[512] = {};
    DWORD size = sizeof text;
    if (::RegGetValueW(key, nullptr, name, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                       nullptr, text, &size) != ERROR_SUCCESS)
        return "(none)";
    return Utf8Of(text);
}

// A string of a program's version resource, in its first language.
std::string VersionText(const std::string& program, const std::string& name)
{
    const std::wstring path = WideText(program);
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), nullptr);
    std::vector<char> data(size);
    if (size == 0 || !::GetFileVersionInfoW(path.c_str(), 0, size, data.data()))
        return "(none)";
    wchar_t* text = nullptr;
    UINT length = 0;
    const std::wstring query = L"\\StringFileInfo\\040904B0\\" + WideText(name);
    if (!::VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void**>(&text), &length))
        return "(none)";
    return Utf8Of(std::wstring(text, length > 0 ? length - 1 : 0));
}

constexpr const wchar_t* kUninstallKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Orbanex";

// Installed for the user who runs it, with no administrator's rights asked for, into the user's
// own programs folder: the programs stripped and carrying their version, a Start-menu folder, a
// start folder the program keeps its settings in, and a full uninstall entry. An uninstall while
// the program runs fails and keeps everything; once it is closed the uninstaller takes away all
// it installed.
TEST(WindowsInstaller, InstallsRunsAndUninstallsCleanly)
{
    const std::string installer = ORBANEX_INSTALLER;
    const std::string setup = test::ReadWholeFile(installer);
    EXPECT_EQ(VersionText(installer, "ProductVersion"), ORBANEX_VERSION);
    EXPECT_EQ(VersionText(installer, "CompanyName"), "The Orbanex developers");
    EXPECT_EQ(VersionText(installer, "LegalCopyright"), ORBANEX_COPYRIGHT ", MIT licence");
    EXPECT_NE(setup.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_EQ(setup.find("requireAdministrator"), std::string::npos);

    // The user's own PATH, which the installer adds the program folder to when asked.
    const std::wstring userPath = L"C:\\Tools;%USERPROFILE%\\bin";
    HKEY environment = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, L"Environment", 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &environment, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExW(environment, L"Path", 0, REG_EXPAND_SZ,
                     reinterpret_cast<const BYTE*>(userPath.c_str()),
                     static_cast<DWORD>((userPath.size() + 1) * sizeof(wchar_t)));

    ASSERT_EQ(RunDetached(installer, "/S /ADDTOPATH"), 0);
    const std::string target = KnownFolder(CSIDL_LOCAL_APPDATA) + "\\Programs\\Orbanex";
    EXPECT_EQ(RegistryText(environment, L"Path"), Utf8Of(userPath) + ";" + target);
    for (const char* name : {"orbanex.exe", "orbanex-crop.exe", "Orbanexhelp.chm", "uninstall.exe",
                             "LICENSE.txt", "THIRD-PARTY-NOTICES.txt"})
        EXPECT_TRUE(Exists(target + "\\" + name)) << name;
    EXPECT_NE(test::ReadWholeFile(target + "\\LICENSE.txt").find("MIT License"), std::string::npos);
    EXPECT_EQ(VersionText(target + "\\uninstall.exe", "ProductVersion"), ORBANEX_VERSION);
    for (const char* name : {"orbanex.exe", "orbanex-crop.exe"}) {
        const std::string program = target + "\\" + name;
        EXPECT_LT(test::ReadWholeFile(program).size(), 4u << 20) << name;
        EXPECT_EQ(VersionText(program, "ProductVersion"), ORBANEX_VERSION) << name;
        EXPECT_EQ(VersionText(program, "OriginalFilename"), name);
        EXPECT_EQ(VersionText(program, "LegalCopyright"), ORBANEX_COPYRIGHT ", MIT licence");
        EXPECT_NE(VersionText(program, "FileDescription").find("crops AVHRR pass files"),
                  std::string::npos)
            << name;
    }
    const std::string startFolder = KnownFolder(CSIDL_PERSONAL) + "\\Orbanex";
    const std::string shortcut = KnownFolder(CSIDL_PROGRAMS) + "\\Orbanex\\Orbanex.lnk";
    EXPECT_TRUE(Exists(startFolder));
    EXPECT_TRUE(Exists(shortcut));
    HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegistryText(key, L"DisplayVersion"), ORBANEX_VERSION);
    EXPECT_EQ(RegistryText(key, L"Publisher"), "The Orbanex developers");
    EXPECT_EQ(RegistryText(key, L"QuietUninstallString"), "\"" + target + "\\uninstall.exe\" /S");
    DWORD kib = 0;
    DWORD size = sizeof kib;
    EXPECT_EQ(
        ::RegGetValueW(key, nullptr, L"EstimatedSize", RRF_RT_REG_DWORD, nullptr, &kib, &size),
        ERROR_SUCCESS);
    EXPECT_GT(kib, 1000u);
    ::RegCloseKey(key);

    {
        RunningProgram program(target + "\\orbanex.exe", startFolder);
        ASSERT_NE(program.Main(), nullptr);
        // Run in place (_?=) so that its status is its own, not its copy's.
        EXPECT_EQ(RunDetached(target + "\\uninstall.exe", "/S _?=" + target), 2);
        EXPECT_TRUE(Exists(target + "\\orbanex.exe"));
        EXPECT_TRUE(Exists(target + "\\uninstall.exe"));
        EXPECT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_READ, &key),
                  ERROR_SUCCESS);
        ::RegCloseKey(key);
        ::PostMessageW(program.Main(), WM_COMMAND, ids::Exit1, 0);
        EXPECT_EQ(program.Close().status, 0);
    }
    EXPECT_TRUE(Exists(startFolder + "\\orbanex.cfg"));
    // The region and the element sets last chosen, kept beside the settings, go with them.
    test::WriteWholeFile(startFolder + "\\orbanex-region.cfg", "50,-10,60,20\r\n");
    test::WriteWholeFile(startFolder + "\\orbanex-tle.cfg", "C:\\tle\\weather.txt\r\n");

    // The uninstaller runs from a copy of itself, so that it can take itself away too.
    RunDetached(target + "\\uninstall.exe", "/S");
    EXPECT_TRUE(WaitFor([&] { return !Exists(target); }));
    // The copy goes on after the program's folder is gone.
    EXPECT_TRUE(WaitFor([&] { return !Exists(startFolder) && !Exists(shortcut); }));
    // Its uninstall entry goes last, after the files.
    EXPECT_TRUE(WaitFor([&] {
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return true;
        ::RegCloseKey(key);
        return false;
    }));
    // The PATH is the user's own again.
    EXPECT_EQ(RegistryText(environment, L"Path"), Utf8Of(userPath));
    ::RegDeleteValueW(environment, L"Path");
    ::RegCloseKey(environment);
}

} // namespace
} // namespace orbanex
