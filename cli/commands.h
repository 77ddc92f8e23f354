#pragma once

#include "runreport.h"

namespace orbanex {

// The commands of a run, one file each. A file that fails is reported through `report` and
// skipped; the others go on. A signal seen at any point throws Interrupted.

// Describes each file as soon as it is read (--info).
void DescribeFiles(RunReport& report);

// Checks every file and every crop's place before anything is written, then crops those that
// passed.
void CropFiles(RunReport& report);

// Writes one pass's picture (--quicklook).
void DrawPicture(RunReport& report);

// Writes one pass's outline as GeoJSON (--footprint).
void WriteFootprint(RunReport& report);

} // namespace orbanex
