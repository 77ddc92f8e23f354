#include "commands.h"
#include "crop/cropname.h"
#include "crop/cropwriter.h"
#include "fileio/casefold.h"
#include "fileio/folders.h"
#include "fileio/paths.h"
#include "fileio/pendingfile.h"
#include "fileio/placechecker.h"
#include "passfile/filekind.h"
#include "passplan.h"
#include "progressline.h"
#include "quotedname.h"

#include <map>
#include <optional>

namespace orbanex {

namespace {

// Where a crop lands as the file system knows it, so that two spellings of one folder, and two
// names that differ only in letter case (one file on Windows and on many disks), are seen to be
// one.
struct OutputPlace {
    FolderId folder;
    std::string foldedName;

    auto operator<=>(const OutputPlace&) const = default;
};

// The run's files that are this program's crops of another of its files, as a watch folder's
// glob gives them back on the next run, each with the file it is a crop of. A crop named without
// its source is no such file.
std::map<std::string, std::string> CropsOfOthers(const std::vector<std::string>& files)
{
    const auto key = [](const std::string& path, const std::string& stem, const std::string& ext) {
        return FolderOf(path) + '\n' + stem + '\n' + ext;
    };
    std::map<std::string, std::string> sources;
    for (const std::string& path : files) {
        const std::string name = NameOf(path);
        const std::string ext = ExtensionOf(name);
        sources.emplace(key(path, CropStem(name, ext), ext), path);
    }
    std::map<std::string, std::string> crops;
    for (const std::string& path : files) {
        const std::string name = NameOf(path);
        const auto from = CroppedFromName(name, ExtensionOf(name));
        if (!from)
            continue;
        const auto source = sources.find(key(path, from->stem, from->ext));
        if (source != sources.end() && source->second != path)
            crops.emplace(path, source->second);
    }
    return crops;
}

// What the run keeps of a pass once its crop is planned, until the crop is written: its name, its
// kind and the crop. Every file is planned before the first crop is written, so its lines' facts
// and places, kept, would grow with each long pass of the run.
struct CropToWrite {
    std::string path;
    FileKind kind = FileKind::None;
    CropRequest crop;
};

class CropFilesRun {
public:
    explicit CropFilesRun(RunReport& report)
        : report_(report)
        , command_(report.Command())
    {
    }

