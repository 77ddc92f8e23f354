#include "linefactreaders.h"
#include "linerecords.h"
#include "smisline.h"

namespace orbanex {

namespace {

// Enough of a line for its time code.
constexpr std::size_t kSmisPrefix = smis::kLineHeaderBytes + 8;

} // namespace

// Only a file that carries the main header's code is read for times; the checks on the times
// then tell whether the lines are laid out as expected.
void ReadSmisLines(const FileHandle& file, PassDescription& pass,
                   const std::function<bool()>& keepGoing)
{
    const std::int64_t lastYear = ThisYear();
    const PassLayout& layout = pass.layout;
    std::string mainHeader(4, '\0');
    file.ReadExactlyAt(mainHeader.data(), mainHeader.size(), 0);
    const auto code = static_cast<std::uint32_t>(static_cast<unsigned char>(mainHeader[2]) |
                                                 static_cast<unsigned char>(mainHeader[3]) << 8);
    const auto reference = YearReference(file, pass.name);
    if (code != smis::kMainHeaderCode)
        return;
    LineReader reader(file, layout);
    std::vector<std::int64_t> codes;
    codes.reserve(static_cast<std::size_t>(layout.lineCount));
    for (std::int32_t line = 1; line <= layout.lineCount; ++line) {
        if (keepGoing && !keepGoing())
            return;
        codes.push_back(TimeCodeAt(reader.Prefix(line, kSmisPrefix), smis::kTimeCodeBit));
    }
    std::vector<std::uint8_t> unjudged(codes.size(), 0);
    TimesOfCodes(codes, unjudged, reference.first, lastYear);
    pass.times = CheckedTimes(std::move(codes), reference.second, unjudged);
}

} // namespace orbanex
