/*
 * Decides once, on construction, between a PendingFile and an open stream; File and Commit then go
 * by whether pending_ is set.
 */
#include "outputfile.h"

#include "fileerror.h"
#include "folders.h"

namespace orbanex {

OutputFile::OutputFile(const std::string& path, unsigned permissions)
{
    // Tested before the path is looked up, so a file really named "-" has to be given as "./-".
    if (path == "-") {
        stream_ = FileHandle::StandardOutput();
        return;
    }
    switch (KindAt(path)) {
    // An ordinary file is not opened here, so its old content stands until Commit.
    case PathKind::Nothing:
    case PathKind::Regular:
        pending_.emplace(path, permissions);
        return;
    case PathKind::Stream:
        stream_ = FileHandle::OpenStreamForWriting(path);
        return;
    case PathKind::Other:
        throw NotARegularFile();
    }
}

const FileHandle& OutputFile::File() const
{
    return pending_ ? pending_->File() : stream_;
}

void OutputFile::Commit()
{
    if (pending_)
        pending_->Commit();
    else
        stream_.Close();
}

} // namespace orbanex
