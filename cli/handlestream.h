#pragma once

#include "fileio/filehandle.h"

#include <ostream>
#include <streambuf>
#include <string>

namespace orbanex {

// An output stream onto an open file, written through FileHandle: every byte handed on is
// written, whatever signal comes meanwhile, so that a line is never cut short by one. A failed
// write sets badbit and keeps the system's words for it.
class HandleStream : public std::ostream {
public:
    explicit HandleStream(FileHandle file);
    ~HandleStream() override;

    // Why the last write failed; empty when none did.
    const std::string& Failure() const { return buffer_.failure; }

private:
    struct Buffer : std::streambuf {
        FileHandle file;
        std::string pending;
        std::string failure;

        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;
        int sync() override;
    };

    Buffer buffer_;
};

} // namespace orbanex
