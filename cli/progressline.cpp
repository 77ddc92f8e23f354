/*
 * Draws a progress bar that overwrites itself by returning to the start of its line, and a counter
 * over many files built on it. While shown, FilesProgress hands the report a callback that clears
 * the bar, so that messages start on an empty line.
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

void ProgressLine::Show(int percent)
{
    if (percent == shown_)
        return;
    shown_ = percent;
    // Rounds down: 50 percent fills 15 of the 30 cells, 99 percent fills 29.
    const int filled = percent * kBarWidth / 100;
    const std::string line = label_ + " [" + std::string(filled, '#') +
                             std::string(kBarWidth - filled, ' ') + "] " + std::to_string(percent) +
                             '%';
    width_ = line.size();
    out_ << '\r' << line << std::flush;
}

void ProgressLine::Relabel(std::string label)
{
    label_ = std::move(label);
    shown_ = -1;
}

// Spaces rather than an escape sequence, which not every console takes.
void ProgressLine::Clear()
{
    if (shown_ >= 0)
        out_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
    shown_ = -1;
}

FilesProgress::FilesProgress(RunReport& report, std::size_t files)
    : report_(report)
    , line_(report.Err(), "")
    , shown_(report.ShowProgress() && files > 1)
    , files_(files)
{
    if (shown_)
        report_.SetStatusLine([this] { line_.Clear(); });
}

FilesProgress::~FilesProgress()
{
    line_.Clear();
    // The callback holds this, so it must be gone before the object is.
    if (shown_)
        report_.SetStatusLine({});
}

void FilesProgress::At(std::size_t index)
{
    if (!shown_)
        return;
    line_.Relabel(std::to_string(index + 1) + " of " + std::to_string(files_) + " files");
    // Counts the files already done: the 12th of 400 shows 11 * 100 / 400 = 2 percent.
    line_.Show(static_cast<int>(index * 100 / files_));
}

} // namespace orbanex
