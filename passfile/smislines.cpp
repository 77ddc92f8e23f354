#include "linefactreaders.h"
#include "linerecords.h"

namespace orbanex {

namespace {

// A .l1f line is a 68-byte line header, then the frame from word 7 on as one bit stream: the time
// code (words 9 to 12) 20 bits into it. Its main header begins with its size and the code 0x0212,
// little-endian.
constexpr std::size_t kSmisLineHeader = 68;
constexpr std::size_t kSmisPrefix = kSmisLineHeader + 8;
constexpr std::uint32_t kSmisCode = 0x0212;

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
    if (code != kSmisCode)
        return;
    LineReader reader(file, layout);
    std::vector<std::int64_t> codes;
    codes.reserve(static_cast<std::size_t>(layout.lineCount));
    for (std::int32_t line = 1; line <= layout.lineCount; ++line) {
        if (keepGoing && !keepGoing())
            return;
        codes.push_back(TimeCodeAt(reader.Prefix(line, kSmisPrefix), kSmisLineHeader * 8 + 20));
    }
    std::vector<std::uint8_t> unjudged(codes.size(), 0);
    TimesOfCodes(codes, unjudged, reference.first, lastYear);
    pass.times = CheckedTimes(std::move(codes), reference.second, unjudged);
}

} // namespace orbanex
