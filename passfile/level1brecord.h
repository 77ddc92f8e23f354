#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Where a NOAA KLM level-1b file (LAC and HRPT, 15872-byte records) keeps what this program reads
// and writes: 0-based byte offsets, big-endian fields. From the NOAA KLM User's Guide, section
// 8.3.1: the archive header (Table 8.3.1.2-1), the header record (section 8.3.1.3.2) and the data
// record (Table 8.3.1.3.3.2-1), as pygac's and GDAL's L1B readers take them.
namespace orbanex::level1b {

inline constexpr std::int64_t kRecordBytes = 15872;

// The archive (ARS) header a CLASS order puts in front of the file: 512 bytes of text.
inline constexpr std::int64_t kArchiveHeaderBytes = 512;
inline constexpr std::size_t kArchiveDataSetNameAt = 30;
inline constexpr std::size_t kArchiveSelectAt = 74; // 'T' a total copy, 'S' a subset
inline constexpr std::size_t kArchiveStartHourAt = 89;
inline constexpr std::size_t kArchiveStartMinuteAt = 91;
inline constexpr std::size_t kArchiveMinutesAt = 93;
inline constexpr std::size_t kArchiveFormatAt = 161;
inline constexpr std::string_view kArchiveFormat = "NOAA Level 1b";
inline constexpr std::size_t kArchiveRecordCountAt = 187; // six ASCII digits
inline constexpr std::size_t kArchiveRecordCountWidth = 6;

// The header record.
inline constexpr std::size_t kHeaderRecordCountAt = 14; // u16
// "NSS.HRPT.NN.Dyyddd.Shhmm.Ehhmm.Bnnnnnnn.SS", and the dots that mark such a name.
inline constexpr std::size_t kDataSetNameAt = 22;
inline constexpr std::array<std::size_t, 7> kDataSetNameDots{3, 8, 11, 18, 24, 30, 39};
inline constexpr std::size_t kSpacecraftIdAt = 72; // u16
// Start and end: u32 day count from 1950, u16 year, u16 day of the year, u32 ms of the day.
inline constexpr std::size_t kStartAt = 80;
inline constexpr std::size_t kEndAt = 92;
inline constexpr std::size_t kDataRecordCountAt = 128; // u16

// A data record (scan line).
inline constexpr std::size_t kYearAt = 2;      // u16
inline constexpr std::size_t kDayOfYearAt = 4; // u16
inline constexpr std::size_t kMsOfDayAt = 8;   // u32
inline constexpr std::size_t kBitFieldAt = 12; // u16
inline constexpr std::uint32_t kSouthbound = 0x8000;
inline constexpr std::size_t kQualityAt = 24; // u32 quality indicator bits
inline constexpr std::uint32_t kDoNotUse = 1u << 31;
inline constexpr std::uint32_t kTimeSequenceError = 1u << 30;
inline constexpr std::uint32_t kDataGapBefore = 1u << 29;
inline constexpr std::uint32_t kInsufficientCalibration = 1u << 28;
inline constexpr std::uint32_t kNoEarthLocation = 1u << 27;
// Scan line quality flags, one byte each; the calibration problem code between them.
inline constexpr std::size_t kTimeProblemAt = 29;
inline constexpr std::size_t kEarthLocationProblemAt = 31;
// Earth location: 51 tie points, i32 latitude then longitude in 1e-4 degree.
inline constexpr std::size_t kTiePointsAt = 640;
inline constexpr std::size_t kPlacesEnd = kTiePointsAt + 51 * 8;
// Earth view: 3414 u32 words, three 10-bit samples each, pixel-interleaved.
inline constexpr std::int64_t kEarthViewAt = 1264;
inline constexpr std::int64_t kEarthViewBytes = 3414 * 4;

} // namespace orbanex::level1b
