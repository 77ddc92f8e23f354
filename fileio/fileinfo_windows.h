#pragma once

#include "filehandle.h"

#include <windows.h>

namespace orbanex {

// What Windows tells of an open file, as the rest of the program counts: nanoseconds since 1970
// from its 100-nanosecond steps since 1601.
inline FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info)
{
    const auto steps =
        static_cast<std::int64_t>((std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                  info.ftLastWriteTime.dwLowDateTime);
    return FileIdentity{
        info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
        static_cast<std::int64_t>((std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow),
        (steps - std::int64_t{116'444'736'000'000'000}) * 100};
}

} // namespace orbanex
