#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace orbanex::test {

// A picture as RGB bytes, rows from the top.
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

} // namespace orbanex::test
