/*
 * Opens the path once, then checks its kind and size and reads the text through that same handle.
 */
#include "smallfile.h"

#include "filehandle.h"

namespace orbanex {

std::optional<std::string> SmallFileText(const std::string& path, std::int64_t largest)
{
    const FileHandle file = FileHandle::OpenForReading(path);
    // A file of exactly `largest` bytes is still read.
    if (!file.IsRegular() || file.Size() > largest)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(file.Size()), '\0');
    file.ReadExactlyAt(text.data(), text.size(), 0);
    return text;
}

} // namespace orbanex
