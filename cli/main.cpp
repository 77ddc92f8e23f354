#include "console.h"
#include "croprun.h"
#include "fileio/folders.h"
#include "passfile/utctime.h"
#include "timetext.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace {

// --start or --end: decimal digits only, so "010" is ten and "0x10" no number at all.
orbanex::RangeEnd LineArgument(const char* option, const std::string& text)
{
    const auto line = orbanex::ParseLineNumber(text);
    if (!line)
        throw CLI::ValidationError(option,
                                   "'" + text + "' is not a line number: give decimal digits");
    const bool fits = *line != std::numeric_limits<std::int64_t>::max();
    return {*line, fits ? std::to_string(*line) : text};
}

// --from or --to: the first line shown at that time.
orbanex::RangeEnd TimeArgument(const char* option, const std::string& text)
{
    const auto seconds = orbanex::ParseTimeText(text);
    if (!seconds)
        throw CLI::ValidationError(option,
                                   "'" + text + "' is not a time: give M:SS or whole seconds");
    const std::int64_t line = orbanex::FirstLineAt(*seconds);
    return {line, std::to_string(line)};
}

// --from-utc or --to-utc: checked here, placed in each pass later.
std::string UtcArgument(const char* option, const std::string& text)
{
    if (!orbanex::ParseUtcText(text))
        throw CLI::ValidationError(option, "'" + text +
                                               "' is not a UTC time: give HH:MM:SS[.sss] or "
                                               "YYYY-MM-DDTHH:MM:SS[.sss]Z");
    return text;
}

// CLI11's own check reads names in the system's code page; this one takes UTF-8 everywhere.
CLI::Validator ExistingFolder()
{
    return CLI::Validator(
        [](const std::string& folder) -> std::string {
            if (orbanex::FolderExists(folder))
                return {};
            if (orbanex::PathExists(folder))
                return "Directory is actually a file: " + folder;
            return "Directory does not exist: " + folder;
        },
        "DIR", "DIR");
}

// What was written to the standard output must have arrived: a full disk or a closed pipe is an
// error, not a quiet success.
bool OutputDelivered()
{
    std::cout.flush();
    const bool delivered = std::cout && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!delivered)
        std::cerr << "orbanex-crop: cannot write the standard output: " << std::strerror(errno)
                  << "\n";
    return delivered;
}

} // namespace

