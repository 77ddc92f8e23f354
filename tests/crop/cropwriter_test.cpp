/*
 * Runs CropFile on pass files made in scratch folders and compares what is then on the disk with
 * bytes cut from the same source. The parameterised cases cover the range arithmetic, the output's
 * name and the two callbacks, progress and whether to go on. The single tests cover what may
 * already stand at the output's name, a file or a link, and the permissions of source and crop.
 */
#include "crop/cropwriter.h"
#include "errortext.h"
#include "isolation.h"
#include "linuxonly.h"
#include "passfile/filekind.h"
#include "passfiles.h"
#include "plaincrop.h"
#include "scratchfolder.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace orbanex {
namespace {

struct CropCase {
    const char* name;
    std::int64_t records;
    std::int64_t tail;
    std::int32_t start;
    // The first line not copied; it may equal `start` or lie before it, and then no line is.
    std::int32_t end;
};

// GoogleTest finds this by overload and prints a case as "pass.hpt 1..5" rather than as raw bytes.
void PrintTo(const CropCase& c, std::ostream* out)
{
    *out << c.name << " " << c.start << ".." << c.end;
}

class CropFileOutput : public testing::TestWithParam<CropCase> {};

TEST_P(CropFileOutput, HoldsTheHeaderAndLinesStartToBeforeEnd)
{
    const CropCase& c = GetParam();
    test::ScratchFolder folder;
    const CropRequest request = test::PlainCrop(folder.Path(), c.name, c.start, c.end);
    const std::string ext = ExtensionOf(c.name);
    const std::int64_t size = request.layout.recordSize;
    const std::string source = test::MakePassFile(size, c.records, c.tail);
    test::WriteWholeFile(folder / c.name, source);

    std::vector<int> progress;
    // Counts the calls that ask whether to go on. The count is above 0 once raised, so the answer
    // is true each time and the crop runs to its end.
    int pumps = 0;
    CropFile(request,
             {[&](int percent) { progress.push_back(percent); }, [&] { return ++pumps > 0; }});

    // RecordsOf takes its end as exclusive too. The guard keeps a backward range such as 7..3 away
    // from it.
    const std::string lines = c.end > c.start ? test::RecordsOf(source, size, c.start, c.end) : "";
    const std::string expected = test::RecordsOf(source, size, 0, 1) + lines;
    // For NOAA18.hrp and 1200..3000 this is NOAA18-1200-3000-crop.hrp. Comparing the whole folder
    // also shows that the source is unchanged and no temporary file stays behind.
    const std::string outputName = std::string(c.name).substr(0, std::string(c.name).rfind('.')) +
                                   "-" + std::to_string(c.start) + "-" + std::to_string(c.end) +
                                   "-crop" + ext;
    // Compared as a whole, not printed: the contents run to megabytes.
    EXPECT_TRUE(test::FolderContents(folder.Path()) ==
                (std::map<std::string, std::string>{{c.name, source}, {outputName, expected}}));

    // Progress starts at 0, never goes back, and each value is that of some copied line.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // A double, so that the division keeps its fraction until trunc drops it: three lines give 33,
    // 66 and 100. For an empty range the loop below does not run, so a count of 0 never divides.
    const double count = c.end - c.start;
    std::set<int> possible{0};
    for (int i = 1; i <= c.end - c.start; ++i)
        possible.insert(static_cast<int>(std::trunc(i * 100 / count)));
    for (int percent : progress)
        EXPECT_TRUE(possible.count(percent)) << percent;
    EXPECT_EQ(progress.back(), c.end > c.start ? 100 : 0);
    // Each report after the opening 0 goes with one question whether to go on; an empty range asks
    // none.
    EXPECT_EQ(static_cast<std::size_t>(pumps), progress.size() - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, CropFileOutput,
    testing::Values(CropCase{"NOAA18.hrp", 3100, 0, 1200, 3000},
                    // The end line itself is never copied, so neither is the file's last line.
                    CropCase{"pass.l1f", 1001, 0, 1, 1000}, CropCase{"pass.hpt", 6, 0, 1, 5},
                    CropCase{"pass.l1b", 6, 100, 2, 5},
                    // An empty range leaves only the header, and the progress at 0.
                    CropCase{"pass.HPT", 10, 0, 5, 5}, CropCase{"pass.sv", 10, 0, 7, 3}));

TEST(CropFile, ReplacesAnEarlierOutput)
{
    test::ScratchFolder folder;
    const std::string source = test::MakePassFile(15872, 8);
    test::WriteWholeFile(folder / "a.hrp", source);
    test::WriteWholeFile(folder / "a-1-7-crop.hrp", "earlier");
    CropFile(test::PlainCrop(folder.Path(), "a.hrp", 1, 7), {});
    EXPECT_TRUE(test::ReadWholeFile(folder / "a-1-7-crop.hrp") ==
                test::RecordsOf(source, 15872, 0, 7));
}

#ifdef _WIN32
ORBANEX_LINUX_ONLY(CropFile, "symbolic links, permission bits")
#else
// A link planted at the crop's name is replaced by the crop; what it pointed at is untouched.
TEST(CropFile, NeverWritesThroughALinkAtTheOutputName)
{
    test::ScratchFolder folder;
    test::ScratchFolder elsewhere;
    test::WriteWholeFile(folder / "a.hrp", test::MakePassFile(15872, 8));
    test::WriteWholeFile(elsewhere / "precious", "precious");
    // Must succeed, or the checks below would pass without any link having been there.
    ASSERT_EQ(::symlink((elsewhere / "precious").c_str(), (folder / "a-1-7-crop.hrp").c_str()), 0);
    CropFile(test::PlainCrop(folder.Path(), "a.hrp", 1, 7), {});
    EXPECT_EQ(test::ReadWholeFile(elsewhere / "precious"), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "a-1-7-crop.hrp"));
    EXPECT_EQ(std::filesystem::file_size(folder / "a-1-7-crop.hrp"), 7u * 15872);
}

// The crop is as private as its source: the source's permission bits, limited by the umask.
TEST(CropFile, TakesTheSourcesPermissionsUnderTheUmask)
{
    struct {
        mode_t source;
        mode_t umask;
        // The source's bits less those of the umask: 0666 under 077 leaves 0600.
        mode_t crop;
    } const cases[] = {{0600, 022, 0600},
                       {0644, 022, 0644},
                       {0640, 027, 0640},
                       {0666, 077, 0600},
                       {0444, 022, 0444}};
    for (const auto& c : cases) {
        test::ScratchFolder folder;
        test::WriteWholeFile(folder / "a.hrp", test::MakePassFile(15872, 8));
        ASSERT_EQ(::chmod((folder / "a.hrp").c_str(), c.source), 0);
        // The umask belongs to the whole process, so it is changed for the crop alone and put back
        // before the next case makes its files.
        const mode_t umask = ::umask(c.umask);
        CropFile(test::PlainCrop(folder.Path(), "a.hrp", 1, 7), {});
        ::umask(umask);
        struct stat info {};
        ASSERT_EQ(::stat((folder / "a-1-7-crop.hrp").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, c.crop) << std::oct << c.source << " " << c.umask;
    }
}

#endif

TEST(CropFile, CropsAWriteProtectedSource)
{
    test::ScratchFolder folder;
    std::string whyNot;
    // Root may write whatever the permission bits say, so the crop has to run as an ordinary user
    // for 0444 to mean anything. An empty result says that this could not be arranged, and the
    // test is skipped.
    const auto result = test::RunUnprivileged(
        folder.Path(),
        [](const std::string& at) {
            test::WriteWholeFile(at + "a.hrp", test::MakePassFile(15872, 8));
            ::chmod((at + "a.hrp").c_str(), 0444);
            return test::ErrorOf([&] { CropFile(test::PlainCrop(at, "a.hrp", 2, 6), {}); });
        },
        whyNot);
    if (!result)
        GTEST_SKIP() << "cannot run as an unprivileged user: " << whyNot;
    EXPECT_EQ(*result, "no error");
    EXPECT_EQ(test::ReadWholeFile(folder / "a-2-6-crop.hrp").size(), 5u * 15872);
}

} // namespace
} // namespace orbanex
