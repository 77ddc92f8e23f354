#include "console.h"
#include "croprun.h"
#include "fileio/folders.h"
#include "handlestream.h"
#include "passfile/passtime.h"
#include "passfile/quicklook.h"
#include "passfile/utctime.h"
#include "quicklookimage.h"
#include "quotedname.h"
#include "timetext.h"

#include <CLI/CLI.hpp>
#include <algorithm>

namespace {

// A value the user typed, as a message shows it: quoted, and escaped where it holds characters
// that could drive the terminal.
std::string Shown(const std::string& text)
{
    const std::string quoted = orbanex::QuotedName(text);
    return quoted == text ? "'" + text + "'" : quoted;
}

// --start or --end: decimal digits only, so "010" is ten and "0x10" no number at all.
orbanex::RangeEnd LineArgument(const char* option, const std::string& text)
{
    const auto line = orbanex::ParseLineNumber(text);
    if (!line)
        throw CLI::ValidationError(option,
                                   Shown(text) + " is not a line number: give decimal digits");
    const bool fits = *line != std::numeric_limits<std::int64_t>::max();
    return {*line, fits ? std::to_string(*line) : text};
}

// --from or --to: the first line shown at that time.
orbanex::RangeEnd TimeArgument(const char* option, const std::string& text)
{
    const auto seconds = orbanex::ParseTimeText(text);
    if (!seconds)
        throw CLI::ValidationError(option,
                                   Shown(text) + " is not a time: give M:SS or whole seconds");
    const std::int64_t line = orbanex::FirstLineAt(*seconds);
    return {line, std::to_string(line)};
}

// --from-utc or --to-utc: checked here, placed in each pass later.
std::string UtcArgument(const char* option, const std::string& text)
{
    if (!orbanex::ParseUtcText(text))
        throw CLI::ValidationError(option, Shown(text) +
                                               " is not a UTC time: give HH:MM:SS[.sss] or "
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
                return "Directory is actually a file: " + orbanex::QuotedName(folder);
            return "Directory does not exist: " + orbanex::QuotedName(folder);
        },
        "DIR", "DIR");
}

// An option written "--name=" with nothing after the "=": CLI11 would take the next argument as
// its value, a file name among them.
void RefuseEmptyAttachedValues(const std::vector<std::string>& arguments)
{
    for (std::size_t i = 1; i < arguments.size() && arguments[i] != "--"; ++i) {
        const std::string& argument = arguments[i];
        if (argument.rfind("--", 0) == 0 && argument.size() > 3 && argument.back() == '=')
            throw CLI::ValidationError(argument.substr(0, argument.size() - 1),
                                       "needs a value: " + Shown(argument) + " gives none");
    }
}

// An empty value is no value: "--quicklook ''" would otherwise mean no picture at all.
CLI::Validator NonEmpty()
{
    return CLI::Validator(
        [](const std::string& value) -> std::string {
            return value.empty() ? "needs a value: '' gives none" : "";
        },
        "");
}

