/*
 * Starts a program with its standard output and error on two pipes and later collects both texts
 * and the exit status. The constructor forks and keeps the reading ends; Finish drains them until
 * both close, then reaps the child and sets pid_ to -1, which tells the destructor that nothing is
 * left to do.
 */
#include "childprocess.h"

#include <cerrno>
#include <poll.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orbanex::test {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& folder)
{
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0)
        throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::close(out[0]);
        ::close(err[0]);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        // execv finds the end of the arguments by this null pointer.
        args.push_back(nullptr);
        if (::chdir(folder.c_str()) == 0)
            ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    outFd_ = out[0];
    errFd_ = err[0];
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0)
        Finish();
}

std::size_t ChildProcess::UnreadOutput() const
{
    int bytes = 0;
    return ::ioctl(outFd_, FIONREAD, &bytes) == 0 ? static_cast<std::size_t>(bytes) : 0;
}

ProcessResult ChildProcess::Finish()
{
    ProcessResult result;
    pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
    std::string* into[2] = {&result.out, &result.err};
    int open = 2;
    // Both pipes are drained together: reading one to its end first could leave the child blocked
    // on the other, once that is full.
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char chunk[4096];
            const ssize_t got = ::read(fds[i].fd, chunk, sizeof chunk);
            if (got > 0) {
                into[i]->append(chunk, static_cast<std::size_t>(got));
            } else {
                ::close(fds[i].fd);
                // poll skips a negative descriptor, so the other pipe can still be waited for.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // A child killed by signal 9 gives 137, as a shell reports it.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

} // namespace orbanex::test
