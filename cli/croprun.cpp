/*
 * Runs the one mode a request asks for and turns its outcome into the exit status.
 */
#include "croprun.h"

#include "commands.h"

namespace orbanex {

int RunCommandRequest(const CommandRequest& command, RunContext& context)
{
    RunReport report(command, context);
    if (report.StandardOutputIsASource())
        return kSomeFailed;
    // The first match wins: with both quickLook and info set, only the picture is drawn.
    try {
        if (!command.quickLook.empty())
            DrawPicture(report);
        else if (!command.footprint.empty())
            WriteFootprint(report);
        else if (command.info)
            DescribeFiles(report);
        else
            CropFiles(report);
    } catch (const Interrupted&) {
        // Ctrl-C, signal 2, gives 128 + 2 = 130, even when files had already failed.
        return kSignalled + context.interrupted();
    }
    return report.Failed() ? kSomeFailed : kAllSucceeded;
}

} // namespace orbanex
