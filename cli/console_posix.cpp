#include "console.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace orbanex {

namespace {

volatile std::sig_atomic_t caught = 0;
bool outputClosed = false;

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

std::vector<std::string> ArgumentsOf(int argc, char* argv[], const std::vector<std::string>&)
{
    return {argv, argv + argc};
}

// A descriptor 0 to 2 that the program was started without would be taken by the first file it
// opens, and its output would land there: each is opened onto the null device first.
void SetUpOutput()
{
    for (int standard = STDIN_FILENO; standard <= STDERR_FILENO; ++standard) {
        if (::fcntl(standard, F_GETFD) != -1)
            continue;
        if (standard == STDOUT_FILENO)
            outputClosed = true;
        const int null = ::open("/dev/null", standard == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != standard) {
            ::dup2(null, standard);
            ::close(null);
        }
    }
}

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

bool StandardOutputClosed()
{
    return outputClosed;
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
