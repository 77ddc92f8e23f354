#pragma once

#include <string>
#include <vector>

namespace orbanex {

// The mount points a user would browse: the root and the mounted disks and network shares, not
// the kernel's pseudo file systems or read-only program images. Sorted, the root first. On Windows
// the drives, "C:\" and the like.
std::vector<std::string> ListVolumes();

// The volume holding a folder: the longest of `volumes` that is the folder or one of its parents.
std::string VolumeOf(const std::string& folder, const std::vector<std::string>& volumes);

} // namespace orbanex
