/*
 * Checks file masks on name and mask pairs alone, then through a listing of files written to a
 * scratch folder, where the order and spelling of the names returned count too.
 */
#include "scratchfolder.h"
#include "window/folderlisting.h"

#include <gtest/gtest.h>

namespace orbanex {
namespace {

struct MaskCase {
    const char* name;
    const char* mask;
    bool matches;
};

void PrintTo(const MaskCase& c, std::ostream* out)
{
    *out << c.name << " ~ " << c.mask;
}

class Mask : public testing::TestWithParam<MaskCase> {};

TEST_P(Mask, MatchesWithoutRegardToCase)
{
    EXPECT_EQ(MatchesMask(GetParam().name, GetParam().mask), GetParam().matches);
}

// A mask must cover the whole name: *.HRP takes noaa.17.hrp but not a.hrp.old. *.* takes even a
// name without a dot.
INSTANTIATE_TEST_SUITE_P(
    Names, Mask,
    testing::Values(MaskCase{"a.hrp", "*.HRP", true}, MaskCase{"A.HRP", "*.hrp", true},
                    MaskCase{"a.hrp.old", "*.HRP", false}, MaskCase{"a.hrpx", "*.HRP", false},
                    MaskCase{"noaa.17.hrp", "*.HRP", true}, MaskCase{"hrp", "*.HRP", false},
                    MaskCase{"x.l1b", "*.L1?", true}, MaskCase{"noext", "*.*", true},
                    MaskCase{"a.b", "*.*", true}, MaskCase{"\xff\xfe.HPT", "*.hpt", true}));

TEST(ListPassFiles, SortsWithoutRegardToCaseAndKeepsStoredNames)
{
    test::ScratchFolder folder;
#ifdef _WIN32
    const std::string accented = "\xc3\xa9t\xc3\xa9.hrp"; // Windows names are Unicode
#else
    const std::string accented = "\xe9t\xe9.hrp"; // Linux names are bytes, here not UTF-8
#endif
    // The braced list needs one element type, hence c_str() beside the literals.
    for (const std::string name : {"b.HPT", "a.hrp", "C.hrp", "c.l1b", "x.txt", accented.c_str()})
        test::WriteWholeFile(folder / name, "");
    // Plain byte order would put C.hrp first; x.txt fits none of these masks and is counted only
    // under *.* below.
    EXPECT_EQ(ListPassFiles(folder.Path(), {"*.HRP", "*.L1B", "*.L1F", "*.HPT"}),
              (std::vector<std::string>{"a.hrp", "b.HPT", "C.hrp", "c.l1b", accented}));
    EXPECT_EQ(ListPassFiles(folder.Path(), {"*.*"}).size(), 6u);
}

} // namespace
} // namespace orbanex
