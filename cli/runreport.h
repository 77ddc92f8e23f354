#pragma once

#include "croprun.h"
#include "fileio/filehandle.h"

#include <exception>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace orbanex {

// The run was stopped by a signal; nothing more is done.
struct Interrupted {};

// An error as the command line shows it: a file error in the system's own words ("Is a
// directory"), as other command-line tools give them.
std::string Explained(const std::exception& error);

// What every command of a run shares: the command line, the files it reads, the report of each
// file that failed, and the signal that stops it.
class RunReport {
public:
    RunReport(const CommandRequest& command, RunContext& context);

    const CommandRequest& Command() const { return command_; }
    std::ostream& Out() { return context_.out; }
    std::ostream& Err() { return context_.err; }
    bool ShowProgress() const { return context_.showProgress; }
    // The program was started without a standard output: what is sent there goes nowhere.
    bool StandardOutputClosed() const { return context_.outputClosed; }

    // "orbanex-crop: 'path': message" on the error stream, the status line cleared first.
    void Report(const std::string& path, const std::string& message);
    // A line on the terminal that shows how far the run is, cleared by `clear` before anything
    // is said; none, nothing to clear.
    void SetStatusLine(std::function<void()> clear) { clearStatus_ = std::move(clear); }
    // Clears the status line, before a line is written to the standard output.
    void ClearStatus()
    {
        if (clearStatus_)
            clearStatus_();
    }
    // Reported the first time the run meets `message`, whatever the path.
    void WarnOnce(const std::string& path, const std::string& message);
    bool Warned(const std::string& message) const { return warned_.contains(message); }
    // Reported, and the run ends with kSomeFailed.
    void Fail(const std::string& path, const std::string& message);
    bool Failed() const { return failed_; }

    // Whether no signal has come, to be asked while reading and writing.
    std::function<bool()> KeepGoingHook() const;
    // Once a signal has come, says `message` and throws Interrupted; a closed pipe is the reader's
    // own doing (`| head`) and is not reported.
    void StopIfInterrupted(const char* message = "interrupted; nothing more was written");

    // The files the run reads, however their paths are spelt.
    void AddSource(const FileIdentity& identity, const std::string& path);
    // The path of the source that stands at `path`, or nullptr.
    const std::string* SourceAt(const std::string& path) const;

    // Whatever the run prints would land in a file it reads (`--info x.hrp >> x.hrp`, or a
    // picture sent there): as cat does, each such file is reported and nothing is done.
    bool StandardOutputIsASource();

private:
    struct Source {
        FileIdentity identity;
        std::string path;
    };

    const CommandRequest& command_;
    RunContext& context_;
    bool failed_ = false;
    std::set<std::string> warned_;
    std::function<void()> clearStatus_;
    std::vector<Source> sources_;
};

} // namespace orbanex
