#include "croprun.h"

#include "fileio/casefold.h"
#include "fileio/fileerror.h"
#include "fileio/folders.h"
#include "fileio/outputfile.h"
#include "fileio/paths.h"
#include "fileio/pendingfile.h"
#include "fileio/placechecker.h"
#include "passfile/cleanpart.h"
#include "passfile/cropplan.h"
#include "passfile/cropwriter.h"
#include "passfile/filekind.h"
#include "passfile/headerupdate.h"
#include "passfile/quicklook.h"
#include "passinfo.h"
#include "pngimage.h"
#include "progressline.h"
#include "quicklookimage.h"
#include "quotedname.h"
#include "utcrange.h"

#include <csignal>
#include <exception>
#include <limits>
#include <map>
#include <sstream>

namespace orbanex {

namespace {

constexpr const char* kProgram = "orbanex-crop";

// One file that passed its checks, with everything its crop needs.
struct PlannedCrop {
    std::string path;
    PassDescription pass;
    CropRequest crop;
};

// A file the checks refuse, with the reason.
class Refused : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writing the picture failed, in the words of the file error.
class PictureNotWritten : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The run was stopped by a signal; nothing more is done.
struct Interrupted {};

// An error as the command line shows it: a file error gets the system's own words after the
// window's text, "File access denied: Is a directory".
std::string Explained(const std::exception& error)
{
    const auto* fileError = dynamic_cast<const FileError*>(&error);
    if (!fileError || fileError->SystemWords().empty())
        return error.what();
    return std::string(error.what()) + ": " + fileError->SystemWords();
}

bool LinesWanted(const CropCommand& command)
{
    return command.info || command.fromUtc || command.toUtc || command.updateHeader ||
           command.clean || !command.quickLook.empty();
}

// The same look at the file as when the window selects it. The lines are read only where their
// times or flags are asked for: a plain crop touches no more of the source than it copies.
// `keepGoing` is asked while the lines are read.
PassDescription Select(const std::string& path, const CropCommand& command,
                       const std::function<bool()>& keepGoing)
{
    const std::string name = NameOf(path);
    PassDescription pass =
        DescribePass(path.substr(0, path.size() - name.size()), name, Depth::Layout);
    if (pass.layout.lineCount < 1)
        throw Refused("too short to hold a line after its header");
    if (LinesWanted(command))
        ReadLineFacts(pass, keepGoing);
    return pass;
}

// Lines start to end - 1, from line numbers or UTC times.
LineRange RangeOf(const PassDescription& pass, const CropCommand& command)
{
    std::optional<RangeEnd> chosenStart = command.start;
    std::optional<RangeEnd> chosenEnd = command.end;
    if (command.fromUtc || command.toUtc) {
        LineRange lines;
        try {
            lines = LinesForUtc(pass.times, command.fromUtc, command.toUtc);
        } catch (const UtcRangeRefused& refused) {
            throw Refused(refused.what());
        }
        if (command.fromUtc)
            chosenStart = RangeEnd{lines.start, std::to_string(lines.start)};
        if (command.toUtc)
            chosenEnd = RangeEnd{lines.end, std::to_string(lines.end)};
    }
    // The end is the line the range stops before: one past the last line keeps every line.
    const std::int32_t lineCount = pass.layout.lineCount;
    const std::int64_t afterLast = std::int64_t{lineCount} + 1;
    const RangeEnd start = chosenStart.value_or(RangeEnd{1, "1"});
    const RangeEnd end = chosenEnd.value_or(RangeEnd{afterLast, std::to_string(afterLast)});
    const std::string lines = "1.." + std::to_string(lineCount);
    if (start.line < 1 || start.line > lineCount)
        throw Refused("start line " + start.shown + " is outside the file's lines " + lines);
    if (end.line < 1 || end.line > afterLast)
        throw Refused("end line " + end.shown + " is outside the file's lines " + lines +
                      " and the end after them, " + std::to_string(afterLast));
    if (start.line > end.line)
        throw Refused("start line " + start.shown + " is after end line " + end.shown);
    if (end.line > std::numeric_limits<std::int32_t>::max())
        throw FileError("File too large");
    return {static_cast<std::int32_t>(start.line), static_cast<std::int32_t>(end.line)};
}

PlannedCrop Plan(const std::string& path, const CropCommand& command,
                 const std::function<bool()>& keepGoing)
{
    PlannedCrop plan{path, Select(path, command, keepGoing), {}};
    const PassDescription& pass = plan.pass;
    LineRange range = RangeOf(pass, command);
    if (command.northUp && !HasLevel1bRecords(pass.kind))
        throw Refused("--north-up needs the direction the pass went, which only level-1b "
                      "records state; not drawn");
    if (command.clean) {
        if (!pass.judged)
            throw Refused("no verdict on the lines of this layout, so no clean part to keep");
        const auto part = CleanPartOf(range.start, range.end - 1, pass.badLines, pass.times);
        if (!part)
            throw Refused("no clean part: " + NoCleanPartText(pass, range.start, range.end - 1));
        range = {part->start, part->end};
    }
    CropRequest& crop = plan.crop;
    crop = PlanCrop(pass, range.start, range.end, command.outputDir);
    crop.planned = pass.identity;
    crop.placing =
        command.noClobber ? PendingFile::Placing::KeepExisting : PendingFile::Placing::Replace;
    // Only level-1b headers state a count of lines and times; the others are left as they are.
    if (command.updateHeader && HasLevel1bRecords(pass.kind)) {
        try {
            crop.patches = HeaderUpdateFor(pass, range.start, range.end);
        } catch (const HeaderNotUpdatable& refused) {
            throw Refused(std::string("cannot update its header: ") + refused.what());
        }
    }
    return plan;
}

// Where a crop lands as the file system knows it, so that two spellings of one folder, and two
// names that differ only in letter case (one file on Windows and on many disks), are seen to be
// one.
struct OutputPlace {
    FolderId folder;
    std::string foldedName;

