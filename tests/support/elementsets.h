#pragma once

#include <string>

namespace orbanex::test {

// Real element sets, as pygac ships them in its gap-filled sets of NOAA-16, for passes made on
// 2012-06-24 (SyntheticPass's default day): of 2012-06-19 14:05, 2012-06-22 15:10 and 2012-06-24
// 11:22 UTC, each two lines ending in "\n".
inline const std::string kNoaa16FiveDaysBefore =
    "1 26536U 00055A   12171.58696236  .00000326  00000-0  20027-3 0  7879\n"
    "2 26536  99.0941 213.7471 0011356  78.6253 281.6182 14.12751975605379\n";
inline const std::string kNoaa16TwoDaysBefore =
    "1 26536U 00055A   12174.63235457 -.00000177  00000-0 -70292-4 0  7913\n"
    "2 26536  99.0939 216.8397 0011364  71.0843 289.1563 14.12750077605804\n";
inline const std::string kNoaa16SameDay =
    "1 26536U 00055A   12176.47375312  .00000028  00000-0  39669-4 0  7930\n"
    "2 26536  99.0934 218.7091 0011338  66.1615 294.0757 14.12751101606062\n";

// `line` (69 columns or more) with the checksum its first 68 columns give in column 69: each digit
// its value, each minus sign 1, modulo 10.
inline std::string WithChecksum(std::string line)
{
    int sum = 0;
    for (std::size_t at = 0; at < 68; ++at)
        sum += line[at] >= '0' && line[at] <= '9' ? line[at] - '0' : line[at] == '-' ? 1 : 0;
    line[68] = static_cast<char>('0' + sum % 10);
    return line;
}

// HRPT frames' spacecraft addresses.
constexpr unsigned kNoaa16Address = 3;
constexpr unsigned kNoaa19Address = 15;

} // namespace orbanex::test
