#include "passfile/filekind.h"

#include <gtest/gtest.h>

namespace orbanex {
namespace {

struct NameCase {
    const char* name;
    const char* ext;
    int kind;
    std::int64_t recordSize;
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << '"' << c.name << '"';
}

class KindOfName : public testing::TestWithParam<NameCase> {};

TEST_P(KindOfName, FollowsTheExtension)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(ExtensionOf(c.name), c.ext);
    EXPECT_EQ(CodeOf(KindForExt(ExtensionOf(c.name))), c.kind);
    EXPECT_EQ(RecordSize(KindForExt(ExtensionOf(c.name))), c.recordSize);
}

INSTANTIATE_TEST_SUITE_P(
    Names, KindOfName,
    testing::Values(NameCase{"x.l1b", ".l1b", 2, 15872}, NameCase{"x.l1f", ".l1f", 3, 13798},
                    NameCase{"x.hpt", ".hpt", 4, 13864}, NameCase{"x.hrp", ".hrp", 1, 15872},
                    NameCase{"x.sv", ".sv", 1, 15872}, NameCase{"x.dat", ".dat", 1, 15872},
                    // Letter case is ignored by the kind, kept by the extension.
                    NameCase{"X.L1F", ".L1F", 3, 13798}, NameCase{"X.HPT", ".HPT", 4, 13864},
                    NameCase{"X.L1b", ".L1b", 2, 15872},
                    // The last character is never taken for the dot.
                    NameCase{"noaa18.hrp", ".hrp", 1, 15872},
                    NameCase{"noaa.17.hrp", ".hrp", 1, 15872}, NameCase{"a.b.", ".b.", 1, 15872},
                    NameCase{"x.hpt.", ".hpt.", 1, 15872}, NameCase{".hpt", ".hpt", 4, 13864},
                    // No dot before the last character: no extension, kind 1.
                    NameCase{"README", "", 1, 15872}, NameCase{"a.", "", 1, 15872},
                    NameCase{".", "", 1, 15872}, NameCase{"", "", 1, 15872}));

} // namespace
} // namespace orbanex
