#include "pngimage.h"

#include <stdexcept>
#include <zlib.h>

namespace orbanex {

namespace {

void PutU32(std::string& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
}

// A chunk: its length, type and data, and the CRC of type and data.
void PutChunk(std::string& png, const char* type, const std::string& data)
{
    PutU32(png, static_cast<std::uint32_t>(data.size()));
    const std::string typed = type + data;
    png += typed;
    PutU32(png, static_cast<std::uint32_t>(
                    ::crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

} // namespace

std::string EncodePng(const Image8& image)
{
    std::string header;
    PutU32(header, static_cast<std::uint32_t>(image.width));
    PutU32(header, static_cast<std::uint32_t>(image.height));
    header += '\x08';                                // bits per sample
    header += image.channels == 3 ? '\x02' : '\x00'; // RGB or grey
    header += std::string(3, '\0');                  // deflate, adaptive filters, no interlace

    // Every row starts with its filter, 0: the bytes as they are.
    const auto stride =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.channels);
    std::string rows;
    rows.reserve((stride + 1) * static_cast<std::size_t>(image.height));
    for (int row = 0; row < image.height; ++row) {
        rows += '\0';
        rows.append(reinterpret_cast<const char*>(image.pixels.data()) +
                        static_cast<std::size_t>(row) * stride,
                    stride);
    }
    uLongf packedSize = ::compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedSize, '\0');
    if (::compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                    reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()),
                    Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::runtime_error("cannot encode the picture");
    packed.resize(packedSize);

    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    return png;
}

} // namespace orbanex
