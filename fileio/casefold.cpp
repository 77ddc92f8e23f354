/*
 * Folds a name one code point at a time: DecodeAt reads a sequence, Folded looks it up in a table
 * of runs, and Encode appends the result. A byte that starts no valid sequence is copied alone and
 * decoding resumes at the next one, so malformed input is kept rather than refused.
 */
#include "casefold.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace orbanex {

namespace {

// Code points first to last, every step-th of them, fold to themselves plus distance.
struct FoldRun {
    std::uint32_t first;
    std::uint32_t last;
    std::int32_t distance;
    // With a step of 2, first, first + 2 and so on fold, and those between stay as they are. It
    // must not be 0, as Folded divides by it.
    std::uint32_t step;
};

// The runs must be sorted by first and must not overlap, because Folded does a binary search and
// then looks at a single run.
constexpr FoldRun kFoldRuns[] = {
#include "casefoldtable.inc"
};

std::uint32_t Folded(std::uint32_t code)
{
    // This finds the first run that starts after the code, so only the run before it can hold the
    // code.
    const auto* run =
        std::upper_bound(std::begin(kFoldRuns), std::end(kFoldRuns), code,
                         [](std::uint32_t c, const FoldRun& r) { return c < r.first; });
    if (run == std::begin(kFoldRuns))
        return code;
    --run;
    if (code > run->last || (code - run->first) % run->step != 0)
        return code;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(code) + run->distance);
}

// The code point of the UTF-8 sequence at `at` and its length; length 0 for a byte that starts
// no valid sequence.
std::uint32_t DecodeAt(const std::string& text, std::size_t at, std::size_t& length)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
    if (length == 0 || lead > 0xf4 || at + length > text.size()) {
        length = 0;
        return 0;
    }
    std::uint32_t code = length == 1 ? lead : lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) {
            length = 0;
            return 0;
        }
        code = code << 6 | (byte(i) & 0x3f);
    }
    // Indexed by length: a two-byte sequence must reach 0x80 and a three-byte one 0x800, which
    // refuses overlong forms.
    const std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < shortest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        length = 0;
    return code;
}

void Encode(std::uint32_t code, std::string& out)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
        return;
    }
    const int extra = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    // The shifted constant supplies the lead byte's marker bits. For U+00FC, extra is 1, the
    // marker 0xc0 and the top bits 3, giving c3 and then bc.
    out += static_cast<char>(((0xff00 >> (extra + 1)) & 0xff) | (code >> (6 * extra)));
    for (int i = extra - 1; i >= 0; --i)
        out += static_cast<char>(0x80 | ((code >> (6 * i)) & 0x3f));
}

} // namespace

std::string FoldCase(const std::string& name)
{
    std::string folded;
    folded.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        std::size_t length = 0;
        const std::uint32_t code = DecodeAt(name, at, length);
        if (length == 0) {
            folded += name[at++];
            continue;
        }
        Encode(Folded(code), folded);
        at += length;
    }
    return folded;
}

} // namespace orbanex
