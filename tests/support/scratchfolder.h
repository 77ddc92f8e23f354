#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orbanex::test {

// A fresh folder under $TMPDIR (or /tmp; on Windows the user's temporary folder), removed with
// everything in it on destruction. Open to every user (0755) so that a test may work in it as an
// unprivileged one.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    // Ends with the system's separator.
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// A new folder, open to every user (0755); false when it could not be made.
bool MakeFolder(const std::string& path);

// Makes the file `bytes` long, adding zeros (a hole, where the file system has them).
void ResizeFile(const std::string& path, std::int64_t bytes);

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

// The names in a folder, sorted.
std::vector<std::string> FolderNames(const std::string& folder);

// Every file of a folder, name to content; sub-folders are left out.
std::map<std::string, std::string> FolderContents(const std::string& folder);

} // namespace orbanex::test
