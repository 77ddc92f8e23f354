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

void ProgressLine::Show(int percent)
{
    if (percent == shown_)
        return;
    shown_ = percent;
    const int filled = percent * kBarWidth / 100;
    out_ << '\r' << label_ << " [" << std::string(filled, '#')
         << std::string(kBarWidth - filled, ' ') << "] " << percent << '%' << std::flush;
}

void ProgressLine::Clear()
{
    if (shown_ >= 0)
        out_ << "\r\033[K" << std::flush;
    shown_ = -1;
}

} // namespace orbanex
