/*
 * Reads back enough of a PNG to check a picture: size and colour type from fixed places in the
 * header, and pixels by joining the IDAT chunks' data, inflating it with zlib and dropping the
 * byte that leads each row.
 */
#include "pngpicture.h"

#include "passfile/bytefields.h"

#include <zlib.h>

namespace orbanex::test {

std::string PngShape(const std::string& png)
{
    if (png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return "not a PNG";
    return std::to_string(U32BE(png, 16)) + "x" + std::to_string(U32BE(png, 20)) + " type " +
           std::to_string(static_cast<unsigned char>(png[25]));
}

RgbPicture DecodeRgbPng(const std::string& png)
{
    RgbPicture picture;
    picture.width = static_cast<int>(U32BE(png, 16));
    picture.height = static_cast<int>(U32BE(png, 20));
    std::string compressed;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so the next one starts
    // 12 + length further on.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = U32BE(png, at);
        if (png.compare(at + 4, 4, "IDAT") == 0)
            compressed += png.substr(at + 8, length);
        at += 12 + length;
    }
    // The extra byte is the row's filter type: 512 pixels take 1537 bytes.
    const std::size_t stride = static_cast<std::size_t>(picture.width) * 3 + 1;
    std::string raw(stride * picture.height, '\0');
    uLongf size = raw.size();
    if (::uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                     reinterpret_cast<const Bytef*>(compressed.data()),
                     compressed.size()) != Z_OK ||
        size != raw.size())
        return {};
    for (std::size_t row = 0; row < static_cast<std::size_t>(picture.height); ++row)
        picture.rgb += raw.substr(row * stride + 1, stride - 1);
    return picture;
}

} // namespace orbanex::test
