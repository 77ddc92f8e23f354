#pragma once

#include <ostream>
#include <string>

namespace orbanex {

// A progress bar on one terminal line, redrawn only when the percentage changes.
class ProgressLine {
public:
    ProgressLine(std::ostream& out, std::string label);

    void Show(int percent);
    // Leaves the line empty for what is written next.
    void Clear();

private:
    std::ostream& out_;
    std::string label_;
    int shown_ = -1;
    std::size_t width_ = 0;
};

} // namespace orbanex