// A usage message names the arguments as they were typed, each quoted as file names are when it
// holds characters that could drive the terminal.
std::string PrintableUsageError(std::string message, std::vector<std::string> arguments)
{
    std::sort(arguments.begin(), arguments.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& argument : arguments) {
        const std::string quoted = orbanex::QuotedName(argument);
        if (argument.empty() || quoted == argument)
            continue;
        for (auto at = message.find(argument); at != std::string::npos;
             at = message.find(argument, at + quoted.size()))
            message.replace(at, argument.size(), quoted);
    }
    return orbanex::PrintableText(message);
}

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
    orbanex::CropCommand request;
    std::string startText;
    std::string endText;
    std::string fromText;
    std::string toText;
    std::string fromUtcText;
    std::string toUtcText;
    std::string channelText;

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
                             ->check(NonEmpty())
                             ->check(ExistingFolder());
    auto* infoFlag = app.add_flag("--info", request.info,
                                  "Crop nothing: show each file's kind, record size, lines and "
                                  "duration, and what its content tells: spacecraft, UTC start "
                                  "and end, layout, partial record, time gaps, lines flagged "
                                  "\"do not use\" and the clean part");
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
    auto* cleanFlag = app.add_flag(
        "--clean", request.clean,
        "Keep only the clean part of the range (the whole pass by default): the signal between "
        "the noise before the satellite rises and after it sets, as --info shows it; a pass with "
        "no verdict on its lines, or no clean part, is refused");
    auto* quickLookOption = app.add_option(
        "--quicklook", request.quickLook,
        "Write the pass's picture to this PNG file instead of cropping (- for the "
        "standard output); a range option marks its start and end lines. Only an "
        "earlier picture orbanex-crop drew is replaced, never the pass or another file");
    auto* channelOption =
        app.add_option("--channel", channelText,
                       "With --quicklook: the channel, 1 to 5 (default 4, thermal infrared), or "
                       "rgb: the day's false colour, channels 1, 2 and 4 as red, green and blue")
            ->check(CLI::IsMember({"1", "2", "3", "4", "5", "rgb"}))
            ->needs(quickLookOption);
    auto* northUpFlag = app.add_flag("--north-up", request.northUp,
                                     "With --quicklook: turn the picture of a pass that went "
                                     "north half a circle, north up (level 1b only: other "
                                     "records do not say which way the pass went)")
                            ->needs(quickLookOption);
    auto* widthOption = app.add_option("--width", request.width,
                                       "With --quicklook: pixels across, 1 to " +
                                           std::to_string(orbanex::kWidestQuickLook) +
                                           " (default 512); lines are scaled by the same factor")
                            ->check(CLI::Range(1, orbanex::kWidestQuickLook))
                            ->needs(quickLookOption);
    for (CLI::Option* option : {outputOption, noClobberFlag, updateHeaderFlag, cleanFlag})
        quickLookOption->excludes(option);
    app.add_flag("-q,--quiet", request.quiet, "Report only errors");
    for (CLI::Option* option : {startOption, endOption, fromOption, toOption, fromUtcOption,
                                toUtcOption, quickLookOption})
        option->check(NonEmpty());
    for (CLI::Option* option : {startOption, endOption, fromOption, toOption, fromUtcOption,
                                toUtcOption, outputOption, noClobberFlag, updateHeaderFlag,
                                quickLookOption, channelOption, northUpFlag, widthOption})
        infoFlag->excludes(option);
    app.footer("Lines are numbered from 1, six to the second; a file of N lines is kept whole\n"
               "by default (lines 1 to N, named STEM-1-(N+1)-crop.EXT). The layout is read from\n"
               "the content: a CLASS archive header, several header records or HRPT frames\n"
               "without a header record are kept as they are, and only whole lines are copied.\n"
               "UTC times come from the records (level 1b) or from the frames' time code, whose\n"
               "year is taken from a date in the file name or else from the file's date.\n"
               "Exit status: 0 when every file succeeded, 1 when any failed, 2 for a usage error,\n"
               "128 + the signal when one stopped it (130 for Ctrl-C); nothing half written\n"
               "is left behind.");

    orbanex::SetUpOutput();
    orbanex::HandleStream out(orbanex::FileHandle::StandardOutput());
    orbanex::HandleStream err(orbanex::FileHandle::StandardError());
    err.setf(std::ios::unitbuf);
    std::vector<std::string> optionsWithValues;
    for (const CLI::Option* option : app.get_options()) {
        if (option->get_expected_max() == 0)
            continue;
        for (const std::string& name : option->get_lnames())
            optionsWithValues.push_back("--" + name);
        for (const std::string& name : option->get_snames())
            optionsWithValues.push_back("-" + name);
    }
    std::vector<std::string> arguments = orbanex::ArgumentsOf(argc, argv, optionsWithValues);
    app.failure_message([&arguments](const CLI::App* failed, const CLI::Error& error) {
        return PrintableUsageError(CLI::FailureMessage::simple(failed, error), arguments);
    });
    std::vector<char*> argumentPointers;
    for (std::string& argument : arguments)
        argumentPointers.push_back(argument.data());
    try {
        RefuseEmptyAttachedValues(arguments);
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
        if (channelOption->count() > 0)
            request.channel = channelText == "rgb" ? orbanex::kFalseColour : std::stoi(channelText);
        if (request.info && request.clean)
            throw CLI::ValidationError("--clean", "crops the clean part; --info crops nothing "
                                                  "and shows the clean part already");
        if (quickLookOption->count() > 0 && request.files.size() != 1)
            throw CLI::ValidationError("--quicklook", "draws one pass: give exactly one FILE");
    } catch (const CLI::Success& asked) {
        // --help or --version: their text must arrive like any other output.
        app.exit(asked, out, err);
        return OutputDelivered(out, err) ? orbanex::kAllSucceeded : orbanex::kSomeFailed;
    } catch (const CLI::ParseError& error) {
        app.exit(error, out, err);
        return orbanex::kUsageError;
    }

    orbanex::CatchInterrupts();
    orbanex::RunContext context{out, err, !request.quiet && orbanex::ErrorsGoToTerminal(),
                                orbanex::InterruptSignal};
    const int status = orbanex::RunCropCommand(request, context);
    if (status >= orbanex::kSignalled)
        return status;
    if (!OutputDelivered(out, err))
        return orbanex::kSomeFailed;
    return status;
}
