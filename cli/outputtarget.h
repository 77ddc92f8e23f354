#pragma once

#include "runreport.h"

#include <string>
#include <string_view>

namespace orbanex {

// What a command writes beside the crops: a picture, an outline.
struct MadeFile {
    // "drawn", "outlined": what is done to the pass.
    const char* doneToThePass;
    // "a picture orbanex-crop drew".
    const char* ours;
    // Whether a file's first bytes are those of one written here.
    bool (*bearsMark)(std::string_view start);
};

// Checks where a picture or outline may be written. It never replaces the pass it comes from,
// nor a file that is not an earlier one of ours (or empty): a name forgotten before the pass's
// (--quicklook *.hrp), or a photo a wildcard matched (--quicklook *.png), must not be lost.
// Throws Refused; gives the permissions of the file it replaces, for the new one to keep.
unsigned CheckOutputTarget(const RunReport& report, const std::string& target,
                           const MadeFile& kind);

// Whether --quicklook names a folder to draw each pass's picture into: one that exists, or a name
// ending in a separator.
bool NamesAPictureFolder(const std::string& target);

} // namespace orbanex
