#include "formfixture.h"
#include "passfiles.h"
#include "syntheticpass.h"
#include "ui/errorbox.h"
#include "ui/extcolour.h"
#include "ui/trimrules.h"

#include <unistd.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using orbanex::test::FormFixture;

namespace {

constexpr std::int64_t kRecord = 15872;

QString Field(FormFixture& fixture, const char* name)
{
    return fixture.Find<QLabel>(name)->text();
}

// Starts a window with a kind-1 pass file of `records` records selected.
std::string StartWithPass(FormFixture& fixture, std::int64_t records,
                          const char* name = "noaa18.hrp")
{
    const std::string bytes = orbanex::test::MakePassFile(kRecord, records);
    orbanex::test::WriteWholeFile(fixture.StartFolder() + name, bytes);
    fixture.Start();
    if (!fixture.Select(name))
        throw std::runtime_error("not listed");
    return bytes;
}

} // namespace

class TrimRangeTest : public QObject {
    Q_OBJECT

private slots:
    void startRule_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("settled");
        QTest::newRow("gap kept") << 1200 << 3000 << 1200;
        QTest::newRow("exactly 720") << 1 << 721 << 1;
        QTest::newRow("pulled back") << 4000 << 4321 << 3601;
        QTest::newRow("never below 1") << 250 << 500 << 1;
        QTest::newRow("before any selection") << 50 << 10 << 1;
    }

    void startRule()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, settled);
        QCOMPARE(orbanex::StartWithGap(start, end), settled);
    }

    void endRule_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("settled");
        QTest::newRow("gap kept") << 1200 << 3000 << 4321 << 3000;
        QTest::newRow("pushed forward") << 1 << 300 << 4321 << 721;
        QTest::newRow("never past the last line") << 1 << 100 << 500 << 500;
        QTest::newRow("before any selection") << 10 << 50 << 0 << 0;
    }

    void endRule()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, lineCount);
        QFETCH(int, settled);
        QCOMPARE(orbanex::EndWithGap(start, end, lineCount), settled);
    }

    void timeTexts_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::newRow("line 1") << 1 << "0:00";
        QTest::newRow("line 5") << 5 << "0:00";
        QTest::newRow("line 6") << 6 << "0:01";
        QTest::newRow("line 359") << 359 << "0:59";
        QTest::newRow("line 360") << 360 << "1:00";
        QTest::newRow("line 750") << 750 << "2:05";
        QTest::newRow("6000 s") << 36000 << "100:00";
    }

    void timeTexts()
    {
        QFETCH(int, line);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(orbanex::SecondsToMinSec(line / 6)), text);
    }

    void errorBoxText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("adds a dot") << "File not found"
                                    << "File not found.";
        QTest::newRow("keeps a dot") << "Done."
                                     << "Done.";
        QTest::newRow("after a quote") << "'' is not a valid integer value"
                                       << "'' is not a valid integer value.";
        QTest::newRow("before a dot sorts") << "'12x' is not a valid integer value!"
                                            << "'12x' is not a valid integer value!";
        QTest::newRow("ends in a space") << "odd "
                                         << "odd ";
        QTest::newRow("empty") << ""
                               << "";
    }

    void errorBoxText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(orbanex::ErrorBoxText(message.toStdString()), shown);
    }

    void barsKeepTheGap()
    {
        FormFixture fixture;
        StartWithPass(fixture, 4322);
        auto* startBar = fixture.Find<QScrollBar>("ScrollBar1");
        auto* endBar = fixture.Find<QScrollBar>("ScrollBar2");

        startBar->setValue(4000);
        QCOMPARE(startBar->value(), 3601);
        QCOMPARE(endBar->value(), 4321);
        QCOMPARE(Field(fixture, "start001"), QString("3601"));
        QCOMPARE(Field(fixture, "start002"), QString("10:00"));

        startBar->setValue(1);
        endBar->setValue(300);
        QCOMPARE(endBar->value(), 721);
        QCOMPARE(startBar->value(), 1);
        QCOMPARE(Field(fixture, "end001"), QString("721"));
        QCOMPARE(Field(fixture, "end002"), QString("2:00"));

        endBar->setValue(3000);
        startBar->setValue(1200);
        QCOMPARE(Field(fixture, "start002"), QString("3:20"));
        QCOMPARE(Field(fixture, "end002"), QString("8:20"));
        QCOMPARE(fixture.Form().State().StartLine, 1200);
        QCOMPARE(fixture.Form().State().EndLine, 3000);
        QCOMPARE(fixture.Form().State().StartSeconds, 200);
        QCOMPARE(fixture.Form().State().EndSeconds, 500);
    }

    void aShortFileIsAlwaysTakenWhole()
    {
        FormFixture fixture;
        StartWithPass(fixture, 501);
        auto* startBar = fixture.Find<QScrollBar>("ScrollBar1");
        auto* endBar = fixture.Find<QScrollBar>("ScrollBar2");
        startBar->setValue(250);
        endBar->setValue(100);
        QCOMPARE(startBar->value(), 1);
        QCOMPARE(endBar->value(), 500);
        QCOMPARE(Field(fixture, "start001"), QString("1"));
        QCOMPARE(Field(fixture, "end001"), QString("500"));
    }

    void barsBeforeAnySelectionSnapBack()
    {
        FormFixture fixture;
        fixture.Start();
        auto* startBar = fixture.Find<QScrollBar>("ScrollBar1");
        auto* endBar = fixture.Find<QScrollBar>("ScrollBar2");
        startBar->setValue(50);
        endBar->setValue(50);
        QCOMPARE(startBar->value(), 10);
        QCOMPARE(endBar->value(), 10);
        QCOMPARE(Field(fixture, "start001"), QString("1"));
        QCOMPARE(Field(fixture, "start002"), QString("0:00"));
        QCOMPARE(Field(fixture, "end001"), QString("0"));
        QCOMPARE(Field(fixture, "end002"), QString("0:00"));
        QVERIFY(!fixture.Find<QPushButton>("Crop")->isEnabled());
    }

    void cropWritesTheRangeAndResets()
    {
        FormFixture fixture;
        const std::string source = StartWithPass(fixture, 4322, "NOAA18.HRP");
        fixture.Find<QScrollBar>("ScrollBar1")->setValue(1200);
        fixture.Find<QScrollBar>("ScrollBar2")->setValue(3000);
        QList<int> progress;
        connect(fixture.Find<QProgressBar>("Progress"), &QProgressBar::valueChanged, this,
                [&progress](int value) { progress << value; });

        QTest::keyClick(&fixture.Form(), Qt::Key_Return);

        QCOMPARE(fixture.errors, QStringList());
        const std::string output =
            orbanex::test::ReadWholeFile(fixture.StartFolder() + "NOAA18-1200-3000-crop.HRP");
        QVERIFY(output == orbanex::test::RecordsOf(source, kRecord, 0, 1) +
                              orbanex::test::RecordsOf(source, kRecord, 1200, 3000));
        QVERIFY(!fixture.Find<QPushButton>("Crop")->isEnabled());
        QCOMPARE(fixture.Find<QProgressBar>("Progress")->value(), 0);
        QVERIFY(progress.contains(100));
        // Enter does nothing more until a new selection.
        QTest::keyClick(&fixture.Form(), Qt::Key_Return);
        QCOMPARE(fixture.errors, QStringList());
    }

    // The time fields show m:ss from the start of the pass; their hints the UTC time of the line,
    // where the pass has one. The crop keeps the archive header and exactly the chosen lines.
    void timeHintsAndCropOfAnArchivedPass()
    {
        FormFixture fixture;
        orbanex::test::SyntheticPass made;
        made.lines = 2000;
        made.archiveHeader = true;
        const std::string bytes = orbanex::test::MakeLevel1bPass(made);
        orbanex::test::WriteWholeFile(fixture.StartFolder() + "pass.hrp", bytes);
        orbanex::test::WriteWholeFile(fixture.StartFolder() + "plain.hrp",
                                      orbanex::test::MakePassFile(kRecord, 2001));
        fixture.Start();
        QVERIFY(fixture.Select("pass.hrp"));
        QCOMPARE(Field(fixture, "end001"), QString("2000"));
        fixture.Find<QScrollBar>("ScrollBar1")->setValue(7);
        fixture.Find<QScrollBar>("ScrollBar2")->setValue(1000);
        // The times are read on a thread of their own, after the selection.
        QCOMPARE(Field(fixture, "start002"), QString("0:01"));
        QTRY_COMPARE(fixture.Find<QLabel>("start002")->toolTip(),
                     QString("2012-06-24T12:00:01.000Z"));
        QTRY_COMPARE(fixture.Find<QLabel>("end002")->toolTip(),
                     QString("2012-06-24T12:02:46.500Z"));

        fixture.Find<QPushButton>("Crop")->click();
        QCOMPARE(fixture.errors, QStringList());
        const std::size_t header = 512 + kRecord;
        QVERIFY(orbanex::test::ReadWholeFile(fixture.StartFolder() + "pass-7-1000-crop.hrp") ==
                bytes.substr(0, header) + bytes.substr(header + 6 * kRecord, 993 * kRecord));

        // The hints of the earlier pass go with it.
        QVERIFY(fixture.Select("plain.hrp"));
        QCOMPARE(fixture.Find<QLabel>("start002")->toolTip(), QString());
        QCOMPARE(fixture.Find<QLabel>("end002")->toolTip(), QString());
    }

    void aFailedCropCanBeTriedAgain()
    {
        FormFixture fixture;
        StartWithPass(fixture, 4322);
        // The source loses its last lines after it was counted.
        QCOMPARE(::truncate((fixture.StartFolder() + "noaa18.hrp").c_str(), 3000 * kRecord), 0);
        fixture.Find<QPushButton>("Crop")->click();
        QCOMPARE(fixture.errors, QStringList{"Read beyond end of file."});
        QVERIFY(fixture.Find<QPushButton>("Crop")->isEnabled());
        QVERIFY(fixture.Find<QProgressBar>("Progress")->value() > 0);
        QVERIFY(!QFile::exists(
            QString::fromStdString(fixture.StartFolder() + "noaa18-1-4321-crop.hrp")));
    }

    void escapeCancelsACrop()
    {
        FormFixture fixture;
        StartWithPass(fixture, 4322);
        auto& form = fixture.Form();
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTimer::singleShot(0, &form, [&form] { QTest::keyClick(&form, Qt::Key_Escape); });
        fixture.Find<QPushButton>("Crop")->click();
        QCOMPARE(fixture.errors, QStringList());
        QCOMPARE(orbanex::test::FolderContents(fixture.StartFolder()).size(), 2u); // pass, settings
        QVERIFY(fixture.Find<QPushButton>("Crop")->isEnabled());
        QVERIFY(fixture.Find<QScrollBar>("ScrollBar1")->isEnabled());
        QVERIFY(form.isVisible());
    }

    void closingTheWindowCancelsACropThenCloses()
    {
        FormFixture fixture;
        StartWithPass(fixture, 4322);
        auto& form = fixture.Form();
        form.show();
        QTimer::singleShot(0, &form, [&form] { QVERIFY(!form.close()); });
        fixture.Find<QPushButton>("Crop")->click();
        QCOMPARE(orbanex::test::FolderContents(fixture.StartFolder()).size(), 2u);
        QVERIFY(!form.isVisible());
    }
};

QTEST_MAIN(TrimRangeTest)
#include "trimrange_test.moc"
