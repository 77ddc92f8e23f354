#include "console.h"
#include "fileio/widepath_windows.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace orbanex {

namespace {

std::atomic<int> interrupted{0};

// Runs on a thread of its own; the run sees the flag between two spans and stops cleanly. For
// a closed console, Windows ends the process once this returns, so it waits for the run to stop.
BOOL WINAPI OnConsoleEvent(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        interrupted = SIGINT;
        return TRUE;
    case CTRL_CLOSE_EVENT:
        interrupted = SIGINT;
        ::Sleep(2000);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

std::vector<std::string> ArgumentsOf(int, char*[])
{
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(Utf8Of(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

void SetUpOutput()
{
    ::SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

// A process started with Ctrl-C disabled (start /b, or a parent that asked so) keeps it so.
void CatchInterrupts()
{
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

int InterruptSignal()
{
    return interrupted;
}

bool ErrorsGoToTerminal()
{
    return _isatty(_fileno(stderr));
}

} // namespace orbanex
