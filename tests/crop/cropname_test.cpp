#include "crop/cropname.h"

#include <gtest/gtest.h>

namespace orbanex {
namespace {

struct CropNameCase {
    const char* name;
    const char* ext;
    std::int32_t start;
    std::int32_t end;
    const char* expected;
};

void PrintTo(const CropNameCase& c, std::ostream* out)
{
    *out << c.expected;
}

class CropName : public testing::TestWithParam<CropNameCase> {};

TEST_P(CropName, IsStemRangeAndSuffix)
{
    const CropNameCase& c = GetParam();
    EXPECT_EQ(
        MakeCropName("/data/passes/", c.name, c.ext, c.start, c.end, std::string("-crop") + c.ext),
        std::string("/data/passes/") + c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, CropName,
    testing::Values(
        CropNameCase{"NOAA18_20120601.hrp", ".hrp", 1200, 3000,
                     "NOAA18_20120601-1200-3000-crop.hrp"},
        // The first occurrence of the extension ends the stem.
        CropNameCase{"noaa18.hrp.old.hrp", ".hrp", 1200, 3000, "noaa18-1200-3000-crop.hrp"},
        CropNameCase{"NOAA18.HRP", ".HRP", 1, 800, "NOAA18-1-800-crop.HRP"},
        CropNameCase{"a.b.", ".b.", 1, 5, "a-1-5-crop.b."},
        // Without the extension in the name, the whole name in lower case is the stem.
        CropNameCase{"NOAA19", "", 1, 5, "noaa19-1-5-crop"},
        CropNameCase{"\xc3\x89T\xff.HPT", ".HPT", 10, 20, "\xc3\x89T\xff-10-20-crop.HPT"}));

} // namespace
} // namespace orbanex