int main(int argc, char* argv[])
{
    orbanex::CropCommand request;
    std::string startText;
    std::string endText;
    std::string fromText;
    std::string toText;
    std::string fromUtcText;
    std::string toUtcText;

    CLI::App app("Crops AVHRR pass files to a range of scan lines: writes the header and lines\n"
                 "START to END - 1, byte for byte, as STEM-START-END-crop.EXT beside each file.",
                 "orbanex-crop");
    app.set_version_flag("--version", std::string("orbanex-crop ") + ORBANEX_VERSION);
    app.add_option("FILE", request.files, "Pass files to crop")->required();
    auto* startOption = app.add_option("--start", startText, "First line to keep (default 1)");
    auto* endOption = app.add_option("--end", endText,
                                     "Line the range ends before; the line count + 1 keeps the "
                                     "last line (default: every line is kept)");
    auto* fromOption = app.add_option("--from", fromText,
                                      "Start as a time from the start of "
                                      "the pass, M:SS or whole seconds");
    auto* toOption = app.add_option("--to", toText, "End as a time, M:SS or whole seconds");
    auto* fromUtcOption = app.add_option("--from-utc", fromUtcText,
                                         "Start at the first line at or after this UTC time: "
                                         "HH:MM:SS[.sss] or YYYY-MM-DDTHH:MM:SS[.sss]Z");
    auto* toUtcOption =
        app.add_option("--to-utc", toUtcText, "End with the last line at or before this UTC time");
    for (CLI::Option* option : {fromOption, fromUtcOption})
        startOption->excludes(option);
    fromOption->excludes(fromUtcOption);
    for (CLI::Option* option : {toOption, toUtcOption})
        endOption->excludes(option);
    toOption->excludes(toUtcOption);
    auto* outputOption = app.add_option("--output-dir", request.outputDir,
                                        "Write the crops here instead of beside the sources")
                             ->check(ExistingFolder());
    auto* infoFlag = app.add_flag("--info", request.info,
                                  "Crop nothing: show each file's kind, record size, lines and "
                                  "duration, and what its content tells: spacecraft, UTC start "
                                  "and end, layout, partial record, time gaps, lines flagged "
                                  "\"do not use\"");
    app.add_flag("--json", request.json,
                 "With --info: one JSON object per line; a name that is not UTF-8 is also given "
                 "as file_hex, its bytes in hexadecimal")
        ->needs(infoFlag);
    auto* noClobberFlag =
        app.add_flag("--no-clobber", request.noClobber, "Skip a file whose crop exists already");
    auto* updateHeaderFlag =
        app.add_flag("--update-header", request.updateHeader,
                     "Make a level-1b crop describe itself: header counts and times, data set "
                     "names and scan-line numbers (by default the header is kept byte for byte)");
    auto* quickLookOption =
        app.add_option("--quicklook", request.quickLook,
                       "Write the pass's picture to this PNG file instead of cropping; a range "
                       "option marks its first and last lines");
    auto* channelOption = app.add_option("--channel", request.channel,
                                         "With --quicklook: the channel, 1 to 5 (default 4, "
                                         "thermal infrared)")
                              ->check(CLI::Range(1, 5))
                              ->needs(quickLookOption);
    auto* widthOption = app.add_option("--width", request.width,
                                       "With --quicklook: pixels across, 1 to 2048 (default 512); "
                                       "lines are scaled by the same factor")
                            ->check(CLI::Range(1, 2048))
                            ->needs(quickLookOption);
    for (CLI::Option* option : {outputOption, noClobberFlag, updateHeaderFlag})
        quickLookOption->excludes(option);
    app.add_flag("-q,--quiet", request.quiet, "Report only errors");
    for (CLI::Option* option :
         {startOption, endOption, fromOption, toOption, fromUtcOption, toUtcOption, outputOption,
          noClobberFlag, updateHeaderFlag, quickLookOption, channelOption, widthOption})
        infoFlag->excludes(option);
    app.footer("Lines are numbered from 1, six to the second; a file of N lines is kept whole\n"
               "by default (lines 1 to N, named STEM-1-(N+1)-crop.EXT). The layout is read from\n"
               "the content: a CLASS archive header, several header records or HRPT frames\n"
               "without a header record are kept as they are, and only whole lines are copied.\n"
               "UTC times come from the records (level 1b) or from the frames' time code, whose\n"
               "year is taken from a date in the file name or else from the file's date.\n"
               "Exit status: 0 when every file succeeded, 1 when any failed, 2 for a usage error,\n"
               "130 when interrupted.");

    orbanex::SetUpOutput();
    std::vector<std::string> arguments = orbanex::ArgumentsOf(argc, argv);
    std::vector<char*> argumentPointers;
    for (std::string& argument : arguments)
        argumentPointers.push_back(argument.data());
    try {
        app.parse(static_cast<int>(argumentPointers.size()), argumentPointers.data());
        if (startOption->count() > 0)
            request.start = LineArgument("--start", startText);
        if (fromOption->count() > 0)
            request.start = TimeArgument("--from", fromText);
        if (endOption->count() > 0)
            request.end = LineArgument("--end", endText);
        if (toOption->count() > 0)
            request.end = TimeArgument("--to", toText);
        if (fromUtcOption->count() > 0)
            request.fromUtc = UtcArgument("--from-utc", fromUtcText);
        if (toUtcOption->count() > 0)
            request.toUtc = UtcArgument("--to-utc", toUtcText);
        if (quickLookOption->count() > 0 && request.files.size() != 1)
            throw CLI::ValidationError("--quicklook", "draws one pass: give exactly one FILE");
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        app.exit(error);
        return orbanex::kUsageError;
    }

    orbanex::CatchInterrupts();
    orbanex::RunContext context{std::cout, std::cerr,
                                !request.quiet && orbanex::ErrorsGoToTerminal(),
                                orbanex::Interrupted};
    const int status = orbanex::RunCropCommand(request, context);
    if (!OutputDelivered() && status == orbanex::kAllSucceeded)
        return orbanex::kSomeFailed;
    return status;
}
