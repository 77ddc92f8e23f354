#include "pngimage.h"

#include <stdexcept>

namespace orbanex {

namespace {

// Compressed bytes are written out in chunks of this size.
constexpr std::size_t kBlockBytes = 64 * 1024;

void PutU32(std::string& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
}

constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
// The signature and the header chunk come before the mark, then the mark's length.
constexpr std::size_t kMarkLengthAt = 8 + 25;
constexpr std::size_t kMarkAt = kMarkLengthAt + 4;

} // namespace

bool BearsPictureMark(std::string_view start)
{
    std::string length;
    PutU32(length, static_cast<std::uint32_t>(kPictureMark.size() - 4));
    return start.size() >= kMarkAt + kPictureMark.size() &&
           start.substr(0, kSignature.size()) == kSignature &&
           start.substr(kMarkLengthAt, 4) == length &&
           start.substr(kMarkAt, kPictureMark.size()) == kPictureMark;
}

// The stream is set up once the first bytes are out: a write that fails there leaves nothing to
// release.
PngWriter::PngWriter(Write write, int width, int height, int channels)
    : write_(std::move(write))
    , stride_(static_cast<std::size_t>(width) * static_cast<std::size_t>(channels))
    , block_(kBlockBytes, '\0')
{
    std::string header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    header += '\x08';                          // bits per sample
    header += channels == 3 ? '\x02' : '\x00'; // RGB or grey
    header += std::string(3, '\0');            // deflate, adaptive filters, no interlace
    write_(kSignature);
    PutChunk("IHDR", header);
    PutChunk("tEXt", kPictureMark.substr(4));
    if (::deflateInit(&stream_, Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::runtime_error("cannot encode the picture");
    stream_.next_out = reinterpret_cast<Bytef*>(block_.data());
    stream_.avail_out = static_cast<uInt>(block_.size());
}

PngWriter::~PngWriter()
{
    ::deflateEnd(&stream_);
}

// Every row starts with its filter, 0: the bytes as they are.
void PngWriter::AddRow(const std::uint8_t* pixels)
{
    const std::uint8_t filter = 0;
    Deflate(&filter, 1, Z_NO_FLUSH);
    Deflate(pixels, stride_, Z_NO_FLUSH);
}

void PngWriter::Finish()
{
    Deflate(nullptr, 0, Z_FINISH);
    PutChunk("IEND", "");
}

void PngWriter::Deflate(const std::uint8_t* bytes, std::size_t size, int flush)
{
    stream_.next_in = const_cast<Bytef*>(bytes);
    stream_.avail_in = static_cast<uInt>(size);
    for (;;) {
        const int result = ::deflate(&stream_, flush);
        if (result == Z_STREAM_ERROR)
            throw std::runtime_error("cannot encode the picture");
        const bool full = stream_.avail_out == 0;
        const bool done = flush == Z_FINISH ? result == Z_STREAM_END : stream_.avail_in == 0;
        if (full || (done && flush == Z_FINISH)) {
            PutChunk("IDAT", std::string_view(block_.data(), block_.size() - stream_.avail_out));
            stream_.next_out = reinterpret_cast<Bytef*>(block_.data());
            stream_.avail_out = static_cast<uInt>(block_.size());
        }
        if (done)
            return;
    }
}

// A chunk: its length, type and data, and the CRC of type and data.
void PngWriter::PutChunk(const char* type, std::string_view data)
{
    std::string chunk;
    chunk.reserve(data.size() + 12);
    PutU32(chunk, static_cast<std::uint32_t>(data.size()));
    chunk += type;
    chunk += data;
    PutU32(chunk, static_cast<std::uint32_t>(::crc32(
                      0, reinterpret_cast<const Bytef*>(chunk.data() + 4), chunk.size() - 4)));
    write_(chunk);
}

} // namespace orbanex
