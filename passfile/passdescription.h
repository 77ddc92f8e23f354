#pragma once

#include "passlayout.h"
#include "passtimes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orbanex {

// Where a pass's lines lie, as the places read with its facts give it.
struct PassPlaces;

// What one look at a pass file tells: where it is, its kind, how its bytes divide, and what its
// line records say. Made once when a file is selected; the crop and the descriptions work from it.
struct PassDescription {
    std::string folder; // ends with a separator, or empty for the working folder
    std::string name;   // as listed, or as its folder stores it where the path gave another form
    std::string ext;    // with its dot, in its listed letter case
    FileKind kind = FileKind::None;
    // The file as it was when its layout was read.
    FileIdentity identity;
    PassLayout layout;
    PassTimes times;
    // Lines a level-1b file flags "do not use", in order.
    std::vector<std::int32_t> doNotUse;
    // "NOAA-19", "MetOp-A"; empty when the file does not say.
    std::string spacecraft;
    // Whether the layout lets each line be judged (level 1b and HRPT frames), and the lines judged
    // bad by what their records carry: quality bits, frame sync, frame count, spacecraft and
    // time against their neighbours. In order.
    bool judged = false;
    std::vector<std::int32_t> badLines;
    // Where its lines lie, when they were read for them with the lines' facts; shared by every
    // copy, as it never changes once read.
    std::shared_ptr<const PassPlaces> places;

    std::string Path() const { return folder + name; }
};

// How much of the file to read: its layout alone (a few bytes at its start), or every line
// record's times and flags as well, which touches every page of the file and on a cold cache of a
// long pass takes its while.
enum class Depth { Layout, Lines };

// Opens, reads and closes the file `name` listed in `folder`. Throws FileError when it cannot be
// read, or holds more lines than an int32_t ("File too large"), NotARegularFile for a device or
// the like.
PassDescription DescribePass(const std::string& folder, const std::string& name,
                             Depth depth = Depth::Lines);

// Who else reads a level-1b pass's line records while their facts are read, so that the file is
// read once: each record in line order, then the verdicts on the lines.
class RecordReader {
public:
    virtual ~RecordReader() = default;
    // Line `line`'s record (the layout's record size), its decoded time (kNoTime where it has
    // none) and whether its own fields make it bad.
    virtual void Record(std::int32_t line, const char* record, std::int64_t time, bool bad) = 0;
    // Once every line is read: the pass with its times and verdicts, `bad` marking the bad lines
    // (from line 1); `file` is the pass's, open.
    virtual void Judged(const FileHandle& file, const PassDescription& pass,
                        const std::vector<std::uint8_t>& bad) = 0;
};

// Adds the lines' times, flags, verdicts and spacecraft to a description of the layout alone,
// handing a level-1b pass's records to `also` when given. `keepGoing`, when given, is asked
// between lines; once it returns false the reading stops and the facts are incomplete.
void ReadLineFacts(PassDescription& pass, const std::function<bool()>& keepGoing = {},
                   RecordReader* also = nullptr);
// Gives `pass` the lines' facts that ReadLineFacts added to `read`, a description of the same file.
void CopyLineFacts(const PassDescription& read, PassDescription& pass);

} // namespace orbanex
