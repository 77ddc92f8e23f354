#pragma once

#include <array>
#include <string>

namespace orbanex::test {

// The PNG's size and colour type (0 grey, 2 RGB) from its header: "512x250 type 2".
std::string PngShape(const std::string& png);

// The pixels of one of our RGB PNGs, whose rows are all written unfiltered.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::string rgb;

    std::array<unsigned char, 3> At(int column, int row) const
    {
        const auto at = (static_cast<std::size_t>(row) * width + column) * 3;
        return {static_cast<unsigned char>(rgb[at]), static_cast<unsigned char>(rgb[at + 1]),
                static_cast<unsigned char>(rgb[at + 2])};
    }
};

// Nothing when the PNG does not inflate to the size its header gives.
RgbPicture DecodeRgbPng(const std::string& png);

} // namespace orbanex::test
