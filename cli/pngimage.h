#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orbanex {

// An 8-bit picture, grey (one byte a pixel) or RGB (three), rows top to bottom.
struct Image8 {
    int width = 0;
    int height = 0;
    int channels = 1;
    std::vector<std::uint8_t> pixels;
};

// The picture as the bytes of a PNG file.
std::string EncodePng(const Image8& image);

} // namespace orbanex
