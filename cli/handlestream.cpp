/*
 * Gathers stream output in a string and hands it to the file in one piece, at 8192 bytes or at a
 * flush; sync alone writes and records failures.
 */
#include "handlestream.h"

#include "fileio/fileerror.h"

#include <utility>

namespace orbanex {

namespace {

// Written out whenever this much has gathered, and at every flush.
constexpr std::size_t kBufferBytes = 8192;

} // namespace

HandleStream::HandleStream(FileHandle file)
    : std::ostream(nullptr)
{
    buffer_.file = std::move(file);
    // The base starts with no buffer, as buffer_ is not yet built then; attaching it here also
    // clears the badbit that the null buffer set.
    rdbuf(&buffer_);
}

HandleStream::~HandleStream()
{
    buffer_.pubsync();
}

HandleStream::Buffer::int_type HandleStream::Buffer::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize HandleStream::Buffer::xsputn(const char* text, std::streamsize count)
{
    pending.append(text, static_cast<std::size_t>(count));
    if (pending.size() >= kBufferBytes && sync() != 0)
        return 0;
    return count;
}

int HandleStream::Buffer::sync()
{
    if (pending.empty())
        return 0;
    try {
        file.WriteAll(pending.data(), pending.size());
    } catch (const FileError& error) {
        failure = error.SystemWords().empty() ? error.what() : error.SystemWords();
        // The unwritten text is dropped, so the destructor's sync does not try it again.
        pending.clear();
        return -1;
    }
    pending.clear();
    return 0;
}

} // namespace orbanex
