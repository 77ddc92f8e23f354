#include "console.h"

#include <csignal>
#include <unistd.h>

namespace orbanex {

namespace {

volatile std::sig_atomic_t caught = 0;

void OnInterrupt(int signal)
{
    if (caught == 0)
        caught = signal;
}

// The signals whose default is to end the process, but for those that tell of a fault in the
// program itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS), after which it
// cannot go on.
std::vector<int> EndingSignals()
{
    std::vector<int> signals{SIGHUP,    SIGINT,  SIGQUIT, SIGPIPE, SIGALRM,
                             SIGTERM,   SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ,
                             SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSTKFLT};
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        signals.push_back(signal);
    return signals;
}

} // namespace

std::vector<std::string> ArgumentsOf(int argc, char* argv[])
{
    return {argv, argv + argc};
}

void SetUpOutput() {}

// Without SA_RESTART: a wait for a FIFO's reader or a terminal ends, and the run looks at the
// signal. Every read and write goes on after an interruption, so nothing is half written.
void CatchInterrupts()
{
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    for (const int signal : EndingSignals()) {
        struct sigaction old {};
        ::sigaction(signal, &action, &old);
        if (old.sa_handler == SIG_IGN)
            ::sigaction(signal, &old, nullptr);
    }
}

int InterruptSignal()
{
    return caught;
}

bool ErrorsGoToTerminal()
{
    return ::isatty(STDERR_FILENO);
}

} // namespace orbanex
