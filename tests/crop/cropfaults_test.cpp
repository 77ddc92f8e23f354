#include "crop/cropwriter.h"
#include "errortext.h"
#include "isolation.h"
#include "passfiles.h"
#include "plaincrop.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace orbanex {
namespace {

constexpr std::int64_t kRecord = 15872;

enum class Where { AsItIs, Unprivileged, SmallDisk };

// A crop of lines 1 to 5 of pass.hrp that fails. Whatever the fault, the source must be as it
// was, an earlier output of the same name intact, and no other file left behind.
struct FaultCase {
    const char* name;
    Where where;
    bool sourceExists;
    std::int64_t sourceRecords; // fewer than 5 cuts the range short
    mode_t sourceMode;
    mode_t folderMode;
    bool cancel;
    const char* message;
};

void PrintTo(const FaultCase& c, std::ostream* out)
{
    *out << c.name;
}

// Runs in the prepared place and describes what happened, for the test to compare.
std::string CropWithFault(const FaultCase& c, const std::string& folder)
{
    if (c.sourceExists)
        test::WriteWholeFile(folder + "pass.hrp", test::MakePassFile(kRecord, c.sourceRecords));
    test::WriteWholeFile(folder + "pass-1-5-crop.hrp", "earlier output");
    const auto before = test::FolderContents(folder);

    ::chmod((folder + "pass.hrp").c_str(), c.sourceMode);
    ::chmod(folder.c_str(), c.folderMode);
    const std::string message = test::ErrorOf([&] {
        CropFile(test::PlainCrop(folder, "pass.hrp", 1, 5), {{}, [&c] { return !c.cancel; }});
    });
    ::chmod(folder.c_str(), 0755);
    ::chmod((folder + "pass.hrp").c_str(), 0644);

    return message + (test::FolderContents(folder) == before ? "" : " (folder changed)");
}

class CropFault : public testing::TestWithParam<FaultCase> {};

TEST_P(CropFault, RaisesItsErrorAndLeavesNoTrace)
{
    const FaultCase& c = GetParam();
    test::ScratchFolder folder;
    const auto work = [&c](const std::string& at) { return CropWithFault(c, at); };
    std::optional<std::string> result;
    std::string whyNot;
    switch (c.where) {
    case Where::AsItIs:
        result = work(folder.Path());
        break;
    case Where::Unprivileged:
        result = test::RunUnprivileged(folder.Path(), work, whyNot);
        break;
    case Where::SmallDisk:
        result = test::RunOnSmallDisk(folder.Path(), 128 * 1024, work, whyNot);
        break;
    }
    if (!result)
        GTEST_SKIP() << "cannot set up " << c.name << ": " << whyNot;
    EXPECT_EQ(*result, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CropFault,
    testing::Values(
        FaultCase{"MissingSource", Where::AsItIs, false, 6, 0644, 0755, false, "File not found"},
        FaultCase{"UnreadableSource", Where::Unprivileged, true, 6, 0000, 0755, false,
                  "File access denied"},
        FaultCase{"ReadOnlyFolder", Where::Unprivileged, true, 6, 0644, 0555, false,
                  "File access denied"},
        FaultCase{"SourceCutShort", Where::AsItIs, true, 3, 0644, 0755, false,
                  "Read beyond end of file"},
        // 6 records fill 96 KiB of the 128 KiB disk; the crop needs 77.5 KiB more.
        FaultCase{"DiskFull", Where::SmallDisk, true, 6, 0644, 0755, false, "Disk full"},
        FaultCase{"Cancelled", Where::AsItIs, true, 6, 0644, 0755, true, "Crop cancelled"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

} // namespace
} // namespace orbanex
