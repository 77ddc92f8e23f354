/*
 * Registers the common control classes before building the main window, which may need them, then
 * runs a message loop that gets the form's PreTranslate as a callback.
 */
#include "win32/backgroundrun.h"
#include "win32/mainform.h"

#include <commctrl.h>
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES |
                                                       ICC_PROGRESS_CLASS | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);

    orbanex::win32::TMainForm MainForm;
    MainForm.Show(show);
    return orbanex::win32::RunMessageLoop(
        [&MainForm](MSG& message) { return MainForm.PreTranslate(message); });
}
