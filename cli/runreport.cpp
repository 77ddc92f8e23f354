/*
 * Keeps the state shared by the commands of a run: messages go to the error stream after the
 * status line is cleared, failures set a flag, and a signal turns into an Interrupted exception.
 * Long work polls KeepGoingHook to break off, then StopIfInterrupted ends the run. Files are
 * compared by identity, not by the spelling of their paths.
 */
#include "runreport.h"

#include "fileio/fileerror.h"
#include "fileio/folders.h"
#include "quotedname.h"

#include <csignal>

namespace orbanex {

namespace {

constexpr const char* kProgram = "orbanex-crop";

} // namespace

std::string Explained(const std::exception& error)
{
    // The system's own words, as other command-line tools give them; the window's words for the
    // same error ("File not found") would say it twice.
    const auto* fileError = dynamic_cast<const FileError*>(&error);
    if (!fileError || fileError->SystemWords().empty())
        return error.what();
    return fileError->SystemWords();
}

RunReport::RunReport(const CommandRequest& command, RunContext& context)
    : command_(command)
    , context_(context)
{
}

void RunReport::Report(const std::string& path, const std::string& message)
{
    ClearStatus();
    context_.err << kProgram << ": " << QuotedName(path) << ": " << message << "\n";
}

void RunReport::WarnOnce(const std::string& path, const std::string& message)
{
    // The insertion tells whether the message is new; the path is not part of the key, so the same
    // words about a second file stay unsaid.
    if (warned_.insert(message).second)
        Report(path, message);
}

void RunReport::Fail(const std::string& path, const std::string& message)
{
    Report(path, message);
    failed_ = true;
}

std::function<bool()> RunReport::KeepGoingHook() const
{
    // Holds this: the hook must not outlive the report.
    return [this] { return context_.interrupted() == 0; };
}

void RunReport::StopIfInterrupted(const char* message)
{
    const int signal = context_.interrupted();
    if (signal == 0)
        return;
#ifdef SIGPIPE
    // Guards only the message: Interrupted is thrown after a closed pipe as well.
    if (signal != SIGPIPE)
#endif
        context_.err << kProgram << ": " << message << "\n";
    throw Interrupted();
}

void RunReport::AddSource(const FileIdentity& identity, const std::string& path)
{
    sources_.push_back({identity, path});
}

const std::string* RunReport::SourceAt(const std::string& path) const
{
    const auto identity = IdentityAt(path);
    if (!identity)
        return nullptr;
    // The pointer returned reaches into sources_, so a later AddSource may invalidate it.
    for (const Source& source : sources_)
        if (source.identity.SameFileAs(*identity))
            return &source.path;
    return nullptr;
}

bool RunReport::StandardOutputIsASource()
{
    const auto output = StandardOutputFile();
    if (!output)
        return false;
    bool found = false;
    // Goes on after a match so that each such file is reported; failed_ stays as it is, so the
    // caller must act on the result.
    for (const std::string& path : command_.files) {
        const auto identity = IdentityAt(path);
        if (identity && identity->SameFileAs(*output)) {
            Report(path, "input file is output file (the standard output); nothing was done");
            found = true;
        }
    }
    return found;
}

} // namespace orbanex
