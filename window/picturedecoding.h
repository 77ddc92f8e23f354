#pragma once

namespace orbanex {

// The window's reads of a pass share one disk. A picture the user waits for goes first: while
// one is decoded, the lines' facts read in the background hold back, since on a cold cache their
// long sequential reads would queue each of the picture's few records behind a mebibyte of theirs.
// Marks a picture as being decoded for as long as it lives.
class PictureDecoding {
public:
    PictureDecoding();
    ~PictureDecoding();
    PictureDecoding(const PictureDecoding&) = delete;
    PictureDecoding& operator=(const PictureDecoding&) = delete;

    // Whether any picture is being decoded now.
    static bool UnderWay();
};

} // namespace orbanex
