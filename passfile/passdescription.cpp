#include "passdescription.h"

#include "fileio/fileerror.h"
#include "fileio/folders.h"
#include "filekind.h"
#include "linefactreaders.h"
#include "orbitplaces.h"

namespace orbanex {

void ReadLineFacts(PassDescription& pass, const std::function<bool()>& keepGoing,
                   const Region* region, const OrbitSource* orbits)
{
    if (pass.layout.lineCount < 1)
        return;
    FileHandle file = FileHandle::OpenForReading(pass.Path());
    if (HasLevel1bRecords(pass.kind))
        ReadLevel1bLines(file, pass, keepGoing, region);
    else if (pass.kind == FileKind::Eumetcast)
        ReadFrameLines(file, pass, keepGoing);
    else
        ReadSmisLines(file, pass, keepGoing);
    file.Close();
    if (orbits && !pass.track)
        PlaceFromOrbit(pass, *orbits, region, keepGoing);
}

void CopyLineFacts(const PassDescription& read, PassDescription& pass)
{
    pass.times = read.times;
    pass.doNotUse = read.doNotUse;
    pass.spacecraft = read.spacecraft;
    pass.judged = read.judged;
    pass.badLines = read.badLines;
    pass.track = read.track;
    pass.orbit = read.orbit;
    pass.noTrack = read.noTrack;
}

PassDescription DescribePass(const std::string& folder, const std::string& name, Depth depth)
{
    PassDescription pass;
    pass.folder = folder;
    FileHandle file = FileHandle::OpenForReading(folder + name);
    if (!file.IsRegular())
        throw NotARegularFile();
    pass.identity = file.Identity();
    pass.name = StoredNameOf(folder + name);
    pass.ext = ExtensionOf(pass.name);
    pass.kind = KindForExt(pass.ext);
    pass.layout = ReadLayout(file, pass.kind);
    file.Close();
    if (depth == Depth::Lines)
        ReadLineFacts(pass);
    return pass;
}

} // namespace orbanex
