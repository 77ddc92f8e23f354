#pragma once

#include <cstddef>
#include <cstdint>

// A SMIS .l1f file (IKI RAN's "Description of raw telemetry data file format"): a main header
// beginning with its size and the code 0x0212, little-endian, then 13798-byte lines, each a 68-byte
// line header and the HRPT frame from word 7 on, left-aligned as one bit stream.
namespace orbanex::smis {

inline constexpr std::int64_t kRecordBytes = 13798;
inline constexpr std::uint32_t kMainHeaderCode = 0x0212;
inline constexpr std::size_t kLineHeaderBytes = 68;
// The time code (words 9 to 12) 20 bits into the frame.
inline constexpr std::size_t kTimeCodeBit = kLineHeaderBytes * 8 + 20;
// Word 751, the earth view, byte-aligned after the line header.
inline constexpr std::int64_t kEarthViewByte = kLineHeaderBytes + 930;

} // namespace orbanex::smis
