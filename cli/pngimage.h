#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <zlib.h>

namespace orbanex {

// Every picture written here carries this text chunk right after its header, its type, keyword,
// NUL and text: it tells a picture that may be replaced from any other PNG, one whose first chunk
// names other software among them.
constexpr char kPictureMarkBytes[] = "tEXtSoftware\0orbanex-crop quick look";
constexpr std::string_view kPictureMark{kPictureMarkBytes, sizeof kPictureMarkBytes - 1};
// Whether the first bytes of a file are those of a picture written here.
bool BearsPictureMark(std::string_view start);

// Writes an 8-bit PNG, grey (one byte a pixel) or RGB (three), a row at a time: however large the
// picture, only a row and a block of compressed bytes are held. Each block goes to `write` as it
// fills.
class PngWriter {
public:
    using Write = std::function<void(std::string_view bytes)>;

    PngWriter(Write write, int width, int height, int channels);
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // Rows top to bottom, width * channels bytes each.
    void AddRow(const std::uint8_t* pixels);
    // After the last row: the rest of the compressed bytes and the end of the file.
    void Finish();

private:
    void Deflate(const std::uint8_t* bytes, std::size_t size, int flush);
    void PutChunk(const char* type, std::string_view data);

    Write write_;
    std::size_t stride_;
    z_stream stream_{};
    std::string block_;
};

} // namespace orbanex
