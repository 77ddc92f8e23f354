/*
 * Derives a pass file's kind from the extension of its name, and from the kind the size of its
 * records.
 */
#include "filekind.h"

#include "asciicase.h"
#include "hrptframe.h"
#include "level1brecord.h"
#include "smisline.h"

namespace orbanex {

bool HasLevel1bRecords(FileKind kind)
{
    return kind == FileKind::Standard || kind == FileKind::Dundee;
}

std::int64_t RecordSize(FileKind kind)
{
    switch (kind) {
    case FileKind::Smis:
        return smis::kRecordBytes;
    case FileKind::Eumetcast:
        return hrpt::kRecordBytes;
    // None lands here too and gets the level-1b size.
    default:
        return level1b::kRecordBytes;
    }
}

std::string ExtensionOf(const std::string& name)
{
    if (name.size() < 2)
        return {};
    // Searching from the last character but one passes over a final dot; the size check above
    // keeps the subtraction from wrapping.
    const auto dot = name.rfind('.', name.size() - 2);
    if (dot == std::string::npos)
        return {};
    return name.substr(dot);
}

FileKind KindForExt(const std::string& ext)
{
    const auto is = [&ext](const char* known) { return EqualsIgnoringAsciiCase(ext, known); };
    if (is(".l1b"))
        return FileKind::Dundee;
    if (is(".l1f"))
        return FileKind::Smis;
    if (is(".hpt"))
        return FileKind::Eumetcast;
    // An empty or unknown extension ends here, so None is never returned.
    return FileKind::Standard;
}

} // namespace orbanex
