#include "croprun.h"

#include "fileio/folders.h"
#include "jsontext.h"
#include "passfile/cropname.h"
#include "passfile/cropwriter.h"
#include "passfile/filekind.h"
#include "passfile/linecount.h"
#include "passfile/passtime.h"
#include "progressline.h"

#include <exception>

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

std::string WithSlash(const std::string& folder)
{
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

// The selection the window would make for this file: folder, name, extension, kind, lines.
TrimState Select(const std::string& path)
{
    TrimState state;
    const auto slash = path.rfind('/');
    state.DataFolder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    state.SelectedName = path.substr(state.DataFolder.size());
    state.SelectedExt = ExtensionOf(state.SelectedName);
    state.FileKind = KindForExt(state.SelectedExt);
    state.LineCount = CountLines(path, state.FileKind);
    if (state.LineCount < 1)
        throw Refused("too short to hold a line after its header");
    return state;
}

PlannedCrop Plan(const std::string& path, const CropRequest& request)
{
    PlannedCrop plan{path, Select(path), {}};
    TrimState& state = plan.state;
    const std::int64_t start = request.start.value_or(1);
    const std::int64_t end = request.end.value_or(state.LineCount);
    const std::string lines = "1.." + std::to_string(state.LineCount);
    if (start < 1 || start > state.LineCount)
        throw Refused("start line " + std::to_string(start) + " is outside the file's lines " +
                      lines);
    if (end < 1 || end > state.LineCount)
        throw Refused("end line " + std::to_string(end) + " is outside the file's lines " + lines);
    if (start > end)
        throw Refused("start line " + std::to_string(start) + " is after end line " +
                      std::to_string(end));
    state.StartLine = static_cast<std::int32_t>(start);
    state.EndLine = static_cast<std::int32_t>(end);

    TrimState named = state;
    if (!request.outputDir.empty())
        named.DataFolder = WithSlash(request.outputDir);
    plan.outputPath = MakeCropName(named, state.SelectedName, "-crop" + state.SelectedExt);
    return plan;
}

void Describe(const PlannedCrop& plan, const CropRequest& request, std::ostream& out)
{
    const TrimState& state = plan.state;
    const std::string duration = SecondsToMinSec(state.LineCount / kLinesPerSecond);
    if (request.json) {
        out << "{\"file\":" << JsonString(plan.path) << ",\"kind\":" << state.FileKind
            << ",\"record_size\":" << RecordSize(state.FileKind) << ",\"lines\":" << state.LineCount
            << ",\"duration\":\"" << duration << "\"}\n";
    } else {
        out << plan.path << ": kind " << state.FileKind << ", " << RecordSize(state.FileKind)
            << "-byte records, " << state.LineCount << " lines, " << duration << "\n";
    }
}

} // namespace

int RunCropCommand(const CropRequest& request, RunContext& context)
{
    const auto report = [&context](const std::string& path, const std::string& message) {
        context.err << kProgram << ": " << path << ": " << message << "\n";
    };

    std::vector<PlannedCrop> plans;
    bool failed = false;
    for (const std::string& path : request.files) {
        try {
            plans.push_back(Plan(path, request));
        } catch (const std::exception& error) {
            report(path, error.what());
            failed = true;
        }
    }

    if (request.info) {
        for (const PlannedCrop& plan : plans)
            Describe(plan, request, context.out);
        return failed ? kSomeFailed : kAllSucceeded;
    }

    int cropped = 0;
    std::int64_t lines = 0;
    std::int64_t bytes = 0;
    for (const PlannedCrop& plan : plans) {
        if (request.noClobber && PathExists(plan.outputPath)) {
            if (!request.quiet)
                context.out << "skipped " << plan.path << ": " << plan.outputPath << " exists\n";
            continue;
        }
        ProgressLine progress(context.err, plan.path);
        CropHooks hooks;
        if (context.showProgress)
            hooks.progress = [&progress](int percent) { progress.Show(percent); };
        hooks.pump = [&context] { return !context.interrupted(); };
        try {
            CropFileTo(plan.state, plan.state.StartLine, plan.state.EndLine, plan.outputPath,
                       hooks);
        } catch (const CropCancelled&) {
            progress.Clear();
            report(plan.path, "cancelled; nothing was written");
            return kInterrupted;
        } catch (const std::exception& error) {
            progress.Clear();
            report(plan.path, error.what());
            failed = true;
            continue;
        }
        progress.Clear();
        const std::int64_t copied = plan.state.EndLine - plan.state.StartLine;
        ++cropped;
        lines += copied;
        bytes += (copied + 1) * RecordSize(plan.state.FileKind);
        if (!request.quiet)
            context.out << "wrote " << plan.outputPath << " (" << copied << " lines)\n";
    }
    if (!request.quiet)
        context.out << "cropped " << cropped << " of " << request.files.size()
                    << " files: " << lines << " lines, " << bytes << " bytes written\n";
    return failed ? kSomeFailed : kAllSucceeded;
}

} // namespace orbanex
