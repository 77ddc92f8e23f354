/*
 * Lists mount points from the process's mount table and matches folders to them by path prefix.
 * Both work on text alone, so a folder need not exist to be matched, and links in its path are not
 * resolved.
 */
#include "volumes.h"

#include <algorithm>
#include <memory>
#include <mntent.h>
#include <set>

namespace orbanex {

namespace {

bool IsBrowsable(const std::string& source, const std::string& type)
{
    static const std::set<std::string> kNetworkTypes{
        "nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "9p", "virtiofs", "ceph"};
    if (kNetworkTypes.count(type))
        return true;
    // A disk's source is a device such as /dev/sda1, while proc or tmpfs name none; squashfs
    // images sit on loop devices and need their own exclusion.
    return source.rfind("/dev/", 0) == 0 && type != "squashfs";
}

// Whether `path` is `folder` or lies inside it.
bool IsWithin(const std::string& path, const std::string& folder)
{
    if (folder == "/")
        return true;
    // The next character must be a slash, or /mnt/ab would count as inside /mnt/a.
    return path.rfind(folder, 0) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

} // namespace

std::vector<std::string> ListVolumes()
{
    // The set sorts, drops a folder mounted twice and keeps the root even when the table cannot be
    // opened.
    std::set<std::string> volumes{"/"};
    std::unique_ptr<FILE, int (*)(FILE*)> mounts(::setmntent("/proc/self/mounts", "r"),
                                                 ::endmntent);
    if (mounts) {
        mntent entry{};
        char buffer[4096];
        while (::getmntent_r(mounts.get(), &entry, buffer, sizeof buffer))
            if (IsBrowsable(entry.mnt_fsname, entry.mnt_type))
                volumes.insert(entry.mnt_dir);
    }
    return {volumes.begin(), volumes.end()};
}

std::string VolumeOf(const std::string& folder, const std::vector<std::string>& volumes)
{
    std::string best = "/";
    for (const std::string& volume : volumes)
        if (IsWithin(folder, volume) && volume.size() > best.size())
            best = volume;
    return best;
}

} // namespace orbanex
