#include "console.h"

#include <csignal>
#include <unistd.h>

namespace orbanex {

namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int)
{
    interrupted = 1;
}

} // namespace

std::vector<std::string> ArgumentsOf(int argc, char* argv[])
{
    return {argv, argv + argc};
}

void SetUpOutput() {}

void CatchInterrupts()
{
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction old {};
        ::sigaction(signal, nullptr, &old);
        if (old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        ::sigaction(signal, &action, nullptr);
    }
}

bool Interrupted()
{
    return interrupted != 0;
}

bool ErrorsGoToTerminal()
{
    return ::isatty(STDERR_FILENO);
}

} // namespace orbanex
