#include "console.h"
#include "fileio/paths.h"
#include "fileio/widepath_windows.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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

// The names a wildcard matches in its folder, sorted, each after the folder as it was typed;
// nothing when it matches none.
std::vector<std::string> Matches(const std::string& pattern)
{
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileExW(WidePath(pattern).c_str(), FindExInfoBasic, &entry,
                                             FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return {};
    const std::string folder = pattern.substr(0, pattern.size() - NameOf(pattern).size());
    std::vector<std::string> names;
    do {
        const std::string name = Utf8Of(entry.cFileName);
        if (name != "." && name != "..")
            names.push_back(folder + name);
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// The shell of Windows hands wildcards on as they are, and its programs expand them: * and ?
// can be no part of a Windows name. Options are left alone.
std::vector<std::string> ArgumentsOf(int, char*[],
                                     const std::vector<std::string>& optionsWithValues)
{
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    bool optionsEnded = false;
    bool optionValue = false;
    for (int i = 0; i < count; ++i) {
        const std::string argument = Utf8Of(wide[i]);
        const bool option = !optionsEnded && argument.rfind('-', 0) == 0;
        const bool file = i > 0 && !option && !optionValue;
        optionValue = option && std::find(optionsWithValues.begin(), optionsWithValues.end(),
                                          argument) != optionsWithValues.end();
        optionsEnded = optionsEnded || argument == "--";
        const bool wildcard = file && argument.find_first_of("*?") != std::string::npos;
        const std::vector<std::string> matches =
            wildcard ? Matches(argument) : std::vector<std::string>{};
        if (matches.empty())
            arguments.push_back(argument);
        else
            arguments.insert(arguments.end(), matches.begin(), matches.end());
    }
    ::LocalFree(wide);
    return arguments;
}

void SetUpOutput()
{
    static const UINT original = ::GetConsoleOutputCP();
    if (original != 0 && original != CP_UTF8)
        std::atexit([] { ::SetConsoleOutputCP(original); });
    ::SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

// A process started with Ctrl-C disabled (start /b, or a parent that asked so) keeps it so.
void CatchInterrupts()
{
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

bool StandardOutputClosed()
{
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    return output == nullptr || output == INVALID_HANDLE_VALUE;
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
