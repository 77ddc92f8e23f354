/*
 * Answers questions about paths with Windows calls, passing each path through WidePath on the way
 * in and names through Utf8Of on the way out. Attribute lookups describe the name itself, even
 * when it is a link, whereas IsKind and IdentityAt open a handle to reach what the link leads to.
 * Those handles ask for no access and are closed as soon as they have been queried.
 */
#include "fileerror.h"
#include "fileinfo_windows.h"
#include "folders.h"
#include "paths.h"
#include "widepath_windows.h"

#include <filesystem>
#include <windows.h>

namespace orbanex {

namespace {

constexpr DWORD kNoAttributes = INVALID_FILE_ATTRIBUTES;

DWORD AttributesOf(const std::string& path)
{
    return ::GetFileAttributesW(WidePath(path).c_str());
}

// A link is taken for what it leads to; one that leads nowhere for nothing.
bool IsKind(const std::string& folder, const WIN32_FIND_DATAW& entry, EntryKind kind)
{
    DWORD attributes = entry.dwFileAttributes;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        // Without FILE_FLAG_OPEN_REPARSE_POINT the open follows the link.
        // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder; without it links to
        // folders would drop out of the listing.
        const HANDLE target =
            ::CreateFileW(WidePath(WithSeparator(folder) + Utf8Of(entry.cFileName)).c_str(), 0,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (target == INVALID_HANDLE_VALUE)
            return false;
        BY_HANDLE_FILE_INFORMATION info{};
        const bool known = ::GetFileInformationByHandle(target, &info);
        ::CloseHandle(target);
        if (!known)
            return false;
        attributes = info.dwFileAttributes;
    }
    const bool isFolder = attributes & FILE_ATTRIBUTE_DIRECTORY;
    return kind == EntryKind::Folder ? isFolder : !isFolder;
}

} // namespace

std::vector<std::string> ListFolder(const std::string& folder, EntryKind kind)
{
    WIN32_FIND_DATAW entry{};
    const HANDLE search =
        ::FindFirstFileExW(WidePath(WithSeparator(folder) + "*").c_str(), FindExInfoBasic, &entry,
                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        ThrowLastWindowsError();
    std::vector<std::string> names;
    // FindFirstFileExW has already delivered an entry, so it is handled before the next is asked
    // for.
    do {
        if (entry.cFileName[0] != L'.' && IsKind(folder, entry, kind))
            names.push_back(Utf8Of(entry.cFileName));
    } while (::FindNextFileW(search, &entry));
    // Read before FindClose, which may overwrite it. The loop ends on any failure, and only
    // ERROR_NO_MORE_FILES means that the listing is complete.
    const DWORD error = ::GetLastError();
    ::FindClose(search);
    if (error != ERROR_NO_MORE_FILES)
        throw FileError::FromWindowsError(error);
    return names;
}

bool PathExists(const std::string& path)
{
    return AttributesOf(path) != kNoAttributes;
}

// Devices (NUL, CON, COM1, named pipes) are named in the \\.\ space, whatever the folder.
PathKind KindAt(const std::string& path)
{
    const std::wstring full = WidePath(path);
    // The test is on the converted path and comes before the attribute lookup, so a device is
    // never taken for an ordinary file. The prefix takes 4 characters, and at least one must
    // follow: "\\.\NUL" has 7.
    if (full.size() > 4 && full.compare(0, 4, L"\\\\.\\") == 0)
        return PathKind::Stream;
    const DWORD attributes = ::GetFileAttributesW(full.c_str());
    if (attributes == kNoAttributes)
        return PathKind::Nothing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Other : PathKind::Regular;
}

bool SomethingStandsAt(const std::string& path)
{
    // The attributes are those of the name itself, so a link to nowhere is found too.
    return AttributesOf(path) != kNoAttributes;
}

bool FolderExists(const std::string& path)
{
    const DWORD attributes = AttributesOf(path);
    // INVALID_FILE_ATTRIBUTES has all its bits set, the folder bit included, so without the first
    // test a missing path would pass for a folder.
    return attributes != kNoAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Opened for no access at all, which neither a folder nor a file open elsewhere refuses.
std::optional<FileIdentity> IdentityAt(const std::string& path)
{
    const HANDLE handle = ::CreateFileW(
        WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    // The outcome is kept so that the handle is closed whether or not the query worked.
    const bool known = ::GetFileInformationByHandle(handle, &info);
    ::CloseHandle(handle);
    if (!known)
        return std::nullopt;
    return IdentityOf(info);
}

// Windows programs write to the name they are given; its links are the system's business.
std::string ThroughLinks(const std::string& path)
{
    return path;
}

std::optional<FileIdentity> StandardOutputFile()
{
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    BY_HANDLE_FILE_INFORMATION info{};
    // A process may have no standard output at all, which gives a null handle. Consoles and pipes
    // are turned away by their type. The handle belongs to the process and is not closed here.
    if (output == nullptr || output == INVALID_HANDLE_VALUE ||
        ::GetFileType(output) != FILE_TYPE_DISK || !::GetFileInformationByHandle(output, &info))
        return std::nullopt;
    return IdentityOf(info);
}

std::string StoredNameOf(const std::string& path)
{
    WIN32_FIND_DATAW entry{};
    // Searching for the path as a pattern returns the entry as the folder stores it, so a short
    // name such as "LONGNA~1.TXT" comes back as its long one. Where nothing is found, the name
    // given has to do.
    const HANDLE search = ::FindFirstFileExW(WidePath(path).c_str(), FindExInfoBasic, &entry,
                                             FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return NameOf(path);
    ::FindClose(search);
    return Utf8Of(entry.cFileName);
}

std::string UserSettingsFolder()
{
    const DWORD size = ::GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (size == 0)
        return {};
    std::wstring path(size, L'\0');
    path.resize(::GetEnvironmentVariableW(L"APPDATA", path.data(), size));
    return Utf8Of(path) + "\\Orbanex\\";
}

void MakeFolders(const std::string& folder)
{
    std::error_code failed;
    // The path is handed over wide, since a narrow string would be read in the system's code page.
    std::filesystem::create_directories(std::filesystem::path(WidePath(folder)), failed);
    if (failed)
        throw FileError::FromWindowsError(static_cast<unsigned long>(failed.value()));
}

std::string CurrentFolder()
{
    const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
    std::wstring path(size, L'\0');
    const DWORD length = ::GetCurrentDirectoryW(size, path.data());
    // On success the length leaves out the terminating null and so is below size; a length of size
    // or more means the working folder's path grew between the two calls.
    if (length == 0 || length >= size)
        ThrowLastWindowsError();
    path.resize(length);
    std::string folder = Utf8Of(path);
    // A drive's root, "C:\", already ends with its separator.
    if (folder.back() != '\\')
        folder += '\\';
    return folder;
}

} // namespace orbanex
