/*
 * Checks the settings file, three lines holding the data folder, the top and the left, as
 * SaveSettings writes it and LoadSettings reads it back. Loading hands values to a SettingsTarget
 * as it goes, so RecordingTarget keeps the calls in order and shows how far a load got before it
 * stopped. Errors are compared as text, which is "no error" when nothing was thrown. Tests that
 * need an unprivileged user or a small disk are skipped where that cannot be had.
 */
#include "errortext.h"
#include "isolation.h"
#include "scratchfolder.h"
#include "settings/settingsfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#endif

namespace orbanex {
namespace {

// Records what loading applied, in order.
class RecordingTarget : public SettingsTarget {
public:
    std::vector<std::string> applied;

    void SetDataFolder(const std::string& folder) override
    {
        applied.push_back("folder " + folder);
    }
    void ShowFolder(const std::string& folder) override { applied.push_back("show " + folder); }
    void SetTop(std::int32_t top) override { applied.push_back("top " + std::to_string(top)); }
    void SetLeft(std::int32_t left) override { applied.push_back("left " + std::to_string(left)); }
};

using Applied = std::vector<std::string>;

class SettingsFile : public testing::Test {
protected:
    std::string Load(RecordingTarget& target)
    {
        return test::ErrorOf([&] { LoadSettings(path, target); });
    }

