#pragma once

#include "filehandle.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orbanex {

enum class EntryKind { File, Folder };

// The names of a folder's ordinary files or of its sub-folders, following symbolic links, in no
// particular order. Hidden entries (names starting with ".") are left out, as are links that lead
// nowhere. Throws FileError when the folder cannot be read.
std::vector<std::string> ListFolder(const std::string& folder, EntryKind kind);

bool PathExists(const std::string& path);

// What a path names, following symbolic links: nothing (or nothing that can be looked at), an
// ordinary file, a stream that is written as it is (a character device such as /dev/null, a FIFO;
// on Windows a device such as NUL), or something else (a folder, a block device, a socket).
enum class PathKind { Nothing, Regular, Stream, Other };
PathKind KindAt(const std::string& path);
// Where a file written at `path` would land, as cp writes through a symbolic link: the path the
// links lead to, followed to their end (a link to nowhere gives the place it names), or `path`
// itself where no link stands there or the links lead to no ordinary file (a pipe behind
// /dev/stdout, which is written in place).
std::string ThroughLinks(const std::string& path);
// Anything at all, a link to nowhere included.
bool SomethingStandsAt(const std::string& path);
bool FolderExists(const std::string& path);

// The name of the file at `path` as its folder stores it. On Windows that is its long name,
// whatever short (8.3) name or trailing dots and spaces the path gave it, so that its extension and
// any date in it are those of the file opened; elsewhere it is the name as given.
std::string StoredNameOf(const std::string& path);

// The process's working folder, ending with a separator.
std::string CurrentFolder();

// The user's own folder for this program's settings, ending with a separator: on Windows
// %APPDATA%\Orbanex\, elsewhere $XDG_CONFIG_HOME/orbanex/ (~/.config/orbanex/). Empty when the
// system names no such place.
std::string UserSettingsFolder();

// Makes the folder and any folders above it that are missing. Throws FileError.
void MakeFolders(const std::string& folder);

// What tells a folder apart however its path is spelt ("out", "./out/").
struct FolderId {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;

    auto operator<=>(const FolderId&) const = default;
};

// Nothing when the folder cannot be looked at.
std::optional<FolderId> IdentifyFolder(const std::string& folder);

// What stands at the path, following symbolic links; nothing when nothing can be looked at there.
std::optional<FileIdentity> IdentityAt(const std::string& path);
// The ordinary file the standard output goes to, if it goes to one.
std::optional<FileIdentity> StandardOutputFile();

} // namespace orbanex
