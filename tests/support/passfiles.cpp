/*
 * Makes test files of numbered records in memory and cuts ranges of records out of them for
 * comparison.
 */
#include "passfiles.h"

#include <cstring>

namespace orbanex::test {

std::string MakePassFile(std::int64_t recordSize, std::int64_t records, std::int64_t tail)
{
    std::string bytes(static_cast<std::size_t>(recordSize * records + tail), '\0');
    for (std::int64_t n = 0; n < records; ++n) {
        char* record = bytes.data() + n * recordSize;
        for (std::int64_t i = 0; i < recordSize; ++i)
            record[i] = static_cast<char>((n * 31 + i) & 0xff);
        // The pattern alone repeats every 256 records, so the number goes over the first four
        // bytes; a record must be at least that long. Record 2 has 66 at byte 4.
        const auto number = static_cast<std::uint32_t>(n);
        std::memcpy(record, &number, sizeof number);
    }
    return bytes;
}

std::string RecordsOf(const std::string& bytes, std::int64_t recordSize, std::int64_t first,
                      std::int64_t last)
{
    return bytes.substr(static_cast<std::size_t>(first * recordSize),
                        static_cast<std::size_t>((last - first) * recordSize));
}

} // namespace orbanex::test
