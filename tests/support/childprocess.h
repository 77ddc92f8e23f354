#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace orbanex::test {

struct ProcessResult {
    int status = -1; // exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

// A program run as a child process in a given folder, its output collected.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::string& folder);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    pid_t Pid() const { return pid_; }
    // Bytes the child has written to its standard output that were not read yet: a child that
    // writes more than a pipe holds waits until Finish().
    std::size_t UnreadOutput() const;
    // Waits for the end and collects the output.
    ProcessResult Finish();

private:
    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
};

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& folder);

} // namespace orbanex::test
