/*
 * Draws a text progress bar by returning to the start of the line and writing over it. Show
 * remembers the percentage and width it drew; Clear uses them to blank the line.
 */
#include "progressline.h"

namespace orbanex {

namespace {

constexpr int kBarWidth = 30;

} // namespace

ProgressLine::ProgressLine(std::ostream& out, std::string label)
    : out_(out)
    , label_(std::move(label))
{
}

// Takes 0 to 100, as both string lengths must not be negative: 50 gives 15 marks and 15 spaces.
void ProgressLine::Show(int percent)
{
    if (percent == shown_)
        return;
    shown_ = percent;
    const int filled = percent * kBarWidth / 100;
    const std::string line = label_ + " [" + std::string(filled, '#') +
                             std::string(kBarWidth - filled, ' ') + "] " + std::to_string(percent) +
                             '%';
    width_ = line.size();
    out_ << '\r' << line << std::flush;
}

// Spaces rather than an escape sequence, which not every console takes.
void ProgressLine::Clear()
{
    if (shown_ >= 0)
        out_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
    shown_ = -1;
}

} // namespace orbanex
