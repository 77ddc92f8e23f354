#pragma once

#include <cstddef>
#include <span>

namespace orbanex {

// The land's rings as coastlinedata.cpp holds them (see make-coastlines): quantized points, a
// point's longitude being translateX + x * scaleX degrees and its latitude translateY + y * scaleY.
struct LandData {
    double scaleX;
    double scaleY;
    double translateX;
    double translateY;
    std::span<const unsigned char> rings;
};

extern const LandData kLand;

} // namespace orbanex
