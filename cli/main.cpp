#include "croprun.h"
#include "timetext.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int)
{
    interrupted = 1;
}

// Turns a --from or --to text into its first line; a text that is no time is a usage error.
std::string TimeToLine(std::string& text, std::optional<std::int64_t>& line)
{
    const auto seconds = orbanex::ParseTimeText(text);
    if (!seconds)
        return "'" + text + "' is not a time: give M:SS or whole seconds";
    line = orbanex::FirstLineAt(*seconds);
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    orbanex::CropRequest request;
    std::string fromText;
    std::string toText;
    std::optional<std::int64_t> start;
    std::optional<std::int64_t> end;

    CLI::App app("Crops AVHRR pass files to a range of scan lines: writes the header and lines\n"
                 "START to END - 1, byte for byte, as STEM-START-END-crop.EXT beside each file.",
                 "orbanex-crop");
    app.set_version_flag("--version", std::string("orbanex-crop ") + ORBANEX_VERSION);
    app.add_option("FILE", request.files, "Pass files to crop")->required();
    auto* startOption = app.add_option("--start", start, "First line to keep (default 1)");
    auto* endOption =
        app.add_option("--end", end, "Line the range ends before (default: the line count)");
    auto* fromOption = app.add_option("--from", fromText,
                                      "Start as a time from the start of "
                                      "the pass, M:SS or whole seconds");
    auto* toOption = app.add_option("--to", toText, "End as a time, M:SS or whole seconds");
    startOption->excludes(fromOption);
    endOption->excludes(toOption);
    auto* outputOption = app.add_option("--output-dir", request.outputDir,
                                        "Write the crops here instead of beside the sources")
                             ->check(CLI::ExistingDirectory);
    auto* infoFlag = app.add_flag("--info", request.info,
                                  "Crop nothing: show each file's kind, record size, lines and "
                                  "duration");
    app.add_flag("--json", request.json, "With --info: one JSON object per line")->needs(infoFlag);
    auto* noClobberFlag =
        app.add_flag("--no-clobber", request.noClobber, "Skip a file whose crop exists already");
    app.add_flag("-q,--quiet", request.quiet, "Report only errors");
    for (CLI::Option* option :
         {startOption, endOption, fromOption, toOption, outputOption, noClobberFlag})
        infoFlag->excludes(option);
    app.footer("Lines are numbered from 1, six to the second. Exit status: 0 when every file\n"
               "succeeded, 1 when any failed, 2 for a usage error, 130 when interrupted.");

    try {
        app.parse(argc, argv);
        std::string problem;
        if (!fromText.empty() && problem.empty())
            problem = TimeToLine(fromText, start);
        if (!toText.empty() && problem.empty())
            problem = TimeToLine(toText, end);
        if (!problem.empty())
            throw CLI::ValidationError(problem);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        app.exit(error);
        return orbanex::kUsageError;
    }
    request.start = start;
    request.end = end;

    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);

    orbanex::RunContext context{std::cout, std::cerr, !request.quiet && ::isatty(STDERR_FILENO),
                                [] { return interrupted != 0; }};
    return orbanex::RunCropCommand(request, context);
}
