/*
 * Draws passes as PNG pictures, either one pass into a named file or the standard output, or each
 * pass into a folder. For each pass the source is planned and checked first, then the output is
 * opened, the picture streamed into it and the file committed last, so no output is opened for a
 * refused pass. Failures are recorded in the shared RunReport and a folder run goes on to the next
 * pass, while a signal leaves through Interrupted, which no handler here takes.
 */
#include "commands.h"
#include "fileio/folders.h"
#include "fileio/outputfile.h"
#include "fileio/paths.h"
#include "outputtarget.h"
#include "passinfo.h"
#include "passplan.h"
#include "picture/quicklook.h"
#include "places/passplaces.h"
#include "pngimage.h"
#include "progressline.h"
#include "quicklookimage.h"
#include "quotedname.h"

#include <optional>

namespace orbanex {

namespace {

// Writing the picture failed, in the words of the file error.
class PictureNotWritten : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr MadeFile kPicture{"drawn", "a picture orbanex-crop drew", BearsPictureMark};

// The pass's picture written into `output`, the range marked when one was given. Throws
// PictureNotWritten when the output takes no more; a signal stops it.
void WritePicture(RunReport& report, const PlannedCrop& plan, OutputFile& output,
                  bool toStandardOutput)
{
    const CommandRequest& command = report.Command();
    const bool ranged =
        command.start || command.end || command.fromUtc || command.toUtc || command.region;
    QuickLookOptions options{command.channel, command.width, std::nullopt, command.northUp, {}};
    if (ranged)
        options.marks = MarkedLines{plan.crop.start, plan.crop.end};
    const PassDescription& pass = plan.pass;
    // A pass without a track is still drawn, only without coasts: this is reported but does not
    // mark the run as failed.
    if (command.coastlines && !PlacesOf(pass).track) {
        report.Report(plan.path, "no coasts drawn: " + NoTrackText(pass));
    } else if (command.coastlines) {
        // Called by WriteQuickLookPng, since the row count and the turn are known only there. The
        // lambda holds pass by reference, so it must not outlive plan.
        options.overlay = [&](int columns, std::int64_t rows, bool turned) {
            return PictureSwath(pass, columns, rows, turned).Overlay();
        };
    }
    // Reading the source and writing the output can both fail inside the same call; wrapping write
    // errors here lets DrawOnePicture tell them apart. Explained runs now because the wrapper no
    // longer carries the FileError type.
    const auto write = [&output](std::string_view bytes) {
        try {
            output.File().WriteAll(bytes.data(), bytes.size());
        } catch (const std::exception& error) {
            throw PictureNotWritten(Explained(error));
        }
    };
    if (!WriteQuickLookPng(plan.pass, options, write, report.KeepGoingHook()))
        report.StopIfInterrupted(
            (QuotedName(plan.path) + (toStandardOutput ? ": cancelled; the picture on the "
                                                         "standard output is incomplete"
                                                       : ": cancelled; nothing was written"))
                .c_str());
}

// The picture of the pass at `path`, written to `named`.
void DrawOnePicture(RunReport& report, const std::string& path, const std::string& named)
{
    const CommandRequest& command = report.Command();
    // Written through symbolic links, as cp writes: the link stays, the file it names is
    // checked and written.
    const std::string target = named == "-" ? named : ThroughLinks(named);
    const auto failToWrite = [&](const std::string& why) {
        report.Fail(path, "cannot write its picture " + QuotedName(named) + ": " + why);
    };
    PlannedCrop plan;
    try {
        plan = Plan(path, report);
    } catch (const std::exception& error) {
        // A signal may be what broke off the reading: then the run ends here rather than blaming
        // the file.
        report.StopIfInterrupted();
        return report.Fail(path, Explained(error));
    }
    // Added before the output is checked, as SourceAt finds only sources already added.
    report.AddSource(plan.pass.identity, path);
    if (const std::string why = WhyNoQuickLook(plan.pass); !why.empty())
        return report.Fail(path, why);
    // Optional so that it can be built inside the try and still live on until Commit.
    std::optional<OutputFile> output;
    try {
        output.emplace(target, CheckOutputTarget(report, target, kPicture));
    } catch (const std::exception& error) {
        report.StopIfInterrupted();
        return failToWrite(Explained(error));
    }

    // PictureNotWritten is a std::exception too, so its handler has to stand first.
    try {
        WritePicture(report, plan, *output, target == "-");
    } catch (const PictureNotWritten& error) {
        report.StopIfInterrupted();
        return failToWrite(error.what());
    } catch (const std::exception& error) {
        report.StopIfInterrupted();
        return report.Fail(path, Explained(error));
    }
    try {
        output->Commit();
    } catch (const std::exception& error) {
        return failToWrite(Explained(error));
    }
    report.ClearStatus();
    // With "-" the picture itself is on the standard output, where this line would land after its
    // last bytes.
    if (!command.quiet && target != "-")
        report.Out() << "wrote " << QuotedName(named) << "\n";
}

} // namespace

void DrawPicture(RunReport& report)
{
    const CommandRequest& command = report.Command();
    if (!NamesAPictureFolder(command.quickLook))
        return DrawOnePicture(report, command.files.front(), command.quickLook);
    // One picture a pass, named after it. Into a folder no file is replaced, not even an earlier
    // picture: only a file the user named is.
    const std::string folder = WithSeparator(command.quickLook);
    try {
        MakeFolders(folder);
    } catch (const std::exception& error) {
        for (const std::string& path : command.files)
            report.Fail(path, "cannot write its picture in " + QuotedName(folder) + ": " +
                                  Explained(error));
        return;
    }
    FilesProgress progress(report, command.files.size());
    for (std::size_t index = 0; index < command.files.size(); ++index) {
        const std::string& path = command.files[index];
        report.StopIfInterrupted();
        progress.At(index);
        const std::string named = folder + NameOf(path) + ".png";
        // Inputs for which NameOf gives the same name share one target: the second is skipped once
        // the first is drawn. A skip is no failure.
        if (SomethingStandsAt(named)) {
            progress.Clear();
            if (!command.quiet)
                report.Out() << "skipped " << QuotedName(path) << ": " << QuotedName(named)
                             << " exists\n";
            continue;
        }
        DrawOnePicture(report, path, named);
    }
}

} // namespace orbanex
