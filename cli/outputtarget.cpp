/*
 * Decides whether a picture or outline may be written to a name, and with which permissions. A
 * regular file already there must not be the pass itself, and must be empty or bear the mark of
 * its kind.
 */
#include "outputtarget.h"

#include "fileio/filehandle.h"
#include "fileio/folders.h"
#include "fileio/paths.h"
#include "passplan.h"

#include <algorithm>

namespace orbanex {

unsigned CheckOutputTarget(const RunReport& report, const std::string& target, const MadeFile& kind)
{
    constexpr unsigned kNewFile = 0666;
    if (target == "-" && report.StandardOutputClosed())
        throw Refused("the standard output is closed");
    if (target == "-" || KindAt(target) != PathKind::Regular)
        return kNewFile;
    // Asked before the size and the mark, so a pass is refused whatever its content.
    if (report.SourceAt(target))
        throw Refused(std::string("it is the pass being ") + kind.doneToThePass + "; not replaced");
    const FileHandle standing = FileHandle::OpenForReading(target);
    if (standing.Size() == 0)
        return standing.Permissions();
    std::string start(128, '\0');
    // The read below wants exactly this many bytes, so a file of 50 bytes shrinks the buffer from
    // 128 to 50.
    start.resize(static_cast<std::size_t>(
        std::min<std::int64_t>(standing.Size(), static_cast<std::int64_t>(start.size()))));
    standing.ReadExactlyAt(start.data(), start.size(), 0);
    if (!kind.bearsMark(start))
        throw Refused(std::string("it exists and is not ") + kind.ours + "; not replaced");
    return standing.Permissions();
}

bool NamesAPictureFolder(const std::string& target)
{
    if (target.empty() || target == "-")
        return false;
    return std::string_view(kPathSeparators).find(target.back()) != std::string_view::npos ||
           FolderExists(target);
}

} // namespace orbanex
