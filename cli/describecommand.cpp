#include "commands.h"
#include "passinfo.h"
#include "passplan.h"
#include "progressline.h"

#include <sstream>

namespace orbanex {

// Each file in one piece, so that a signal never leaves half a description.
void DescribeFiles(RunReport& report)
{
    const CommandRequest& command = report.Command();
    FilesProgress progress(report, command.files.size());
    for (std::size_t index = 0; index < command.files.size(); ++index) {
        const std::string& path = command.files[index];
        report.StopIfInterrupted();
        progress.At(index);
        std::ostringstream line;
        try {
            const PassDescription pass = Select(path, report);
            report.StopIfInterrupted();
            std::optional<RegionLines> region;
            if (command.region) {
                region = RegionLinesOf(pass, command);
                if (!region->lines)
                    NoteTheOtherOrder(path, pass, report);
            }
            if (command.json)
                DescribeAsJson(path, pass, line, region);
            else
                DescribeAsText(path, pass, line, region);
        } catch (const std::exception& error) {
            report.StopIfInterrupted();
            report.Fail(path, Explained(error));
            // A stream of JSON has an object for every file, those that failed too.
            if (!command.json)
                continue;
            line.str({});
            DescribeFailureAsJson(path, Explained(error), line);
        }
        progress.Clear();
        report.Out() << line.str() << std::flush;
    }
}

} // namespace orbanex
