#include "fileerror.h"
#include "pendingfile.h"
#include "placechecker.h"
#include "widepath_windows.h"

#include <random>
#include <windows.h>

namespace orbanex {

namespace {

std::wstring RandomTemporaryPath(const std::wstring& folder)
{
    static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, sizeof kLetters / sizeof kLetters[0] - 2);
    std::wstring path = folder + L"\\.orbanex-";
    for (int i = 0; i < 8; ++i)
        path += kLetters[pick(random)];
    return path;
}

} // namespace

// Windows has no unnamed files: the file is written hidden under a temporary name. The
// permissions are left to the folder's access lists, as for any new file there.
void PendingFile::Create(unsigned, PlaceChecker& places, Naming)
{
    places.Check(finalPath_);
    const std::wstring folder = WidePath(folder_);
    for (;;) {
        const std::wstring candidate = RandomTemporaryPath(folder);
        const HANDLE handle =
            ::CreateFileW(candidate.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            file_ = FileHandle(handle);
            tempPath_ = Utf8Of(candidate);
            return;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS)
            ThrowLastWindowsError();
    }
}

PendingFile::~PendingFile()
{
    if (tempPath_.empty())
        return;
    file_ = FileHandle();
    ::DeleteFileW(WidePath(tempPath_).c_str());
}

bool PendingFile::Commit(Placing placing)
{
    file_.Close();
    const std::wstring temporary = WidePath(tempPath_);
    const std::wstring final = WidePath(finalPath_);
    // A read-only file is one its owner asked to keep: it is not replaced (Windows refuses it
    // too, but not every implementation of its calls does).
    const DWORD standing = ::GetFileAttributesW(final.c_str());
    if (placing == Placing::Replace && standing != INVALID_FILE_ATTRIBUTES &&
        (standing & FILE_ATTRIBUTE_READONLY))
        throw FileError::FromWindowsError(ERROR_ACCESS_DENIED);
    // Shown once it has its name, like any other file.
    if (!::SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_NORMAL))
        ThrowLastWindowsError();
    const DWORD replacing = placing == Placing::Replace ? MOVEFILE_REPLACE_EXISTING : 0;
    if (!::MoveFileExW(temporary.c_str(), final.c_str(), replacing)) {
        const DWORD error = ::GetLastError();
        if (placing == Placing::KeepExisting &&
            (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) {
            ::DeleteFileW(temporary.c_str());
            tempPath_.clear();
            return false;
        }
        throw FileError::FromWindowsError(error);
    }
    tempPath_.clear();
    return true;
}

} // namespace orbanex
