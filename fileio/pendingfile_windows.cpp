#include "fileerror.h"
#include "paths.h"
#include "pendingfile.h"
#include "placechecker.h"
#include "temporaryname.h"
#include "widepath_windows.h"

#include <vector>
#include <windows.h>

namespace orbanex {

namespace {

// Marks the open file to be deleted when its last handle closes, or takes the mark away.
void MarkForDeletion(HANDLE file, bool deleted)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = deleted;
    if (!::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition))
        ThrowLastWindowsError();
}

// Renames the open file to `finalPath`; false when something stands there and is not replaced.
bool RenameThroughHandle(HANDLE file, const std::string& finalPath, bool replacing)
{
    std::wstring target = WidePath(finalPath);
    // The kernel takes the path in its own form: \??\C:\... or \??\UNC\server\share\...
    if (target.rfind(L"\\\\?\\", 0) == 0)
        target = L"\\??\\" + target.substr(4);
    else if (target.rfind(L"\\\\", 0) == 0)
        target = L"\\??\\UNC\\" + target.substr(2);
    else
        target = L"\\??\\" + target;
    const std::size_t nameBytes = target.size() * sizeof(wchar_t);
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = replacing;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(nameBytes);
    std::copy(target.begin(), target.end(), rename->FileName);
    if (::SetFileInformationByHandle(file, FileRenameInfo, rename,
                                     static_cast<DWORD>(buffer.size())))
        return true;
    const DWORD error = ::GetLastError();
    if (!replacing && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS))
        return false;
    throw FileError::FromWindowsError(error);
}

} // namespace

// Windows has no unnamed files: the file is written hidden under a temporary name and marked for
// deletion while it is open, so that however the program ends before it is complete (Task
// Manager, a power cut) the file goes with its handle. It is renamed through that handle. The
// permissions are left to the folder's access lists, as for any new file there.
void PendingFile::Create(unsigned, PlaceChecker& places, Naming)
{
    places.Check(finalPath_);
    for (;;) {
        const std::string candidate = RandomTemporaryPath(folder_);
        const HANDLE handle = ::CreateFileW(WidePath(candidate).c_str(), GENERIC_WRITE | DELETE,
                                            FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                            CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            file_ = FileHandle(handle);
            tempPath_ = candidate;
            MarkForDeletion(handle, true);
            return;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS)
            ThrowLastWindowsError();
    }
}

// Still marked for deletion unless a failed commit took the mark away.
PendingFile::~PendingFile()
{
    if (tempPath_.empty() || !file_.IsOpen())
        return;
    try {
        MarkForDeletion(file_.Handle(), true);
    } catch (const FileError&) {
        file_ = FileHandle();
        ::DeleteFileW(WidePath(tempPath_).c_str());
    }
}

bool PendingFile::Commit(Placing placing)
{
    const HANDLE file = file_.Handle();
    // A read-only file is one its owner asked to keep: it is not replaced (Windows refuses it
    // too, but not every implementation of its calls does).
    const DWORD standing = ::GetFileAttributesW(WidePath(finalPath_).c_str());
    if (placing == Placing::Replace && standing != INVALID_FILE_ATTRIBUTES &&
        (standing & FILE_ATTRIBUTE_READONLY))
        throw FileError::FromWindowsError(ERROR_ACCESS_DENIED);
    // Shown once it has its name, like any other file.
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    if (!::SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic))
        ThrowLastWindowsError();
    MarkForDeletion(file, false);
    if (!RenameThroughHandle(file, finalPath_, placing == Placing::Replace)) {
        MarkForDeletion(file, true);
        file_.Close();
        tempPath_.clear();
        return false;
    }
    tempPath_.clear();
    file_.Close();
    return true;
}

} // namespace orbanex