    test::ScratchFolder folder;
    test::ScratchFolder data;
    const std::string path = folder / kSettingsFileName;
};

TEST_F(SettingsFile, RoundTripsFolderTopAndLeft)
{
#ifdef _WIN32
    const std::string dataFolder = data.Path() + "p\xc3\xa4sses\\";
#else
    // Folder names are bytes: this one is not UTF-8.
    const std::string dataFolder = data.Path() + "p\xe4sses/";
#endif
    ASSERT_TRUE(test::MakeFolder(dataFolder));
    SaveSettings(path, dataFolder, 40, -100);
#ifndef _WIN32
    EXPECT_EQ(test::ReadWholeFile(path), dataFolder + "\r\n40\r\n-100\r\n");
#endif

    RecordingTarget target;
    EXPECT_EQ(Load(target), "no error");
    EXPECT_EQ(target.applied,
              (Applied{"folder " + dataFolder, "show " + dataFolder, "top 40", "left -100"}));
}

#ifdef _WIN32
// On Windows the folder is written in the system's 8-bit character set where it fits, in UTF-8
// where it does not, and read back from either; a file written by an older version in that
// character set names its folder.
TEST_F(SettingsFile, WindowsFolderNamesInTheSystemsCharacterSet)
{
    if (::GetACP() != 1252)
        GTEST_SKIP() << "the cases are written for code page 1252; this system has " << ::GetACP();
    struct Case {
        std::string name;  // UTF-8
        std::string bytes; // as the file holds it
    };
    // Code page 1252 has the a-umlaut as the single byte E4, so that name is a byte shorter in the
    // file. It has no capital omega, so that name stays in UTF-8, and plain is the same in both.
    for (const Case& c : {Case{"p\xc3\xa4sses", "p\xe4sses"}, Case{"\xce\xa9mega", "\xce\xa9mega"},
                          Case{"plain", "plain"}}) {
        const std::string dataFolder = data.Path() + c.name + "\\";
        ASSERT_TRUE(test::MakeFolder(dataFolder)) << c.name;
        SaveSettings(path, dataFolder, 1, 2);
        EXPECT_EQ(test::ReadWholeFile(path), data.Path() + c.bytes + "\\\r\n1\r\n2\r\n") << c.name;
        RecordingTarget target;
        EXPECT_EQ(Load(target), "no error") << c.name;
        EXPECT_EQ(target.applied,
                  (Applied{"folder " + dataFolder, "show " + dataFolder, "top 1", "left 2"}))
            << c.name;
    }
}
#endif

TEST_F(SettingsFile, SaveReplacesTheWholeFile)
{
    // The old file is longer than the 11 bytes saved: writing over its start without cutting it
    // would leave 489 of the x's behind.
    test::WriteWholeFile(path, std::string(500, 'x'));
    SaveSettings(path, "/a/", 1, 2);
    EXPECT_EQ(test::ReadWholeFile(path), "/a/\r\n1\r\n2\r\n");
}

struct LoadCase {
    const char* name;
    const char* afterFolder; // what follows line 1, which names an existing folder
    const char* error;
    int appliedCount; // how many of folder, show, top 3, left 4 were applied
};

void PrintTo(const LoadCase& c, std::ostream* out)
{
    *out << c.name;
}

// SettingsFile already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test.
class SettingsLoad : public SettingsFile, public testing::WithParamInterface<LoadCase> {};

TEST_P(SettingsLoad, AppliesInOrderUpToABadLine)
{
    test::WriteWholeFile(path, data.Path() + GetParam().afterFolder);
    RecordingTarget target;
    EXPECT_EQ(Load(target), GetParam().error);
    const Applied all{"folder " + data.Path(), "show " + data.Path(), "top 3", "left 4"};
    // Nothing is rolled back: after a bad left, the folder and the top stay applied.
    EXPECT_EQ(target.applied, Applied(all.begin(), all.begin() + GetParam().appliedCount));
}

// Line ends may be CRLF or LF, and the last may be missing. A line that is not there reads as
// empty text, which is no integer, so a file with the folder alone fails at the top after two
// calls. The last argument names each test after its case, so those names must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsLoad,
    testing::Values(LoadCase{"Crlf", "\r\n3\r\n4\r\n", "no error", 4},
                    LoadCase{"Lf", "\n3\n4\n", "no error", 4},
                    LoadCase{"NoFinalLineEnd", "\r\n3\r\n4", "no error", 4},
                    LoadCase{"OnlyTheFolder", "\r\n", "'' is not a valid integer value", 2},
                    LoadCase{"FolderWithoutLineEnd", "", "'' is not a valid integer value", 2},
                    LoadCase{"BadTop", "\r\n3x\r\n4\r\n", "'3x' is not a valid integer value", 2},
                    LoadCase{"BadLeft", "\r\n3\r\n\r\n", "'' is not a valid integer value", 3},
                    LoadCase{"SpacedLeft", "\n3\n 4\n", "' 4' is not a valid integer value", 3}),
    [](const testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

TEST_F(SettingsFile, MissingFileChangesNothing)
{
    RecordingTarget target;
    EXPECT_EQ(Load(target), "no error");
    EXPECT_TRUE(target.applied.empty());
}

TEST_F(SettingsFile, MissingFolderStopsAfterLineOne)
{
    const std::string gone = data.Path() + "gone/";
    test::WriteWholeFile(path, gone + "\r\nnot read\r\n");
    RecordingTarget target;
    EXPECT_EQ(Load(target), "no error");
    EXPECT_EQ(target.applied, Applied{"folder " + gone});
}

TEST_F(SettingsFile, ReportsFilesItCannotReadOrWrite)
{
    std::string whyNot;
    // root could read and write whatever the modes say.
    const auto result = test::RunUnprivileged(
        folder.Path(),
        [](const std::string& at) {
            const std::string file = at + kSettingsFileName;
            SaveSettings(file, "/a/", 1, 2);
            ::chmod(file.c_str(), 0000);
            RecordingTarget target;
            const std::string loaded = test::ErrorOf([&] { LoadSettings(file, target); });
            ::chmod(file.c_str(), 0644);
            ::unlink(file.c_str());
            ::chmod(at.c_str(), 0555);
            // The file was removed first, since an existing writable file can be overwritten even
            // in a read-only folder. Now the save has to create it, which the folder's mode
            // forbids.
            const std::string saved = test::ErrorOf([&] { SaveSettings(file, "/a/", 1, 2); });
            ::chmod(at.c_str(), 0755);
            return loaded + " / " + saved;
        },
        whyNot);
    if (!result)
        GTEST_SKIP() << "cannot run as an unprivileged user: " << whyNot;
    EXPECT_EQ(*result, "File access denied / File access denied");
}

TEST_F(SettingsFile, SaveOnAFullDiskIsDiskFull)
{
    std::string whyNot;
    const auto result = test::RunOnSmallDisk(
        folder.Path(), 4096,
        [](const std::string& at) {
            // The filler is as large as the disk, so there is no room left for even the 11 bytes
            // of settings.
            test::WriteWholeFile(at + "filler", std::string(4096, 'f'));
            return test::ErrorOf([&] { SaveSettings(at + kSettingsFileName, "/a/", 1, 2); });
        },
        whyNot);
    if (!result)
        GTEST_SKIP() << "cannot mount a tmpfs: " << whyNot;
    EXPECT_EQ(*result, "Disk full");
}

} // namespace
} // namespace orbanex
