#include "picturedecoding.h"

#include <atomic>

namespace orbanex {

namespace {

// The disk is the process's, so the count is too.
std::atomic<int> decoding{0};

} // namespace

PictureDecoding::PictureDecoding()
{
    ++decoding;
}

PictureDecoding::~PictureDecoding()
{
    --decoding;
}

bool PictureDecoding::UnderWay()
{
    return decoding > 0;
}

} // namespace orbanex
