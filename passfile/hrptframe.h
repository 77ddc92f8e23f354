#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// An HRPT minor frame, 11090 10-bit words as one MSB-first bit stream, as a .hpt file stores it in
// 13864-byte records (the last 12 bits padding). Words as the University of Dundee's HRPT format
// page numbers them from 1, here as bits into the frame.
namespace orbanex::hrpt {

inline constexpr std::int64_t kRecordBytes = 13864;

// Words 1-6: the 60-bit frame sync.
inline constexpr std::string_view kFrameSync = "\xA1\x16\xFD\x71\x9D\x83\xC9";
inline constexpr std::size_t kSyncBits = 60;
// Word 7, the ID: bits 2-3 the minor frame number, 4-7 the spacecraft address.
inline constexpr std::size_t kIdBit = 60;
// Words 9-12, the time code: day of the year and milliseconds of the day.
inline constexpr std::size_t kTimeCodeBit = 80;
// Words 751-10990, the earth view: 2048 pixels of five channels, word 751 four bits into byte 937.
inline constexpr std::int64_t kEarthViewByte = 937;
inline constexpr std::size_t kEarthViewBit = 4;

} // namespace orbanex::hrpt
