#pragma once

#include <cstdint>

namespace orbanex {

// Lines start to end - 1 of a pass, counted from 1.
struct LineRange {
    std::int32_t start = 0;
    std::int32_t end = 0;
};

} // namespace orbanex