    auto operator<=>(const OutputPlace&) const = default;
};

// A file named on the command line.
struct Source {
    FileIdentity identity;
    std::string path;
};

class CropRun {
public:
    CropRun(const CropCommand& command, RunContext& context)
        : command_(command)
        , context_(context)
    {
    }

    int Run()
    {
        if (StandardOutputIsASource())
            return kSomeFailed;
        try {
            if (!command_.quickLook.empty())
                DrawPicture();
            else if (command_.info)
                DescribeAll();
            else
                CropAll();
        } catch (const Interrupted&) {
            return kSignalled + context_.interrupted();
        }
        return failed_ ? kSomeFailed : kAllSucceeded;
    }

private:
    void Report(const std::string& path, const std::string& message)
    {
        context_.err << kProgram << ": " << QuotedName(path) << ": " << message << "\n";
    }

    void Fail(const std::string& path, const std::string& message)
    {
        Report(path, message);
        failed_ = true;
    }

    // Whatever the run prints would land in a file it reads (`--info x.hrp >> x.hrp`, or a
    // picture sent there): as cat does, nothing is done.
    bool StandardOutputIsASource()
    {
        const auto output = StandardOutputFile();
        if (!output)
            return false;
        bool found = false;
        for (const std::string& path : command_.files) {
            const auto identity = IdentityAt(path);
            if (identity && identity->SameFileAs(*output)) {
                Report(path, "input file is output file (the standard output); nothing was done");
                found = true;
            }
        }
        return found;
    }

    bool KeepGoing() const { return context_.interrupted() == 0; }

    std::function<bool()> KeepGoingHook() const
    {
        return [this] { return KeepGoing(); };
    }

    // A closed pipe is the reader's own doing (`| head`): it is not reported.
    void StopIfInterrupted(const char* message = "interrupted; nothing more was written")
    {
        const int signal = context_.interrupted();
        if (signal == 0)
            return;
#ifdef SIGPIPE
        if (signal != SIGPIPE)
#endif
            context_.err << kProgram << ": " << message << "\n";
        throw Interrupted();
    }

    // Each file is described as soon as it is read, in one piece.
    void DescribeAll()
    {
        for (const std::string& path : command_.files) {
            StopIfInterrupted();
            std::ostringstream line;
            try {
                const PassDescription pass = Select(path, command_, KeepGoingHook());
                StopIfInterrupted();
                if (command_.json)
                    DescribeAsJson(path, pass, line);
                else
                    DescribeAsText(path, pass, line);
            } catch (const std::exception& error) {
                StopIfInterrupted();
                Fail(path, Explained(error));
                continue;
            }
            context_.out << line.str() << std::flush;
        }
    }

