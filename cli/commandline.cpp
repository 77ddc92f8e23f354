/*
 * Turns the typed arguments into one CommandRequest, letting CLI11 do the parsing and checking the
 * rest by hand. The constructor registers the options and the rules between them; Parse keeps the
 * arguments, runs the parser over them and then has TakeValues convert the raw texts. Plain
 * options go straight into command_, while ranges, regions, margins, channels and orbits wait in
 * text members so that a bad value can be quoted as it was typed. Hand-made checks throw
 * CLI::ValidationError, so they reach the caller the same way as the parser's own errors. Usage
 * messages are reworded and have their arguments quoted only when the error is shown.
 */
#include "commandline.h"

#include "argumenttext.h"
#include "console.h"
#include "fileio/folders.h"
#include "fileio/smallfile.h"
#include "helptext.h"
#include "orbitarguments.h"
#include "outputtarget.h"
#include "passfile/passtimes.h"
#include "passfile/utctime.h"
#include "picture/quicklook.h"
#include "places/geojsonregion.h"
#include "quicklookimage.h"
#include "quotedname.h"
#include "runreport.h"
#include "settings/decimaltext.h"
#include "timetext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orbanex {

namespace {

// --start or --end: decimal digits only, so "010" is ten and "0x10" no number at all.
RangeEnd LineArgument(const char* option, const std::string& text)
{
    const auto line = ParseLineNumber(text);
    if (!line)
        throw CLI::ValidationError(option,
                                   Shown(text) + " is not a line number: give decimal digits");
    const bool fits = *line != std::numeric_limits<std::int64_t>::max();
    return {*line, fits ? std::to_string(*line) : text};
}

// --from or --to: the first line shown at that time; with a "-" before it, that long before the
// end of the pass.
RangeEnd TimeArgument(const char* option, const std::string& text)
{
    // The empty test comes first because front() on an empty string is undefined. Only one "-" is
    // taken off, so what follows it must be a time by itself.
    const bool fromEnd = !text.empty() && text.front() == '-';
    const auto ms = ParseTimeText(fromEnd ? text.substr(1) : text);
    if (!ms)
        throw CLI::ValidationError(option, Shown(text) +
                                               " is not a time: give SECONDS, M:SS or H:MM:SS, "
                                               "with decimals or a \"-\" for before the end");
    // Multiplying before the integer division keeps part seconds: at six lines to the second,
    // "-1.5" is 1500 ms, and 1500 * 6 / 1000 gives 9 lines, where dividing first would give 6. The
    // result is a distance from the end, not a line number, so the typed text goes with it until
    // the pass's length is known.
    if (fromEnd)
        return {*ms * kLinesPerSecond / 1000, text, true, true};
    // Counted from the start, the line is known without the pass, so its number becomes the text
    // and the last flag stays false.
    const std::int64_t line = FirstLineAtMs(*ms);
    return {line, std::to_string(line), true, false};
}

// --from-utc or --to-utc: checked here, placed in each pass later.
std::string UtcArgument(const char* option, const std::string& text)
{
    // Only the form is tested and the parsed value is dropped. A bare HH:MM names no day, so the
    // text itself goes on to be matched with each pass.
    if (!ParseUtcText(text))
        throw CLI::ValidationError(option, Shown(text) +
                                               " is not a UTC time: give HH:MM[:SS[.sss]] or "
                                               "YYYY-MM-DDTHH:MM[:SS[.sss]]Z");
    return text;
}

// A region drawn in a GeoJSON file; a larger file than any region needs is refused unread.
Region RegionFromFile(const std::string& path)
{
    // 64 << 20 is 67,108,864 bytes, the 64 MiB that the refusal below names; the two have to
    // change together.
    constexpr std::int64_t kLargestRegionFile = 64 << 20;
    try {
        // No text back means the file was turned down. The refusal is thrown inside this try, so
        // the handler below puts the file's name in front of it like any other.
        auto text = SmallFileText(path, kLargestRegionFile);
        if (!text)
            throw RegionRefused("is not a GeoJSON file of 64 MiB or less");
        return RegionFromGeoJson(std::move(*text));
    } catch (const RegionRefused& refused) {
        // A refusal reads on from the name, as in "'land.json' is not a GeoJSON file of 64 MiB or
        // less". Other errors are statements of their own and follow a colon instead.
        throw CLI::ValidationError("--region", Shown(path) + " " + refused.what());
    } catch (const std::exception& error) {
        throw CLI::ValidationError("--region", Shown(path) + ": " + Explained(error));
    }
}

// --region SOUTH,WEST,NORTH,EAST, or a GeoJSON file when it is not four numbers. Text that is
// only numbers is a box however wrong; anything else names a file, one that may not be there.
Region RegionArgument(const std::string& text)
{
    // Each part comes back as a number or as nullopt, so both the count and every entry have to be
    // looked at before the values are used.
    const std::vector<std::optional<double>> degrees = DecimalsOf(text);
    if (degrees.size() != 4 ||
        std::find(degrees.begin(), degrees.end(), std::nullopt) != degrees.end()) {
        // "10,20,30" has three numbers and no other characters, so it is reported as a bad region,
        // unless a file of that very name exists. "land.json" holds letters and goes to the file
        // reader even when it is missing, which gives an error about the file. Four numbers never
        // get here, so they are a box even where a file has that name.
        if (PathExists(text) || text.find_first_not_of("0123456789+-., ") != std::string::npos)
            return RegionFromFile(text);
        throw CLI::ValidationError("--region", Shown(text) +
                                                   " is not a region: give SOUTH,WEST,NORTH,EAST "
                                                   "in degrees or a GeoJSON file");
    }
    // Four numbers can still make no region; Box decides that, and its reason is shown after the
    // text as typed.
    try {
        return Region::Box(*degrees[0], *degrees[1], *degrees[2], *degrees[3]);
    } catch (const RegionRefused& refused) {
        throw CLI::ValidationError("--region", Shown(text) + ": " + refused.what());
    }
}

// --margin: seconds, as lines.
std::int32_t MarginArgument(const std::string& text)
{
    // A day at six lines to the second is 518,400 lines, so a margin within this limit fits the
    // 32-bit result.
    constexpr double kLongestMargin = 86'400;
    const auto seconds = DecimalOf(text);
    if (!seconds || *seconds < 0 || *seconds > kLongestMargin)
        throw CLI::ValidationError("--margin",
                                   Shown(text) + " is not a margin: give seconds, 0 to 86400");
    // Rounds to the nearest line, halves upwards: 0.25 s is 1.5 lines and becomes 2. The range
    // test above has to come before this cast.
    return static_cast<std::int32_t>(std::lround(*seconds * kLinesPerSecond));
}

// CLI11's own check reads names in the system's code page; this one takes UTF-8 everywhere.
CLI::Validator ExistingFolder()
{
    // CLI11 takes an empty string from a validator as acceptance and anything else as the error to
    // show.
    return CLI::Validator(
        [](const std::string& folder) -> std::string {
            if (FolderExists(folder))
                return {};
            // Reached only when the path is no folder, so whatever exists there is reported as a
            // file; a path that is not there gets the other message.
            if (PathExists(folder))
                return "Directory is actually a file: " + QuotedName(folder);
            return "Directory does not exist: " + QuotedName(folder);
        },
        "DIR", "DIR");
}

// An option written "--name=" with nothing after the "=": CLI11 would take the next argument as
// its value, a file name among them.
void RefuseEmptyAttachedValues(const std::vector<std::string>& arguments)
{
    // Starts at 1 to pass over the program's name, and stops at "--", after which arguments are
    // file names and may end in "=".
    for (std::size_t i = 1; i < arguments.size() && arguments[i] != "--"; ++i) {
        const std::string& argument = arguments[i];
        // The shortest argument refused is "--x=", four characters; "--=" names no option and is
        // left to the parser. The error carries the name without its "=", so "--from=" is reported
        // against --from.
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
    // Longest first, so that an argument which is also part of a longer one is not replaced inside
    // it, after which the longer one would no longer be found. The vector is a copy, so the
    // caller's order stays as it was.
    std::sort(arguments.begin(), arguments.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& argument : arguments) {
        const std::string quoted = QuotedName(argument);
        // An empty argument would be found at every position, and as each replacement lengthens
        // the message, the loop below would not end.
        if (argument.empty() || quoted == argument)
            continue;
        // The search goes on after the replacement because the quoted form may hold the argument
        // itself and would otherwise be quoted again and again.
        for (auto at = message.find(argument); at != std::string::npos;
             at = message.find(argument, at + quoted.size()))
            message.replace(at, argument.size(), quoted);
    }
    // The parser may show just a piece of an argument, such as the value out of "--name=value",
    // which the search for whole arguments misses. This last pass covers what is left.
    return PrintableText(message);
}

// The help is written by hand, to be read: grouped, its values named, its rules stated once.
class HelpPage : public CLI::FormatterBase {
public:
    // The parser's option list is not consulted, so a new or changed option has to be written into
    // kHelpText as well as registered below.
    std::string make_help(const CLI::App*, std::string, CLI::AppFormatMode) const override
    {
        return kHelpText;
    }
};

// A usage error in this program's words, not the parser's.
std::string UsageWords(const CLI::Error& error)
{
    // The tests below match the wording and error names of CLI11, so a change of that library's
    // texts can make a case stop matching; the message then comes out unchanged.
    const std::string what = error.what();
    const std::string name = error.get_name();
    const std::size_t colon = what.find(": ");
    // "The following argument was not expected: -x" becomes "unexpected argument -x": the text
    // after ": " is kept, two characters past the colon.
    if (what.rfind("The following argument", 0) == 0)
        return "unexpected argument" +
               std::string(what.find("arguments") != std::string::npos ? "s " : " ") +
               what.substr(colon + 2);
    // Tied to the name FILE given to the positional option in the constructor; renaming it there
    // means renaming it here.
    if (name == "RequiredError" && what.rfind("FILE", 0) == 0)
        return "no FILE given: name the pass files to work on";
    // Keeps what stands before the first colon, which is the option's name, and drops the parser's
    // count of values.
    if (name == "ArgumentMismatch")
        return what.substr(0, what.find(':')) + " needs a value";
    if (name == "ExcludesError") {
        // " excludes " is ten characters with its spaces, hence the + 10: "--start excludes
        // --from" becomes "--start and --from cannot be given together".
        const std::size_t excludes = what.find(" excludes ");
        if (excludes != std::string::npos)
            return what.substr(0, excludes) + " and " + what.substr(excludes + 10) +
                   " cannot be given together";
    }
    return what;
}

} // namespace

// The order of the Define calls matters: later ones build rules on option pointers that earlier
// ones set, and those pointers are null until then. CLI11 keeps references to this object's
// members and the failure message keeps `this`, so the object must stay where it was built.
CommandLine::CommandLine()
    : app_("Crops AVHRR pass files to a range of scan lines: writes the header and lines\n"
           "START to END - 1, byte for byte, as STEM-START-END-crop.EXT beside each file.",
           "orbanex-crop")
{
    app_.set_version_flag(
        "--version", std::string("orbanex-crop ") + ORBANEX_VERSION + "\n" + ORBANEX_COPYRIGHT +
                         ".\n"
                         "MIT licence: see LICENSE, beside this program's documentation. It\n"
                         "holds Natural Earth's land (public domain) and links zlib and CLI11,\n"
                         "each under its own licence (THIRD-PARTY-NOTICES).\n"
                         "There is NO WARRANTY, to the extent permitted by law.");
    // The target is a vector, so FILE takes one name or many; being required, it leaves at least
    // one in command_.files after a successful parse.
    app_.add_option("FILE", command_.files, "Pass files to crop")->required();
    DefineRange();
    DefineCropOptions();
    DefinePictureOptions();
    DefineOrbitOptions();
    DefineRules();
    app_.formatter(std::make_shared<HelpPage>());
    // Runs when an error is shown, not when it is set, so it reads the arguments that Parse has
    // stored by then. UsageWords has to come first, since it looks for the parser's own wording,
    // which quoting could alter.
    app_.failure_message([this](const CLI::App*, const CLI::Error& error) {
        return "orbanex-crop: " + PrintableUsageError(UsageWords(error), arguments_) +
               "\nTry 'orbanex-crop --help' for more information.\n";
    });
}

// --start and --end in lines, --from and --to in time from the start, --from-utc and --to-utc;
// one of each end at most.
void CommandLine::DefineRange()
{
    // The range options keep plain text here; TakeValues turns it into lines once the parser has
    // accepted the whole command line.
    startOption_ = app_.add_option("--start", startText_, "First line to keep (default 1)");
    endOption_ = app_.add_option("--end", endText_,
                                 "Line the range ends before; the line count + 1 keeps the "
                                 "last line (default: every line is kept)");
    fromOption_ = app_.add_option("--from", fromText_,
                                  "Start as a time from the start of the pass: SECONDS, M:SS or "
                                  "H:MM:SS, decimals allowed; -TIME counts back from its end");
    toOption_ =
        app_.add_option("--to", toText_, "End as a time, as --from; past the pass's end, its end");
    fromUtcOption_ = app_.add_option("--from-utc", fromUtcText_,
                                     "Start at the first line at or after this UTC time: "
                                     "HH:MM[:SS[.sss]] or YYYY-MM-DDTHH:MM[:SS[.sss]]Z");
    toUtcOption_ = app_.add_option("--to-utc", toUtcText_,
                                   "End with the last line at or before this UTC time");
    regionOption_ = app_.add_option(
        "--region", regionText_,
        "Keep the lines whose scan crosses this region, SOUTH,WEST,NORTH,EAST in degrees "
        "(WEST > EAST crosses the date line) or a GeoJSON file of polygons, from the earth "
        "location of level-1b records or the orbit --tle gives; a pass that does not cross it "
        "is reported, nothing is written for it, and it is no failure");
    // --region has to be registered before this, because its pointer is what needs() is given.
    marginOption_ = app_.add_option("--margin", marginText_,
                                    "With --region: seconds of lines kept before and after the "
                                    "region's (default 0)")
                        ->needs(regionOption_);
    // CLI11 records an exclusion on both options, so one call covers a pair whichever was typed
    // first. A region sets both ends by itself, so it bars all six.
    for (CLI::Option* option :
         {startOption_, endOption_, fromOption_, toOption_, fromUtcOption_, toUtcOption_})
        regionOption_->excludes(option);
    // These loops and single calls bar each pair among the three ways to give a start, and
    // likewise among the three for an end. A start and an end of different kinds may still be
    // mixed, as in --start 100 --to 5:00.
    for (CLI::Option* option : {fromOption_, fromUtcOption_})
        startOption_->excludes(option);
    fromOption_->excludes(fromUtcOption_);
    for (CLI::Option* option : {toOption_, toUtcOption_})
        endOption_->excludes(option);
    toOption_->excludes(toUtcOption_);
}

// These options write straight into command_. The pointers are kept for the rules that the later
// Define methods add; --json needs none, as its one rule is given here.
void CommandLine::DefineCropOptions()
{
    // Validators run in the order they are added and stop at the first error, so '' is reported as
    // a missing value rather than as a folder that does not exist.
    outputOption_ = app_.add_option("--output-dir", command_.outputDir,
                                    "Write the crops here instead of beside the sources")
                        ->check(NonEmpty())
                        ->check(ExistingFolder());
    infoFlag_ = app_.add_flag("--info", command_.info,
                              "Crop nothing: show each file's kind, record size, lines and "
                              "duration, and what its content tells: spacecraft, UTC start "
                              "and end, layout, partial record, time gaps, lines flagged "
                              "\"do not use\" and the clean part");
    app_.add_flag("--json", command_.json,
                  "With --info: one JSON object per line; a name that is not UTF-8 is also given "
                  "as file_hex, its bytes in hexadecimal")
        ->needs(infoFlag_);
    noClobberFlag_ =
        app_.add_flag("--no-clobber", command_.noClobber, "Skip a file whose crop exists already");
    updateHeaderFlag_ =
        app_.add_flag("--update-header", command_.updateHeader,
                      "Make a level-1b crop describe itself: header counts and times, data set "
                      "names and scan-line numbers (by default the header is kept byte for byte)");
    cleanFlag_ = app_.add_flag(
        "--clean", command_.clean,
        "Keep only the clean part of the range (the whole pass by default): the signal between "
        "the noise before the satellite rises and after it sets, as --info shows it; a pass with "
        "no verdict on its lines, or no clean part, is refused");
}

// The picture instead of a crop, and its choices.
void CommandLine::DefinePictureOptions()
{
    quickLookOption_ = app_.add_option(
        "--quicklook", command_.quickLook,
        "Write the pass's picture to this PNG file instead of cropping (- for the "
        "standard output), or to a folder (one that exists, or a name ending in /), one "
        "picture a pass, named after it (pass.hpt.png); a range option marks its start and "
        "end lines. Only an earlier picture orbanex-crop drew is replaced, never the pass or "
        "another file");
    // The list of members is what lets TakeValues convert the text with no check of its own: it is
    // "rgb" or a single digit from 1 to 5.
    channelOption_ =
        app_.add_option("--channel", channelText_,
                        "With --quicklook: the channel, 1 to 5 (default 4, thermal infrared), or "
                        "rgb: the day's false colour, channels 1, 2 and 4 as red, green and blue")
            ->check(CLI::IsMember({"1", "2", "3", "4", "5", "rgb"}))
            ->needs(quickLookOption_);
    northUpFlag_ = app_.add_flag("--north-up", command_.northUp,
                                 "With --quicklook: turn the picture of a pass that went "
                                 "north half a circle, north up (the way it went from level-1b "
                                 "records, or from the orbit --tle gives)")
                       ->needs(quickLookOption_);
    coastlinesFlag_ =
        app_.add_flag("--coastlines", command_.coastlines,
                      "With --quicklook: draw the coasts (Natural Earth's, 1:50m) yellow and the "
                      "lines of latitude and longitude every 10 degrees pale blue over the "
                      "picture, where its lines' places are known (level-1b records, or the orbit "
                      "--tle gives)")
            ->needs(quickLookOption_);
    // Both limits are allowed, and the upper one comes from kWidestQuickLook in the help text and
    // the check alike, so they cannot drift apart.
    widthOption_ = app_.add_option("--width", command_.width,
                                   "With --quicklook: pixels across, 1 to " +
                                       std::to_string(kWidestQuickLook) +
                                       " (default 512); lines are scaled by the same factor")
                       ->check(CLI::Range(1, kWidestQuickLook))
                       ->needs(quickLookOption_);
    // These shape a crop, and a picture replaces the crop. The range options are not barred,
    // because a picture marks their lines.
    for (CLI::Option* option : {outputOption_, noClobberFlag_, updateHeaderFlag_, cleanFlag_})
        quickLookOption_->excludes(option);
    footprintOption_ = app_.add_option(
        "--footprint", command_.footprint,
        "Write the pass's outline to this GeoJSON file instead of cropping (- for the standard "
        "output): its swath's edges and its first and last lines, cut at the date line, from "
        "the earth location of level-1b records or the orbit --tle gives. Only an earlier "
        "outline orbanex-crop wrote is replaced");
    // --channel, --north-up, --coastlines and --width are not listed since they need --quicklook,
    // which is; in the same way --margin falls with --region and --json with --info.
    for (CLI::Option* option : {startOption_, endOption_, fromOption_, toOption_, fromUtcOption_,
                                toUtcOption_, regionOption_, outputOption_, noClobberFlag_,
                                updateHeaderFlag_, cleanFlag_, quickLookOption_, infoFlag_})
        footprintOption_->excludes(option);
}

// The orbit that places the lines of passes whose records carry no places of their own.
void CommandLine::DefineOrbitOptions()
{
    tleOption_ = app_.add_option(
        "--tle", tleText_,
        "Place the lines of passes whose records carry no places (HRPT frames) from their "
        "spacecraft's orbit: the element set in this file of two-line element sets (such as "
        "weather.txt) whose epoch lies nearest the pass, at most 7 days away (a warning beyond "
        "3). Expect 1 to 5 km with a fresh element set");
    // A vector option would by default go on taking the arguments after it. expected(1) stops it
    // at one value, so in "--clock-offset NOAA-19=-40 pass.hpt" the last word stays a FILE, and
    // TakeAll collects the values when the option is repeated.
    clockOffsetOption_ =
        app_.add_option("--clock-offset", clockOffsetTexts_,
                        "With --tle: SPACECRAFT=MS, milliseconds added to the line times of that "
                        "spacecraft's passes (NOAA-19=-40); may be repeated")
            ->expected(1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
            ->needs(tleOption_);
    // Takes one text for each use, like --clock-offset; the three angles stay together in it for
    // AddAttitudes to read.
    attitudeOption_ =
        app_.add_option("--attitude", attitudeTexts_,
                        "With --tle: SPACECRAFT=ROLL,PITCH,YAW, how that spacecraft's instrument "
                        "is turned, in degrees: a positive roll looks further right of the "
                        "flight, a positive pitch behind, a positive yaw turns the scan "
                        "anticlockwise seen from above; may be repeated")
            ->expected(1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
            ->needs(tleOption_);
}

// Comes last because it touches options from all the other Define methods; calling check() through
// a pointer not yet set would crash.
void CommandLine::DefineRules()
{
    app_.add_flag("-q,--quiet", command_.quiet, "Report only errors");
    // --output-dir has this check already, and --channel and --width refuse an empty value through
    // their own checks, so they are left out.
    for (CLI::Option* option : {startOption_, endOption_, fromOption_, toOption_, fromUtcOption_,
                                toUtcOption_, regionOption_, marginOption_, quickLookOption_,
                                footprintOption_, tleOption_, clockOffsetOption_, attitudeOption_})
        option->check(NonEmpty());
    // --clean is not here, as TakeValues refuses it with a message that says why, and --footprint
    // has barred --info already. --region, --margin and the orbit options remain usable with
    // --info.
    for (CLI::Option* option :
         {startOption_, endOption_, fromOption_, toOption_, fromUtcOption_, toUtcOption_,
          outputOption_, noClobberFlag_, updateHeaderFlag_, quickLookOption_, channelOption_,
          northUpFlag_, widthOption_, coastlinesFlag_})
        infoFlag_->excludes(option);
    app_.footer(
        "Lines are numbered from 1, six to the second; a file of N lines is kept whole\n"
        "by default (lines 1 to N, named STEM-1-(N+1)-crop.EXT). The layout is read from\n"
        "the content: a CLASS archive header, several header records or HRPT frames\n"
        "without a header record are kept as they are, and only whole lines are copied.\n"
        "UTC times come from the records (level 1b) or from the frames' time code, whose\n"
        "year is taken from a date in the file name or else from the file's date.\n"
        "Exit status: 0 when every file succeeded, 1 when any failed, 2 for a usage error,\n"
        "128 + the signal when one stopped it (130 for Ctrl-C); nothing half written\n"
        "is left behind.");
}

// Gives the names with their dashes, as they are typed, since CLI11 stores them without.
// ArgumentsOf compares whole arguments with them, so this list is needed before Parse can be given
// its arguments.
std::vector<std::string> CommandLine::OptionsWithValues() const
{
    std::vector<std::string> names;
    for (const CLI::Option* option : app_.get_options()) {
        // A flag takes no value and is passed over. FILE does take values but has neither a long
        // nor a short name, so it adds nothing.
        if (option->get_expected_max() == 0)
            continue;
        for (const std::string& name : option->get_lnames())
            names.push_back("--" + name);
        for (const std::string& name : option->get_snames())
            names.push_back("-" + name);
    }
    return names;
}

// Meant for one command line per object: TakeValues sets only what was given, so values from an
// earlier call would stay in command_.
void CommandLine::Parse(std::vector<std::string> arguments)
{
    // Stored before anything can throw, because the failure message quotes from arguments_. The
    // pointers below lead into these strings, which must not change until the parser returns.
    arguments_ = std::move(arguments);
    std::vector<char*> pointers;
    for (std::string& argument : arguments_)
        pointers.push_back(argument.data());
    // Has to run before the parser, which would already have taken the next argument as the value.
    // An empty "--from=" is therefore an error even beside --help.
    RefuseEmptyAttachedValues(arguments_);
    app_.parse(static_cast<int>(pointers.size()), pointers.data());
    // Not reached for --help, --version or a parser error, since each of them leaves app_.parse as
    // an exception.
    TakeValues();
}

// The values checked and turned into the command: times into lines, "rgb" into false colour.
void CommandLine::TakeValues()
{
    // count() tells an option that was typed from one left out, whose field keeps the default
    // CommandRequest gives it. The exclusions ensure that at most one of --start and --from writes
    // command_.start, and the same holds for the end.
    if (startOption_->count() > 0)
        command_.start = LineArgument("--start", startText_);
    if (fromOption_->count() > 0)
        command_.start = TimeArgument("--from", fromText_);
    if (endOption_->count() > 0)
        command_.end = LineArgument("--end", endText_);
    if (toOption_->count() > 0)
        command_.end = TimeArgument("--to", toText_);
    if (fromUtcOption_->count() > 0)
        command_.fromUtc = UtcArgument("--from-utc", fromUtcText_);
    if (toUtcOption_->count() > 0)
        command_.toUtc = UtcArgument("--to-utc", toUtcText_);
    if (regionOption_->count() > 0) {
        command_.region = RegionArgument(regionText_);
        // The same test as in RegionArgument, so regionBox is filled only when the text was read
        // as a box: "50,-10,60,5" gives 50, -10, 60 and 5. A region from a file leaves it alone.
        const std::vector<std::optional<double>> degrees = DecimalsOf(regionText_);
        if (degrees.size() == 4 &&
            std::find(degrees.begin(), degrees.end(), std::nullopt) == degrees.end())
            command_.regionBox = {*degrees[0], *degrees[1], *degrees[2], *degrees[3]};
    }
    if (marginOption_->count() > 0)
        command_.marginLines = MarginArgument(marginText_);
    if (tleOption_->count() > 0) {
        // The element sets come first, because the next two calls add to them. Both of those
        // options need --tle, so none of their texts is passed over here.
        command_.orbits = ElementSetsArgument(tleText_);
        AddClockOffsets(*command_.orbits, clockOffsetTexts_);
        AddAttitudes(*command_.orbits, attitudeTexts_);
    }
    if (channelOption_->count() > 0)
        command_.channel = channelText_ == "rgb" ? kFalseColour : std::stoi(channelText_);
    // Checked by hand rather than with excludes(), so that the message can explain that --info
    // shows the clean part anyway.
    if (command_.info && command_.clean)
        throw CLI::ValidationError("--clean", "crops the clean part; --info crops nothing "
                                              "and shows the clean part already");
    // FILE is required, so a count other than 1 means several passes, which one picture file
    // cannot hold; a folder takes one picture for each.
    if (quickLookOption_->count() > 0 && command_.files.size() != 1 &&
        !NamesAPictureFolder(command_.quickLook))
        throw CLI::ValidationError("--quicklook", "draws one pass to a file: give exactly one "
                                                  "FILE, or a folder for a picture of each");
    // An outline has no folder form, so several passes are refused whatever the target is.
    if (footprintOption_->count() > 0 && command_.files.size() != 1)
        throw CLI::ValidationError("--footprint", "outlines one pass: give exactly one FILE");
}

} // namespace orbanex
