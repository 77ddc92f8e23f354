/*
 * Builds the description of a pass file in two stages: the layout, which DescribePass reads
 * through its own handle, and the lines' facts, which ReadLineFacts adds with the reader for the
 * file's kind. CopyLineFacts carries those facts to another description without reading again.
 */
#include "passdescription.h"

#include "fileio/fileerror.h"
#include "fileio/folders.h"
#include "filekind.h"
#include "linefactreaders.h"

namespace orbanex {

void ReadLineFacts(PassDescription& pass, const std::function<bool()>& keepGoing,
                   RecordReader* also)
{
    // Without lines there is nothing to read, and the file is not even opened.
    if (pass.layout.lineCount < 1)
        return;
    FileHandle file = FileHandle::OpenForReading(pass.Path());
    switch (pass.kind) {
    case FileKind::Standard:
    case FileKind::Dundee:
        ReadLevel1bLines(file, pass, keepGoing, also);
        break;
    case FileKind::Eumetcast:
        ReadFrameLines(file, pass, keepGoing);
        break;
    case FileKind::Smis:
        ReadSmisLines(file, pass, keepGoing);
        break;
    case FileKind::None:
        break;
    }
    file.Close();
}

void CopyLineFacts(const PassDescription& read, PassDescription& pass)
{
    pass.times = read.times;
    pass.doNotUse = read.doNotUse;
    pass.spacecraft = read.spacecraft;
    pass.judged = read.judged;
    pass.badLines = read.badLines;
    pass.places = read.places;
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
    // The steps hang together: the stored name gives the extension, that the kind, and the kind
    // the layout.
    pass.ext = ExtensionOf(pass.name);
    pass.kind = KindForExt(pass.ext);
    pass.layout = ReadLayout(file, pass.kind);
    file.Close();
    // ReadLineFacts opens the file anew by folder and name.
    if (depth == Depth::Lines)
        ReadLineFacts(pass);
    return pass;
}

} // namespace orbanex
