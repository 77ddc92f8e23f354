#pragma once

#include "runreport.h"

#include <cstddef>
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
    // The label changed: the line is drawn again.
    void Relabel(std::string label);

private:
    std::ostream& out_;
    std::string label_;
    int shown_ = -1;
    std::size_t width_ = 0;
};

// How far a run over many files is, "12 of 400 files", on the terminal while it goes through them;
// nothing when it is not shown or there is one file.
class FilesProgress {
public:
    // On the report's error stream, where it shows progress; cleared before it says anything.
    FilesProgress(RunReport& report, std::size_t files);
    ~FilesProgress();
    FilesProgress(const FilesProgress&) = delete;
    FilesProgress& operator=(const FilesProgress&) = delete;

    // The file at `index` (from 0) is begun.
    void At(std::size_t index);
    // Out of the way of a line written to the terminal.
    void Clear() { line_.Clear(); }

private:
    RunReport& report_;
    ProgressLine line_;
    bool shown_;
    std::size_t files_;
};

} // namespace orbanex
