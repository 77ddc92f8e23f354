#pragma once

#include <string>
#include <vector>

namespace orbanex::test {

struct ProcessResult {
    int status = -1; // exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

// A program run as a child process in a given folder, its output collected. On Windows it runs
// in a process group of its own, so that a Ctrl-Break can be sent to it alone.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::string& folder);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    int Pid() const { return pid_; }
    // Bytes the child has written to its standard output that were not read yet: a child that
    // writes more than a pipe holds waits until Finish().
    std::size_t UnreadOutput() const;
    // Waits for the end and collects the output.
    ProcessResult Finish();

private:
    int pid_ = -1;
#ifdef _WIN32
    void* process_ = nullptr;
    void* out_ = nullptr;
    void* err_ = nullptr;
#else
    int outFd_ = -1;
    int errFd_ = -1;
#endif
};

inline ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& folder)
{
    return ChildProcess(argv, folder).Finish();
}

} // namespace orbanex::test
