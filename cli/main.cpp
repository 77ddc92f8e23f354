#include "commandline.h"
#include "console.h"
#include "croprun.h"
#include "handlestream.h"

namespace {

// What was written to the standard output must have arrived: a full disk or a closed pipe is an
// error, not a quiet success.
bool OutputDelivered(orbanex::HandleStream& out, std::ostream& err)
{
    out.flush();
    if (out)
        return true;
    err << "orbanex-crop: cannot write the standard output: " << out.Failure() << "\n";
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    orbanex::CommandLine commandLine;
    orbanex::SetUpOutput();
    orbanex::HandleStream out(orbanex::FileHandle::StandardOutput());
    orbanex::HandleStream err(orbanex::FileHandle::StandardError());
    err.setf(std::ios::unitbuf);
    try {
        commandLine.Parse(orbanex::ArgumentsOf(argc, argv, commandLine.OptionsWithValues()));
    } catch (const CLI::Success& asked) {
        // --help or --version: their text must arrive like any other output.
        commandLine.App().exit(asked, out, err);
        return OutputDelivered(out, err) ? orbanex::kAllSucceeded : orbanex::kSomeFailed;
    } catch (const CLI::ParseError& error) {
        commandLine.App().exit(error, out, err);
        return orbanex::kUsageError;
    }

    orbanex::CatchInterrupts();
    const orbanex::CommandRequest& command = commandLine.Command();
    orbanex::RunContext context{out, err, !command.quiet && orbanex::ErrorsGoToTerminal(),
                                orbanex::InterruptSignal, orbanex::StandardOutputClosed()};
    const int status = orbanex::RunCommandRequest(command, context);
    if (status >= orbanex::kSignalled)
        return status;
    if (!OutputDelivered(out, err))
        return orbanex::kSomeFailed;
    return status;
}
