#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orbanex {

// Big-endian fields in a block of bytes, as level-1b files and HRPT frames store them. The caller
// makes sure the field lies inside the block.
inline std::uint32_t U16BE(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]) << 8 |
                                      static_cast<unsigned char>(bytes[at + 1]));
}

inline std::uint32_t U32BE(std::string_view bytes, std::size_t at)
{
    return U16BE(bytes, at) << 16 | U16BE(bytes, at + 2);
}

inline void PutU16BE(std::string& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = static_cast<char>(value >> 8 & 0xff);
    bytes[at + 1] = static_cast<char>(value & 0xff);
}

inline void PutU32BE(std::string& bytes, std::size_t at, std::uint32_t value)
{
    PutU16BE(bytes, at, value >> 16);
    PutU16BE(bytes, at + 2, value & 0xffff);
}

// The 10-bit word that starts `bit` bits into an MSB-first bit stream, as HRPT frames pack them.
inline std::uint32_t Word10At(std::string_view bytes, std::size_t bit)
{
    const std::size_t at = bit / 8;
    const std::uint32_t three =
        static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 16 |
        static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
        static_cast<unsigned char>(bytes[at + 2]);
    return three >> (14 - bit % 8) & 0x3ff;
}

} // namespace orbanex
