/*
 * Works out the line count from the file's size by integer division, and checks the range before
 * narrowing the result to 32 bits.
 */
#include "linecount.h"

#include "fileio/fileerror.h"
#include "fileio/filehandle.h"
#include "filekind.h"

#include <limits>

namespace orbanex {

std::int32_t CountLines(const std::string& path, int kind)
{
    FileHandle file = FileHandle::OpenForReading(path);
    const std::int64_t records = file.Size() / RecordSize(kind);
    file.Close();
    if (records - 1 > std::numeric_limits<std::int32_t>::max())
        throw FileError("File too large");
    return static_cast<std::int32_t>(records - 1);
}

} // namespace orbanex