    void CropAll()
    {
        std::vector<PlannedCrop> plans;
        for (const std::string& path : command_.files) {
            StopIfInterrupted();
            try {
                PlannedCrop plan = Plan(path, command_, KeepGoingHook());
                sources_.push_back({plan.pass.identity, path});
                plans.push_back(std::move(plan));
            } catch (const std::exception& error) {
                StopIfInterrupted();
                if (const auto identity = IdentityAt(path))
                    sources_.push_back({*identity, path});
                Fail(path, Explained(error));
            }
        }
        // Every crop's place is checked before the first is written.
        std::vector<const PlannedCrop*> free;
        for (const PlannedCrop& plan : plans)
            if (OutputIsFree(plan))
                free.push_back(&plan);
        for (const PlannedCrop* planned : free) {
            const PlannedCrop& plan = *planned;
            StopIfInterrupted();
            if (command_.updateHeader && !HasLevel1bRecords(plan.pass.kind) && !command_.quiet)
                context_.out << "note: " << QuotedName(plan.path)
                             << ": nothing in it states a count of lines or a time; "
                                "--update-header changes nothing\n";
            CropOne(plan);
        }
        Summarise();
    }

    // The source of the run that stands at `path`, if any, however the path is spelt.
    const Source* SourceAt(const std::string& path) const
    {
        const auto identity = IdentityAt(path);
        if (!identity)
            return nullptr;
        for (const Source& source : sources_)
            if (source.identity.SameFileAs(*identity))
                return &source;
        return nullptr;
    }

    // The output side is checked before anything is copied. No crop may replace a file the run
    // reads, and no two files may share a crop: the later one would silently replace the
    // earlier's.
    bool OutputIsFree(const PlannedCrop& plan)
    {
        const std::string& output = plan.crop.output;
        // A crop that keeps an existing file is skipped: the place it would replace is no matter.
        if (command_.noClobber && SomethingStandsAt(output))
            return true;
        bool standing = false;
        try {
            standing = places_.Check(output);
        } catch (const std::exception& error) {
            Fail(plan.path,
                 "cannot write its crop " + QuotedName(output) + ": " + Explained(error));
            return false;
        }
        if (const Source* source = standing ? SourceAt(output) : nullptr) {
            Fail(plan.path, "its crop " + QuotedName(output) + " would replace " +
                                QuotedName(source->path) + ", which this run reads; not cropped");
            return false;
        }
        const auto place = PlaceOf(output);
        if (!place)
            return true;
        const auto [earlier, isFirst] = outputs_.emplace(*place, plan.path);
        if (!isFirst)
            Fail(plan.path, "its crop " + QuotedName(output) + " would replace the crop of " +
                                QuotedName(earlier->second) + "; not cropped");
        return isFirst;
    }

    // Nothing when the folder cannot be looked at. Each folder is looked at once.
    std::optional<OutputPlace> PlaceOf(const std::string& path)
    {
        const std::string folder = FolderOf(path);
        auto known = folderIds_.find(folder);
        if (known == folderIds_.end()) {
            const auto id = IdentifyFolder(folder);
            if (!id)
                return std::nullopt;
            known = folderIds_.emplace(folder, *id).first;
        }
        return OutputPlace{known->second, FoldCase(NameOf(path))};
    }

    void Skip(const PlannedCrop& plan)
    {
        if (!command_.quiet)
            context_.out << "skipped " << QuotedName(plan.path) << ": "
                         << QuotedName(plan.crop.output) << " exists\n";
    }

    void CropOne(const PlannedCrop& plan)
    {
        // Checked first to spare the copy; the crop itself takes the name only if still free.
        if (command_.noClobber && SomethingStandsAt(plan.crop.output))
            return Skip(plan);
        ProgressLine progress(context_.err, QuotedName(plan.path));
        CropHooks hooks;
        if (context_.showProgress)
            hooks.progress = [&progress](int percent) { progress.Show(percent); };
        hooks.pump = KeepGoingHook();
        hooks.places = &places_;
        bool placed = false;
        try {
            placed = CropFile(plan.crop, hooks);
        } catch (const CropCancelled&) {
            progress.Clear();
            StopIfInterrupted((QuotedName(plan.path) + ": cancelled; nothing was written").c_str());
        } catch (const std::exception& error) {
            progress.Clear();
            const std::string folder = FolderOf(plan.crop.output);
            if (!FolderExists(folder))
                return Fail(plan.path, "cannot write its crop " + QuotedName(plan.crop.output) +
                                           ": its folder " + QuotedName(folder) + " is gone (" +
                                           Explained(error) + ")");
            return Fail(plan.path, Explained(error));
        }
        progress.Clear();
        if (!placed)
            return Skip(plan);
        const std::int64_t copied = plan.crop.end - plan.crop.start;
        ++cropped_;
        lines_ += copied;
        bytes_ += plan.crop.layout.headerBytes + copied * plan.crop.layout.recordSize;
        if (!command_.quiet)
            context_.out << "wrote " << QuotedName(plan.crop.output) << " (" << copied
                         << " lines)\n";
    }

