#include "filehandle.h"

#include <utility>

namespace orbanex {

FileHandle::FileHandle(FileHandle&& other) noexcept
    : native_(std::exchange(other.native_, kNone))
    , opened_(other.opened_)
{
}

// The handle held before is closed by the destructor of the one it is swapped into.
FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    FileHandle taken(std::move(other));
    std::swap(native_, taken.native_);
    std::swap(opened_, taken.opened_);
    return *this;
}

} // namespace orbanex
