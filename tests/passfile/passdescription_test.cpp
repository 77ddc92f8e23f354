/*
 * Builds synthetic passes in memory, writes each to a scratch folder and checks what DescribePass
 * makes of its bytes and name. Each LayoutCase pairs such a pass with the header size, first line
 * offset, line count, leftover bytes and level-1b flag it must give. The same layout then goes
 * straight into CropFile, so an offset that is wrong also shows as a crop with the wrong bytes. A
 * separate test overwrites the record count in a level-1b header and expects the layout to fall
 * back to one header record.
 */
#include "crop/cropwriter.h"
#include "passfile/passdescription.h"
#include "passfiles.h"
#include "scratchfolder.h"
#include "syntheticpass.h"

#include <functional>
#include <gtest/gtest.h>

namespace orbanex {
namespace {

// Bytes in one level-1b record; a header record takes as much as a line, so header sizes below are
// multiples of it.
constexpr std::int64_t kL1b = 15872;
// Bytes in one HRPT frame, used both to place noise and to state the expected offsets.
constexpr std::int64_t kFrame = 13864;

// One row of the table. Sizes and offsets are in bytes from the start of the file, and lines
// leaves out header records and a trailing partial record.
struct LayoutCase {
    const char* label;
    const char* name;
    // A function rather than a string, so a pass is built when its own test runs and not while the
    // table is set up.
    std::function<std::string()> bytes;
    std::int64_t headerBytes;
    std::int64_t firstLineOffset;
    std::int32_t lines;
    std::int64_t partialBytes;
    bool level1b;
};

// GoogleTest finds this by argument type and prints the label in place of a raw dump of the
// struct.
void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.label;
}

// Frames whose records `first` to `last` (counted from 0) hold noise that carries no sync, as a
// station writes while it is still locking on a rising satellite.
std::string WithPureNoise(std::string bytes, std::int64_t first, std::int64_t last)
{
    // The fixed seed gives the same noise in every run, so a failure can be repeated.
    std::uint32_t dice = 12345;
    // The end is one past the last record: first 1 and last 16 fill bytes 13864 up to, not
    // including, 235688.
    for (auto at = static_cast<std::size_t>(first * kFrame);
         at < static_cast<std::size_t>((last + 1) * kFrame); ++at) {
        // Unsigned arithmetic wraps at 32 bits by definition. The top byte is used because the low
        // bits of such a generator repeat after short periods.
        dice = dice * 1664525 + 1013904223;
        bytes[at] = static_cast<char>(dice >> 24);
    }
    return bytes;
}

class LayoutByContent : public testing::TestWithParam<LayoutCase> {};

// The crop is the header as the layout has it, then exactly the chosen line records.
TEST_P(LayoutByContent, GivesHeaderLinesAndExactCrops)
{
    const LayoutCase& c = GetParam();
    test::ScratchFolder folder;
    const std::string bytes = c.bytes();
    // The case's own name matters: where the content says nothing, the extension decides the
    // layout.
    test::WriteWholeFile(folder / c.name, bytes);

    const PassDescription pass = DescribePass(folder.Path(), c.name);
    EXPECT_EQ(pass.layout.headerBytes, c.headerBytes);
    EXPECT_EQ(pass.layout.firstLineOffset, c.firstLineOffset);
    EXPECT_EQ(pass.layout.lineCount, c.lines);
    EXPECT_EQ(pass.layout.partialBytes, c.partialBytes);
    EXPECT_EQ(pass.layout.level1b, c.level1b);

    CropRequest request{pass.Path(), pass.layout, 3, 7, folder / "crop", {}, {}, {}};
    // An assertion, because without a crop there is nothing to read back and compare.
    ASSERT_TRUE(CropFile(request, {}));
    const std::int64_t size = pass.layout.recordSize;
    const std::string expected =
        bytes.substr(0, static_cast<std::size_t>(c.headerBytes)) +
        bytes.substr(static_cast<std::size_t>(c.firstLineOffset + 2 * size),
                     static_cast<std::size_t>(4 * size));
    // Compared inside EXPECT_TRUE so that a mismatch does not print two binary files.
    EXPECT_TRUE(test::ReadWholeFile(folder / "crop") == expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutByContent,
    testing::Values(
        LayoutCase{"level-1b", "pass.hrp",
                   [] { return test::MakeLevel1bPass(test::SyntheticPassWith()); }, kL1b, kL1b, 12,
                   0, true},
        LayoutCase{"archive header", "NSS.HRPT.NP.D12176.S1200.E1200.B1234567.GC",
                   [] {
                       return test::MakeLevel1bPass(
                           test::SyntheticPassWith([](auto& p) { p.archiveHeader = true; }));
                   },
                   512 + kL1b, 512 + kL1b, 12, 0, true},
        LayoutCase{"two header records", "pass.l1b",
                   [] {
                       return test::MakeLevel1bPass(
                           test::SyntheticPassWith([](auto& p) { p.headerRecords = 2; }));
                   },
                   2 * kL1b, 2 * kL1b, 12, 0, true},
        LayoutCase{"archive header and partial record", "pass.hrp",
                   [] {
                       return test::MakeLevel1bPass(test::SyntheticPassWith([](auto& p) {
                           // Both at once: the 512 bytes in front must not be taken for part of a
                           // record, nor the 1000 at the end for a line.
                           p.archiveHeader = true;
                           p.partialBytes = 1000;
                       }));
                   },
                   512 + kL1b, 512 + kL1b, 12, 1000, true},
        // Every frame is a line, a noisy first one too, however noisy the start.
        LayoutCase{"frames without a header", "M03_2012-06-24-1200.hpt",
                   [] { return test::MakeFramePass(test::SyntheticPassWith()); }, 0, 0, 12, 0,
                   false},
        LayoutCase{"frames, the first of them noise", "pass.hpt",
                   [] {
                       return test::MakeFramePass(
                           test::SyntheticPassWith([](auto& p) { p.noisy = {1}; }));
                   },
                   0, 0, 12, 0, false},
        LayoutCase{"frames, most of the first 16 noise", "pass.hpt",
                   [] {
                       return test::MakeFramePass(test::SyntheticPassWith([](auto& p) {
                           p.lines = 20;
                           p.noisy = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
                       }));
                   },
                   0, 0, 20, 0, false},
        // A first frame is a frame however much noise comes after it.
        LayoutCase{"a frame, then pure noise", "pass.hpt",
                   [] {
                       return WithPureNoise(test::MakeFramePass(test::SyntheticPassWith(
                                                [](auto& p) { p.lines = 20; })),
                                            1, 16);
                   },
                   0, 0, 20, 0, false},
        LayoutCase{"a noisy frame, then pure noise", "pass.hpt",
                   [] {
                       return WithPureNoise(
                           test::MakeFramePass(test::SyntheticPassWith([](auto& p) {
                               p.lines = 20;
                               p.noisy = {1};
                           })),
                           1, 16);
                   },
                   0, 0, 20, 0, false},
        LayoutCase{
            "pure noise, then frames", "pass.hpt",
            [] { return WithPureNoise(test::MakeFramePass(test::SyntheticPassWith()), 0, 0); },
            kFrame, kFrame, 11, 0, false},
        LayoutCase{"frames after a header record", "pass.HPT",
                   [] {
                       return test::MakeFramePass(
                           test::SyntheticPassWith([](auto& p) { p.frameHeader = true; }));
                   },
                   kFrame, kFrame, 12, 0, false},
        // Content that says nothing keeps the layout of its extension.
        LayoutCase{"no level-1b name", "pass.hrp", [] { return test::MakePassFile(kL1b, 13, 5); },
                   kL1b, kL1b, 12, 5, false},
        LayoutCase{"no frame sync", "pass.hpt", [] { return test::MakePassFile(kFrame, 13); },
                   kFrame, kFrame, 12, 0, false},
        LayoutCase{".l1f", "pass.l1f", [] { return test::MakePassFile(13798, 13); }, 13798, 13798,
                   12, 0, false}));

// A header that states more records than the file holds, or a count read in the wrong byte order,
// is no count: one header record, as before.
TEST(PassLayout, IgnoresHeaderRecordCountsTheFileCannotHold)
{
    test::ScratchFolder folder;
    // The file holds 13 records, one header and 12 lines. 20 is more than that, and 0x0100 is 1
    // with its two bytes swapped.
    for (const std::uint32_t count : {0u, 9u, 0x0100u, 20u}) {
        std::string bytes = test::MakeLevel1bPass(test::SyntheticPassWith());
        // The count sits in bytes 14 and 15 of the header record, high byte first.
        bytes[14] = static_cast<char>(count >> 8);
        bytes[15] = static_cast<char>(count & 0xff);
        test::WriteWholeFile(folder / "pass.hrp", bytes);
        EXPECT_EQ(DescribePass(folder.Path(), "pass.hrp").layout.headerRecords, 1) << count;
    }
}
} // namespace
} // namespace orbanex
