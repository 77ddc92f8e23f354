/*
 * Gives tests a folder of their own on disk and helpers to fill, read and list it. Names travel as
 * byte strings, turned into paths by PathOf and back by BytesOf. ScratchFolder makes its folder
 * when constructed and deletes it when destroyed; of the free helpers, MakeFolder reports failure
 * by its result and the others by throwing.
 */
#include "scratchfolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace orbanex::test {

namespace {

// Names are kept as bytes, UTF-8 on Windows; the standard library's paths take them as such.
std::filesystem::path PathOf(const std::string& bytes)
{
    // A char8_t string is taken as UTF-8; a plain one would be read in the local code page on
    // Windows.
    return std::filesystem::path(std::u8string(bytes.begin(), bytes.end()));
}

std::string BytesOf(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

#ifdef _WIN32
std::string MakeScratchFolder()
{
    std::random_device random;
    for (;;) {
        const auto folder = std::filesystem::temp_directory_path() /
                            ("orbanex-test-" + std::to_string(random() % 1000000));
        // False means that the name is already taken, and the loop draws another number.
        if (std::filesystem::create_directory(folder))
            return BytesOf(folder) + "\\";
    }
}
#else
std::string MakeScratchFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orbanex-test-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so `pattern` is the folder from here on. It
    // makes the folder 0700, which would keep another user out, hence the chmod.
    if (::mkdtemp(pattern.data()) == nullptr || ::chmod(pattern.c_str(), 0755) != 0)
        throw std::runtime_error("cannot make a scratch folder in " + pattern);
    return pattern + "/";
}
#endif

} // namespace

ScratchFolder::ScratchFolder()
    : path_(MakeScratchFolder())
{
}

ScratchFolder::~ScratchFolder()
{
    // Errors go here rather than being thrown, since an exception leaving a destructor ends the
    // program.
    std::error_code ignored;
#ifndef _WIN32
    // Files a test made unreadable, or folders it made read-only, must still go.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
        ::chmod(entry.path().c_str(), entry.is_directory(ignored) ? 0755 : 0644);
#endif
    std::filesystem::remove_all(PathOf(path_), ignored);
}

bool MakeFolder(const std::string& path)
{
    std::error_code error;
    return std::filesystem::create_directory(PathOf(path), error);
}

void ResizeFile(const std::string& path, std::int64_t bytes)
{
    std::filesystem::resize_file(PathOf(path), static_cast<std::uintmax_t>(bytes));
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(PathOf(path), std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    // An empty file puts nothing into the stream and comes back as an empty text, not as an error.
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The flush brings out errors such as a full disk that would otherwise stay hidden until the
    // file is closed.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(PathOf(folder)))
        names.push_back(BytesOf(entry.path().filename()));
    // The directory iterator promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

std::map<std::string, std::string> FolderContents(const std::string& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(PathOf(folder))) {
        // Links are tested first because is_regular_file follows them. A link to a.txt is recorded
        // as "-> a.txt", and one whose target is gone is still listed.
        if (entry.is_symlink())
            contents[BytesOf(entry.path().filename())] =
                "-> " + BytesOf(std::filesystem::read_symlink(entry));
        else if (entry.is_regular_file())
            contents[BytesOf(entry.path().filename())] = ReadWholeFile(BytesOf(entry.path()));
    }
    return contents;
}

} // namespace orbanex::test
