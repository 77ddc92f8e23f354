#include "passlayout.h"

#include "bytefields.h"
#include "fileio/fileerror.h"
#include "filekind.h"
#include "hrptframe.h"
#include "level1brecord.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <string_view>

namespace orbanex {

namespace {

// More header records than this is no count a level-1b file would state.
constexpr std::uint32_t kMostHeaderRecords = 8;
// A frame synchroniser keeps a frame whose sync a weak signal has garbled in a few bits; random
// bytes come this close to the sync about once in a million records.
constexpr int kMostSyncErrors = 12;

bool NamesADataSet(const std::string& bytes, std::size_t header)
{
    const std::size_t name = header + level1b::kDataSetNameAt;
    if (bytes.size() < name + level1b::kDataSetNameDots.back() + 1)
        return false;
    return std::all_of(level1b::kDataSetNameDots.begin(), level1b::kDataSetNameDots.end(),
                       [&](std::size_t dot) { return bytes[name + dot] == '.'; });
}

bool SaysLevel1b(const std::string& bytes)
{
    return bytes.size() >= level1b::kArchiveFormatAt + level1b::kArchiveFormat.size() &&
           bytes.compare(level1b::kArchiveFormatAt, level1b::kArchiveFormat.size(),
                         level1b::kArchiveFormat) == 0;
}

std::string ReadStart(const FileHandle& file, std::int64_t size, std::int64_t want)
{
    std::string bytes(static_cast<std::size_t>(std::min(size, want)), '\0');
    file.ReadExactlyAt(bytes.data(), bytes.size(), 0);
    return bytes;
}

// Archive header, level-1b name and header record count, each only where the content says so.
void ReadLevel1bHeader(const FileHandle& file, std::int64_t size, PassLayout& layout)
{
    const std::string bytes = ReadStart(file, size, level1b::kArchiveHeaderBytes + 256);
    const bool archived =
        size >= level1b::kArchiveHeaderBytes + layout.recordSize && !NamesADataSet(bytes, 0) &&
        (SaysLevel1b(bytes) || NamesADataSet(bytes, level1b::kArchiveHeaderBytes));
    if (archived)
        layout.archiveHeaderBytes = level1b::kArchiveHeaderBytes;
    layout.level1b = archived || NamesADataSet(bytes, 0);
    if (!layout.level1b)
        return;
    // A count read in the wrong byte order, or one the file cannot hold, is no count.
    const auto at =
        static_cast<std::size_t>(layout.archiveHeaderBytes) + level1b::kHeaderRecordCountAt;
    const std::uint32_t count = U16BE(bytes, at);
    if (count >= 1 && count <= kMostHeaderRecords &&
        layout.archiveHeaderBytes + count * layout.recordSize <= size)
        layout.headerRecords = static_cast<std::int32_t>(count);
}

int SyncBitErrors(const char* record)
{
    int errors = 0;
    for (std::size_t at = 0; at < hrpt::kSyncBits / 8; ++at)
        errors += std::popcount(static_cast<unsigned char>(record[at] ^ hrpt::kFrameSync[at]));
    // The last four sync bits, 0101, are the high nibble of the eighth byte.
    errors +=
        std::popcount(static_cast<unsigned>((static_cast<unsigned char>(record[7]) >> 4) ^ 5));
    return errors;
}

bool LooksLikeAFrame(const char* record)
{
    return SyncBitErrors(record) <= kMostSyncErrors;
}

// Whether a frame file is HRPT frames from its first record on: its first record carries the
// frame sync, however noisy the records after it (a station that has just locked on a rising
// satellite writes mostly noise for a while). A header record, or a first record of pure noise,
// does not look like a frame at all.
bool FramesFromTheStart(const FileHandle& file, std::int64_t size, std::int64_t recordSize)
{
    if (size < recordSize)
        return false;
    std::string sync(8, '\0');
    file.ReadExactlyAt(sync.data(), sync.size(), 0);
    return LooksLikeAFrame(sync.data());
}

} // namespace

bool BeginsWithFrameSync(const std::string& bytes)
{
    return bytes.size() >= 8 && bytes.compare(0, hrpt::kFrameSync.size(), hrpt::kFrameSync) == 0 &&
           (static_cast<unsigned char>(bytes[7]) >> 4) == 5;
}

PassLayout ReadLayout(const FileHandle& file, FileKind kind)
{
    PassLayout layout;
    layout.kind = kind;
    layout.recordSize = RecordSize(kind);
    const std::int64_t size = file.Size();

    if (HasLevel1bRecords(kind))
        ReadLevel1bHeader(file, size, layout);
    else if (kind == FileKind::Eumetcast && FramesFromTheStart(file, size, layout.recordSize))
        layout.headerRecords = 0;

    layout.headerBytes = layout.archiveHeaderBytes + layout.headerRecords * layout.recordSize;
    layout.firstLineOffset = layout.headerBytes;
    if (size < layout.firstLineOffset)
        return layout;
    const std::int64_t lines = (size - layout.firstLineOffset) / layout.recordSize;
    if (lines > std::numeric_limits<std::int32_t>::max())
        throw FileError("File too large");
    layout.lineCount = static_cast<std::int32_t>(lines);
    layout.partialBytes = (size - layout.firstLineOffset) % layout.recordSize;
    return layout;
}

} // namespace orbanex
