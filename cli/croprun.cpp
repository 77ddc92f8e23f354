#include "croprun.h"

#include "fileio/fileerror.h"
#include "fileio/paths.h"
#include "fileio/pendingfile.h"
#include "jsontext.h"
#include "passfile/cropname.h"
#include "passfile/cropwriter.h"
#include "passfile/filekind.h"
#include "passfile/passtime.h"
#include "passfile/selection.h"
#include "progressline.h"
#include "quotedname.h"
#include "utf8.h"

#include <cstring>
#include <exception>
#include <limits>
#include <sys/stat.h>

namespace orbanex {

namespace {

constexpr const char* kProgram = "orbanex-crop";

// One file that passed its checks, with everything its crop needs.
struct PlannedCrop {
    std::string path;
    TrimState state;
    std::string outputPath;
};

// A file the checks refuse, with the reason.
class Refused : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The run was interrupted; nothing more is done.
struct Interrupted {};

// An error as the command line shows it: a file error gets the system's own words after the
// window's text, "File access denied: Is a directory".
std::string Explained(const std::exception& error)
{
    const auto* fileError = dynamic_cast<const FileError*>(&error);
    if (!fileError || fileError->SystemError() == 0)
        return error.what();
    return std::string(error.what()) + ": " + std::strerror(fileError->SystemError());
}

std::string WithSlash(const std::string& folder)
{
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

// The selection the window would make for this file: folder, name, extension, kind, lines.
TrimState Select(const std::string& path)
{
    TrimState state;
    const auto slash = path.rfind('/');
    const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    SelectFile(state, path.substr(0, nameAt), path.substr(nameAt));
    if (state.LineCount < 1)
        throw Refused("too short to hold a line after its header");
    return state;
}

PlannedCrop Plan(const std::string& path, const CropRequest& request)
{
    PlannedCrop plan{path, Select(path), {}};
    TrimState& state = plan.state;
    // The end is the line the range stops before: one past the last line keeps every line.
    const std::int64_t afterLast = std::int64_t{state.LineCount} + 1;
    const RangeEnd start = request.start.value_or(RangeEnd{1, "1"});
    const RangeEnd end = request.end.value_or(RangeEnd{afterLast, std::to_string(afterLast)});
    const std::string lines = "1.." + std::to_string(state.LineCount);
    if (start.line < 1 || start.line > state.LineCount)
        throw Refused("start line " + start.shown + " is outside the file's lines " + lines);
    if (end.line < 1 || end.line > afterLast)
        throw Refused("end line " + end.shown + " is outside the file's lines " + lines +
                      " and the end after them, " + std::to_string(afterLast));
    if (start.line > end.line)
        throw Refused("start line " + start.shown + " is after end line " + end.shown);
    if (end.line > std::numeric_limits<std::int32_t>::max())
        throw FileError("File too large");
    state.StartLine = static_cast<std::int32_t>(start.line);
    state.EndLine = static_cast<std::int32_t>(end.line);

    TrimState named = state;
    if (!request.outputDir.empty())
        named.DataFolder = WithSlash(request.outputDir);
    plan.outputPath = MakeCropName(named, state.SelectedName, "-crop" + state.SelectedExt);
    return plan;
}

// Where a crop lands as the file system knows it, so that two spellings of one folder ("out",
// "./out/") are seen to be one.
struct OutputPlace {
    dev_t device = 0;
    ino_t folder = 0;
    std::string name;

    bool operator==(const OutputPlace&) const = default;
};

// Nothing when the folder cannot be looked at.
std::optional<OutputPlace> PlaceOf(const std::string& path)
{
    struct stat info {};
    if (::stat(FolderOf(path).c_str(), &info) != 0)
        return std::nullopt;
    return OutputPlace{info.st_dev, info.st_ino, NameOf(path)};
}

// Anything at all, a link to nowhere included.
bool SomethingStandsAt(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

void Describe(const PlannedCrop& plan, const CropRequest& request, std::ostream& out)
{
    const TrimState& state = plan.state;
    const std::string duration = SecondsToMinSec(state.LineCount / kLinesPerSecond);
    if (request.json) {
        out << "{\"file\":" << JsonString(plan.path);
        // JSON text cannot hold bytes that are not UTF-8; the name is given losslessly too.
        if (!IsValidUtf8(plan.path))
            out << ",\"file_hex\":\"" << HexBytes(plan.path) << "\"";
        out << ",\"kind\":" << state.FileKind << ",\"record_size\":" << RecordSize(state.FileKind)
            << ",\"lines\":" << state.LineCount << ",\"duration\":\"" << duration << "\"}\n";
    } else {
        out << QuotedName(plan.path) << ": kind " << state.FileKind << ", "
            << RecordSize(state.FileKind) << "-byte records, " << state.LineCount << " lines, "
            << duration << "\n";
    }
}

class CropRun {
public:
    CropRun(const CropRequest& request, RunContext& context)
        : request_(request)
        , context_(context)
    {
    }

    int Run()
    {
        try {
            std::vector<PlannedCrop> plans = PlanAll();
            if (request_.info) {
                for (const PlannedCrop& plan : plans) {
                    StopIfInterrupted();
                    Describe(plan, request_, context_.out);
                }
            } else {
                for (const PlannedCrop& plan : plans)
                    CropOne(plan);
                Summarise();
            }
        } catch (const Interrupted&) {
            return kInterrupted;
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

    void StopIfInterrupted()
    {
        if (!context_.interrupted())
            return;
        context_.err << kProgram << ": interrupted; nothing more was written\n";
        throw Interrupted();
    }

    std::vector<PlannedCrop> PlanAll()
    {
        std::vector<PlannedCrop> plans;
        for (const std::string& path : request_.files) {
            StopIfInterrupted();
            try {
                PlannedCrop plan = Plan(path, request_);
                if (!request_.info && !OutputIsFree(plan))
                    continue;
                plans.push_back(std::move(plan));
            } catch (const std::exception& error) {
                Fail(path, Explained(error));
            }
        }
        return plans;
    }

    // The output side is checked before anything is copied, and no two files may share a crop:
    // the later one would silently replace the earlier's.
    bool OutputIsFree(const PlannedCrop& plan)
    {
        try {
            PendingFile::CheckPlaceable(plan.outputPath);
        } catch (const std::exception& error) {
            Fail(plan.path,
                 "cannot write its crop " + QuotedName(plan.outputPath) + ": " + Explained(error));
            return false;
        }
        const auto place = PlaceOf(plan.outputPath);
        for (const auto& [earlierPlace, earlierPath] : outputs_) {
            if (place && earlierPlace == *place) {
                Fail(plan.path, "its crop " + QuotedName(plan.outputPath) +
                                    " would replace the crop of " + QuotedName(earlierPath) +
                                    "; not cropped");
                return false;
            }
        }
        if (place)
            outputs_.emplace_back(*place, plan.path);
        return true;
    }

    void Skip(const PlannedCrop& plan)
    {
        if (!request_.quiet)
            context_.out << "skipped " << QuotedName(plan.path) << ": "
                         << QuotedName(plan.outputPath) << " exists\n";
    }

    void CropOne(const PlannedCrop& plan)
    {
        StopIfInterrupted();
        // Checked first to spare the copy; the crop itself takes the name only if still free.
        if (request_.noClobber && SomethingStandsAt(plan.outputPath))
            return Skip(plan);
        ProgressLine progress(context_.err, QuotedName(plan.path));
        CropHooks hooks;
        if (context_.showProgress)
            hooks.progress = [&progress](int percent) { progress.Show(percent); };
        hooks.pump = [this] { return !context_.interrupted(); };
        const auto placing =
            request_.noClobber ? PendingFile::Placing::KeepExisting : PendingFile::Placing::Replace;
        bool placed = false;
        try {
            placed = CropFileTo(plan.state, plan.state.StartLine, plan.state.EndLine,
                                plan.outputPath, hooks, placing);
        } catch (const CropCancelled&) {
            progress.Clear();
            Report(plan.path, "cancelled; nothing was written");
            throw Interrupted();
        } catch (const std::exception& error) {
            progress.Clear();
            return Fail(plan.path, Explained(error));
        }
        progress.Clear();
        if (!placed)
            return Skip(plan);
        const std::int64_t copied = plan.state.EndLine - plan.state.StartLine;
        ++cropped_;
        lines_ += copied;
        bytes_ += (copied + 1) * RecordSize(plan.state.FileKind);
        if (!request_.quiet)
            context_.out << "wrote " << QuotedName(plan.outputPath) << " (" << copied
                         << " lines)\n";
    }

    void Summarise()
    {
        if (!request_.quiet)
            context_.out << "cropped " << cropped_ << " of " << request_.files.size()
                         << " files: " << lines_ << " lines, " << bytes_ << " bytes written\n";
    }

    const CropRequest& request_;
    RunContext& context_;
    bool failed_ = false;
    int cropped_ = 0;
    std::int64_t lines_ = 0;
    std::int64_t bytes_ = 0;
    std::vector<std::pair<OutputPlace, std::string>> outputs_; // and the file cropped there
};

} // namespace

int RunCropCommand(const CropRequest& request, RunContext& context)
{
    return CropRun(request, context).Run();
}

} // namespace orbanex