    void Run()
    {
        std::vector<CropToWrite> plans;
        plans.reserve(command_.files.size());
        const std::map<std::string, std::string> cropsOfOthers = CropsOfOthers(command_.files);
        // Each file is read before the first crop: with --region, --clean or times, all of it.
        std::optional<FilesProgress> reading(std::in_place, report_, command_.files.size());
        for (std::size_t index = 0; index < command_.files.size(); ++index) {
            const std::string& path = command_.files[index];
            report_.StopIfInterrupted();
            reading->At(index);
            if (const auto crop = cropsOfOthers.find(path); crop != cropsOfOthers.end()) {
                reading->Clear();
                // Still a file the run reads: no crop may replace it.
                if (const auto identity = IdentityAt(path))
                    report_.AddSource(*identity, path);
                if (!command_.quiet)
                    report_.Out() << "skipped " << QuotedName(path) << ": a crop of "
                                  << QuotedName(crop->second) << ", which this run crops\n";
                continue;
            }
            try {
                PlannedCrop plan = Plan(path, report_);
                report_.AddSource(plan.pass.identity, path);
                plans.push_back({std::move(plan.path), plan.pass.kind, std::move(plan.crop)});
            } catch (const RegionMissed& missed) {
                // A pass outside the region is no failure: a year's archive is mostly such.
                report_.StopIfInterrupted();
                report_.Report(path, missed.what());
                NoteTheOtherOrder(path, missed.Pass(), report_);
            } catch (const std::exception& error) {
                report_.StopIfInterrupted();
                if (const auto identity = IdentityAt(path))
                    report_.AddSource(*identity, path);
                report_.Fail(path, Explained(error));
            }
        }
        reading.reset();
        // Every crop's place is checked before the first is written.
        std::vector<const CropToWrite*> free;
        for (const CropToWrite& plan : plans)
            if (OutputIsFree(plan))
                free.push_back(&plan);
        for (std::size_t index = 0; index < free.size(); ++index) {
            const CropToWrite& plan = *free[index];
            report_.StopIfInterrupted();
            if (command_.updateHeader && !HasLevel1bRecords(plan.kind) && !command_.quiet)
                report_.Out() << "note: " << QuotedName(plan.path)
                              << ": nothing in it states a count of lines or a time; "
                                 "--update-header changes nothing\n";
            CropOne(plan, free.size() > 1 ? std::to_string(index + 1) + " of " +
                                                std::to_string(free.size()) + ": "
                                          : std::string());
        }
        Summarise();
    }

private:
    // The output side is checked before anything is copied. No crop may replace a file the run
    // reads, and no two files may share a crop: the later one would silently replace the
    // earlier's.
    bool OutputIsFree(const CropToWrite& plan)
    {
        const std::string& output = plan.crop.output;
        // A crop that keeps an existing file is skipped: the place it would replace is no matter.
        if (command_.noClobber && SomethingStandsAt(output))
            return true;
        bool standing = false;
        try {
            standing = places_.Check(output);
        } catch (const std::exception& error) {
            report_.Fail(plan.path,
                         "cannot write its crop " + QuotedName(output) + ": " + Explained(error));
            return false;
        }
        if (const std::string* source = standing ? report_.SourceAt(output) : nullptr) {
            report_.Fail(plan.path, "its crop " + QuotedName(output) + " would replace " +
                                        QuotedName(*source) +
                                        ", which this run reads; not cropped");
            return false;
        }
        const auto place = PlaceOf(output);
        if (!place)
            return true;
        const auto [earlier, isFirst] = outputs_.emplace(*place, plan.path);
        if (!isFirst)
            report_.Fail(plan.path, "its crop " + QuotedName(output) +
                                        " would replace the crop of " +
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

    void Skip(const CropToWrite& plan)
    {
        if (!command_.quiet)
            report_.Out() << "skipped " << QuotedName(plan.path) << ": "
                          << QuotedName(plan.crop.output) << " exists\n";
    }

    // `counted` goes before the file's name on the progress line: "3 of 12: ".
    void CropOne(const CropToWrite& plan, const std::string& counted)
    {
        // Checked first to spare the copy; the crop itself takes the name only if still free.
        if (command_.noClobber && SomethingStandsAt(plan.crop.output))
            return Skip(plan);
        ProgressLine progress(report_.Err(), counted + QuotedName(plan.path));
        CropHooks hooks;
        if (report_.ShowProgress())
            hooks.progress = [&progress](int percent) { progress.Show(percent); };
        hooks.pump = report_.KeepGoingHook();
        hooks.places = &places_;
        bool placed = false;
        try {
            placed = CropFile(plan.crop, hooks);
        } catch (const CropCancelled&) {
            progress.Clear();
            report_.StopIfInterrupted(
                (QuotedName(plan.path) + ": cancelled; nothing was written").c_str());
        } catch (const std::exception& error) {
            progress.Clear();
            const std::string folder = FolderOf(plan.crop.output);
            if (!FolderExists(folder))
                return report_.Fail(plan.path, "cannot write its crop " +
                                                   QuotedName(plan.crop.output) + ": its folder " +
                                                   QuotedName(folder) + " is gone (" +
                                                   Explained(error) + ")");
            return report_.Fail(plan.path, Explained(error));
        }
        progress.Clear();
        if (!placed)
            return Skip(plan);
        const std::int64_t copied = plan.crop.end - plan.crop.start;
        ++cropped_;
        lines_ += copied;
        bytes_ += plan.crop.layout.headerBytes + copied * plan.crop.layout.recordSize;
        if (!command_.quiet)
            report_.Out() << "wrote " << QuotedName(plan.crop.output) << " (" << copied
                          << " lines)\n";
    }

    void Summarise()
    {
        if (!command_.quiet)
            report_.Out() << "cropped " << cropped_ << " of " << command_.files.size()
                          << " files: " << lines_ << " lines, " << bytes_ << " bytes written\n";
    }

    RunReport& report_;
    const CommandRequest& command_;
    int cropped_ = 0;
    std::int64_t lines_ = 0;
    std::int64_t bytes_ = 0;
    PlaceChecker places_;
    std::map<std::string, FolderId> folderIds_;
    std::map<OutputPlace, std::string> outputs_; // and the file cropped there
};

} // namespace

void CropFiles(RunReport& report)
{
    CropFilesRun(report).Run();
}

} // namespace orbanex
