#pragma once

#include "crop/croprequest.h"
#include "croprun.h"
#include "passfile/passdescription.h"
#include "passinfo.h"
#include "runreport.h"

#include <stdexcept>
#include <string>

namespace orbanex {

// A file the checks refuse, with the reason.
class Refused : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A pass the region misses: reported, and no failure, as a pass outside a search is none.
class RegionMissed : public Refused {
public:
    RegionMissed(const std::string& why, PassDescription pass)
        : Refused(why)
        , pass_(std::move(pass))
    {
    }
    // The pass as it was read, its places with it.
    const PassDescription& Pass() const { return pass_; }

private:
    PassDescription pass_;
};

// One file that passed its checks, with everything its crop needs.
struct PlannedCrop {
    std::string path;
    PassDescription pass;
    CropRequest crop;
};

// The lines --region keeps of a pass, its margin included, or why it keeps none.
RegionLines RegionLinesOf(const PassDescription& pass, const CommandRequest& command);

// For a pass that misses the box --region gives: whether, read in the other order (WEST,SOUTH,
// EAST,NORTH, as GDAL, GeoJSON's bbox and pyresample take a box), the box crosses it; said once
// a run.
void NoteTheOtherOrder(const std::string& path, const PassDescription& pass, RunReport& report);

// The same look at the file as when the window selects it. The lines are read only where their
// times or flags are asked for: a plain crop touches no more of the source than it copies. A
// signal stops the reading; an element set far from the pass is warned of.
PassDescription Select(const std::string& path, RunReport& report);

// The file looked at, and the crop of the range the command asks for: from line numbers or UTC
// times, narrowed to its clean part with --clean, its header's update planned with
// --update-header. A file or range the command cannot take is Refused.
PlannedCrop Plan(const std::string& path, RunReport& report);

} // namespace orbanex
