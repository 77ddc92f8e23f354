/*
 * Changes a selected pass file or its folder, presses the window's Crop button, and compares the
 * errors shown, the button's state and the folder's contents with the expected result.
 * cropFaults_data gives each row the place it needs, and cropFaults skips rows meant for another
 * place, so covering them all takes one run per place. The order in cropFaults matters: the pass
 * is selected first, the folder is then recorded, and only after that is the fault applied and the
 * record adjusted to it.
 */
#include "formfixture.h"
#include "passfiles.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using orbanex::test::FormFixture;

namespace {

constexpr std::int64_t kRecord = 15872;

// What happens to a selected pass file between its selection and the Crop command.
enum class Fault {
    None,
    Removed,
    Unreadable,
    WriteProtected,
    ReadOnlyFolder,
    CutShort,
    Replaced,
    FolderRemoved,
    Escape,
};

// Where this run happens: "" for a plain run, or the place tests/ui/run-isolated made.
QString ThisPlace()
{
    const char* place = std::getenv("ORBANEX_TEST_PLACE");
    return place ? place : "";
}

} // namespace

// Test table columns pass through Qt's meta-type system, which this makes Fault known to. The
// macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Fault)

// Each fault goes through the window's Crop button. Whatever happens, the source is as it was,
// an earlier crop of the same name is intact unless a new one took its place whole, and no other
// file is left behind.
class WindowFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void cropFaults_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("cropped");
        QTest::newRow("MissingSource") << "" << Fault::Removed << "File not found." << false;
        QTest::newRow("WriteProtectedSource") << "" << Fault::WriteProtected << "" << true;
        const QString changed =
            "pass.hrp has changed since it was selected; select it again to crop it.";
        QTest::newRow("SourceCutShort") << "" << Fault::CutShort << changed << false;
        QTest::newRow("SourceReplaced") << "" << Fault::Replaced << changed << false;
        QTest::newRow("FolderRemoved") << "" << Fault::FolderRemoved << "File not found." << false;
        QTest::newRow("Cancelled") << "" << Fault::Escape << "" << false;
        // Permission bits do not stop root, so this row and the next need a run without its
        // privileges.
        QTest::newRow("UnreadableSource")
            << "unprivileged" << Fault::Unreadable << "File access denied." << false;
        QTest::newRow("ReadOnlyFolder")
            << "unprivileged" << Fault::ReadOnlyFolder << "File access denied." << false;
        // Nothing is done to the file here; the error has to come from the place itself.
        QTest::newRow("DiskFull") << "smalldisk" << Fault::None << "Disk full." << false;
    }

    void cropFaults()
    {
        QFETCH(QString, place);
        QFETCH(Fault, fault);
        QFETCH(QString, message);
        QFETCH(bool, cropped);
        if (place != ThisPlace())
            QSKIP(qPrintable("needs the place '" + place + "', given by tests/ui/run-isolated"));

        FormFixture fixture;
        // The passes get a folder of their own, so that the settings file stays out of the
        // comparison and the folder can be locked or removed alone.
        const std::string folder = fixture.StartFolder() + "passes/";
        QCOMPARE(::mkdir(folder.c_str(), 0755), 0);
        const std::string source = orbanex::test::MakePassFile(kRecord, 6);
        orbanex::test::WriteWholeFile(folder + "pass.hrp", source);
        orbanex::test::WriteWholeFile(folder + "pass-1-5-crop.hrp", "earlier crop");
        // Must be written before Start: its first line is the folder the window opens in, where
        // Select then finds the pass.
        orbanex::test::WriteWholeFile(fixture.StartFolder() + "orbanex.cfg",
                                      folder + "\r\n150\r\n337\r\n");
        auto& form = fixture.Start();
        QVERIFY(fixture.Select("pass.hrp"));
        QCOMPARE(fixture.errors, QStringList());

        const std::string path = folder + "pass.hrp";
        auto expected = orbanex::test::FolderContents(folder);
        switch (fault) {
        case Fault::None:
            break;
        case Fault::Removed:
            QCOMPARE(::unlink(path.c_str()), 0);
            expected.erase("pass.hrp");
            break;
        case Fault::Unreadable:
            QCOMPARE(::chmod(path.c_str(), 0), 0);
            break;
        case Fault::WriteProtected:
            QCOMPARE(::chmod(path.c_str(), 0444), 0);
            break;
        case Fault::ReadOnlyFolder:
            // Files can still be listed and read, but none can be created for the output.
            QCOMPARE(::chmod(folder.c_str(), 0555), 0);
            break;
        case Fault::CutShort:
            QCOMPARE(::truncate(path.c_str(), 3 * kRecord), 0);
            expected["pass.hrp"].resize(3 * kRecord);
            break;
        case Fault::Replaced:
            // The new file holds the same bytes, so neither size nor content gives the change
            // away.
            orbanex::test::WriteWholeFile(folder + "next.part", source);
            QCOMPARE(::rename((folder + "next.part").c_str(), path.c_str()), 0);
            break;
        case Fault::FolderRemoved:
            std::filesystem::remove_all(folder);
            break;
        case Fault::Escape:
            form.show();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            // Queued before the click, because the key has to arrive while click() is still
            // running the crop.
            QTimer::singleShot(0, &form, [&form] { QTest::keyClick(&form, Qt::Key_Escape); });
            break;
        }
        fixture.Find<QPushButton>("Crop")->click();
        ::chmod(folder.c_str(), 0755);
        ::chmod(path.c_str(), 0644);

        QCOMPARE(fixture.errors, message.isEmpty() ? QStringList() : QStringList{message});
        // A pass changed since its selection waits to be selected again.
        const bool changed = fault == Fault::CutShort || fault == Fault::Replaced;
        // A finished crop also turns the button off. Other failures and a cancel leave it on, so
        // the crop can be tried again.
        QCOMPARE(fixture.Find<QPushButton>("Crop")->isEnabled(), !cropped && !changed);
        if (fault == Fault::FolderRemoved) {
            QVERIFY(!std::filesystem::exists(folder));
            return;
        }
        if (cropped)
            expected["pass-1-5-crop.hrp"] = orbanex::test::RecordsOf(source, kRecord, 0, 5);
        // Compares names and bytes, so a leftover partial file or a damaged earlier crop fails
        // here too.
        QVERIFY(orbanex::test::FolderContents(folder) == expected);
    }
};

QTEST_MAIN(WindowFaultsTest)
#include "windowfaults_test.moc"