    void Summarise()
    {
        if (!command_.quiet)
            context_.out << "cropped " << cropped_ << " of " << command_.files.size()
                         << " files: " << lines_ << " lines, " << bytes_ << " bytes written\n";
    }

    // The picture never replaces the pass it shows, nor a file that is not an earlier picture
    // of ours (or empty): a name forgotten before the pass's (--quicklook *.hrp), or a photo a
    // wildcard matched (--quicklook *.png), must not be lost. Gives the permissions of the file
    // it replaces, for the new picture to keep.
    unsigned CheckPictureTarget(const std::string& target) const
    {
        constexpr unsigned kNewFile = 0666;
        if (target == "-" || KindAt(target) != PathKind::Regular)
            return kNewFile;
        if (SourceAt(target))
            throw Refused("it is the pass being drawn; not replaced");
        const FileHandle standing = FileHandle::OpenForReading(target);
        if (standing.Size() == 0)
            return standing.Permissions();
        std::string start(64, '\0');
        start.resize(static_cast<std::size_t>(
            std::min<std::int64_t>(standing.Size(), static_cast<std::int64_t>(start.size()))));
        standing.ReadExactlyAt(start.data(), start.size(), 0);
        if (!BearsPictureMark(start))
            throw Refused("it exists and is not a picture orbanex-crop drew; not replaced");
        return standing.Permissions();
    }

    void DrawPicture()
    {
        const std::string& path = command_.files.front();
        const std::string& named = command_.quickLook;
        // Written through symbolic links, as cp writes: the link stays, the file it names is
        // checked and written.
        const std::string target = named == "-" ? named : ThroughLinks(named);
        const auto failToWrite = [&](const std::string& why) {
            Fail(path, "cannot write its picture " + QuotedName(named) + ": " + why);
        };
        PlannedCrop plan;
        try {
            plan = Plan(path, command_, KeepGoingHook());
        } catch (const std::exception& error) {
            StopIfInterrupted();
            return Fail(path, Explained(error));
        }
        sources_.push_back({plan.pass.identity, path});
        if (const std::string why = WhyNoQuickLook(plan.pass); !why.empty())
            return Fail(path, why);
        std::optional<OutputFile> output;
        try {
            output.emplace(target, CheckPictureTarget(target));
        } catch (const std::exception& error) {
            StopIfInterrupted();
            return failToWrite(Explained(error));
        }

        const bool ranged = command_.start || command_.end || command_.fromUtc || command_.toUtc;
        QuickLookOptions options{command_.channel, command_.width, std::nullopt, command_.northUp};
        if (ranged)
            options.marks = MarkedLines{plan.crop.start, plan.crop.end};
        const auto write = [&output](std::string_view bytes) {
            try {
                output->File().WriteAll(bytes.data(), bytes.size());
            } catch (const std::exception& error) {
                throw PictureNotWritten(Explained(error));
            }
        };
        try {
            if (!WriteQuickLookPng(plan.pass, options, write, KeepGoingHook()))
                StopIfInterrupted(
                    (QuotedName(path) + (target == "-" ? ": cancelled; the picture on the "
                                                         "standard output is incomplete"
                                                       : ": cancelled; nothing was written"))
                        .c_str());
        } catch (const PictureNotWritten& error) {
            StopIfInterrupted();
            return failToWrite(error.what());
        } catch (const std::exception& error) {
            StopIfInterrupted();
            return Fail(path, Explained(error));
        }
        try {
            output->Commit();
        } catch (const std::exception& error) {
            return failToWrite(Explained(error));
        }
        if (!command_.quiet && target != "-")
            context_.out << "wrote " << QuotedName(named) << "\n";
    }

    const CropCommand& command_;
    RunContext& context_;
    bool failed_ = false;
    int cropped_ = 0;
    std::int64_t lines_ = 0;
    std::int64_t bytes_ = 0;
    std::vector<Source> sources_;
    PlaceChecker places_;
    std::map<std::string, FolderId> folderIds_;
    std::map<OutputPlace, std::string> outputs_; // and the file cropped there
};

} // namespace

int RunCropCommand(const CropCommand& command, RunContext& context)
{
    return CropRun(command, context).Run();
}

} // namespace orbanex
