#include "scratchfolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace orbanex::test {

ScratchFolder::ScratchFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orbanex-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr || ::chmod(pattern.c_str(), 0755) != 0)
        throw std::runtime_error("cannot make a scratch folder in " + pattern);
    path_ = pattern + "/";
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // Files a test made unreadable, or folders it made read-only, must still go.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
        ::chmod(entry.path().c_str(), entry.is_directory(ignored) ? 0755 : 0644);
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::map<std::string, std::string> FolderContents(const std::string& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_symlink())
            contents[entry.path().filename().string()] =
                "-> " + std::filesystem::read_symlink(entry).string();
        else if (entry.is_regular_file())
            contents[entry.path().filename().string()] = ReadWholeFile(entry.path().string());
    }
    return contents;
}

} // namespace orbanex::test
