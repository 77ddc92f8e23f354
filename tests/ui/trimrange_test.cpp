#include "formfixture.h"
#include "passfiles.h"
#include "syntheticpass.h"
#include "ui/errorbox.h"
#include "ui/rangescrollbar.h"
#include "window/errortext.h"
#include "window/trimrules.h"

#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

using orbanex::test::FormFixture;

namespace {

// Bytes in one record; every expected crop is counted in this unit.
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
    // A QVERIFY would return without a value, which a function returning a string cannot do, so a
    // failed selection throws.
    if (!fixture.Select(name))
        throw std::runtime_error("not listed");
    return bytes;
}

} // namespace

class TrimRangeTest : public QObject {
    Q_OBJECT

private slots:
    void cropWritesTheRangeAndResets()
    {
        FormFixture fixture;
        const std::string source = StartWithPass(fixture, 4322, "NOAA18.HRP");
        fixture.Find<QScrollBar>("ScrollBar1")->setValue(1200);
        fixture.Find<QScrollBar>("ScrollBar2")->setValue(3000);
        QList<int> progress;
        // The bar is back at 0 when the crop ends, so its values are recorded on the way to show
        // that it reached 100.
        connect(fixture.Find<QProgressBar>("Progress"), &QProgressBar::valueChanged, this,
                [&progress](int value) { progress << value; });

        QTest::keyClick(&fixture.Form(), Qt::Key_Return);

        QCOMPARE(fixture.errors, QStringList());
        const std::string output =
            orbanex::test::ReadWholeFile(fixture.StartFolder() + "NOAA18-1200-3000-crop.HRP");
        // Record 0 is written ahead of the chosen range even though the range starts at 1200.
        QVERIFY(output == orbanex::test::RecordsOf(source, kRecord, 0, 1) +
                              orbanex::test::RecordsOf(source, kRecord, 1200, 3000));
        // A finished crop switches the button off until another selection; a cancelled one leaves
        // it on.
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
        // Checked without waiting: the old times must be gone as soon as the selection changes,
        // not when a later read ends.
        QCOMPARE(fixture.Find<QLabel>("start002")->toolTip(), QString());
        QCOMPARE(fixture.Find<QLabel>("end002")->toolTip(), QString());
    }

    void escapeCancelsACrop()
    {
        FormFixture fixture;
        StartWithPass(fixture, 4322);
        auto& form = fixture.Form();
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The zero timer cannot fire until events are handled, which first happens inside the
        // click below, so Escape arrives while the crop is running.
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
        // The first close is refused because it only cancels the crop; the window then closes by
        // itself as the crop ends, without a second request.
        QTimer::singleShot(0, &form, [&form] { QVERIFY(!form.close()); });
        fixture.Find<QPushButton>("Crop")->click();
        QCOMPARE(orbanex::test::FolderContents(fixture.StartFolder()).size(), 2u);
        QVERIFY(!form.isVisible());
    }

    // The arrow keys move a bar a line as a Windows scroll bar does: Right toward the end.
    void arrowKeysMoveTheBarsALine_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("line");
        QTest::newRow("start, Right") << "ScrollBar1" << int(Qt::Key_Right) << 1201;
        QTest::newRow("start, Left") << "ScrollBar1" << int(Qt::Key_Left) << 1199;
        QTest::newRow("end, Right") << "ScrollBar2" << int(Qt::Key_Right) << 3001;
        QTest::newRow("end, Left") << "ScrollBar2" << int(Qt::Key_Left) << 2999;
        // A pass of 4322 records has 4321 lines, the highest value of the end bar.
        QTest::newRow("end, End") << "ScrollBar2" << int(Qt::Key_End) << 4321;
        QTest::newRow("start, Home") << "ScrollBar1" << int(Qt::Key_Home) << 1;
    }

    void arrowKeysMoveTheBarsALine()
    {
        QFETCH(QString, bar);
        QFETCH(int, key);
        QFETCH(int, line);
        FormFixture fixture;
        StartWithPass(fixture, 4322);
        // The bars stand 1800 lines apart, well over the 720-line gap, so a step of one line is
        // not held back by it.
        fixture.Find<QScrollBar>("ScrollBar2")->setValue(3000);
        fixture.Find<QScrollBar>("ScrollBar1")->setValue(1200);
        auto* moved = fixture.Find<QScrollBar>(bar.toLatin1().constData());
        QTest::keyClick(moved, Qt::Key(key));
        QCOMPARE(moved->value(), line);
        const char* field = bar == "ScrollBar1" ? "start001" : "end001";
        QCOMPARE(Field(fixture, field), QString::number(line));
    }

    // Tab from one bar to the other moves a frame a keyboard user sees: each bar drawn focused
    // differs from itself unfocused.
    void theFocusedBarShowsItsFocus()
    {
        FormFixture fixture;
        StartWithPass(fixture, 4322);
        fixture.Form().show();
        QVERIFY(QTest::qWaitForWindowActive(&fixture.Form()));
        auto* start = fixture.Find<QScrollBar>("ScrollBar1");
        auto* end = fixture.Find<QScrollBar>("ScrollBar2");
        const QImage startPlain = start->grab().toImage();
        const QImage endPlain = end->grab().toImage();
        start->setFocus();
        QTRY_VERIFY(start->hasFocus());
        QVERIFY(start->grab().toImage() != startPlain);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(end->hasFocus());
        QCOMPARE(start->grab().toImage(), startPlain);
        QVERIFY(end->grab().toImage() != endPlain);
    }

    // The bars have no thumb size: their thumb is as small as the style draws one, on a file of
    // nine lines as on a long one, while a click in the trough still moves sixty lines.
    void barsHaveNoThumbSize()
    {
        FormFixture fixture;
        fixture.Start();
        QVERIFY(qobject_cast<orbanex::RangeScrollBar*>(fixture.Find<QScrollBar>("ScrollBar1")));
        // Derives from the bar class to reach initStyleOption, which is protected, and so asks the
        // style for the thumb exactly as the bar describes itself.
        struct Probe : orbanex::RangeScrollBar {
            Probe()
                : RangeScrollBar(nullptr)
            {
                resize(392, 16);
            }
            int ThumbWidth(int highest)
            {
                setRange(1, highest);
                QStyleOptionSlider option;
                initStyleOption(&option);
                return style()
                    ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                     this)
                    .width();
            }
        } probe;
        // Qt's common style sizes a thumb as page step / (range + page step) of the groove. With a
        // page step of 60 and a range of 1 to 9 that is 60 / 68, nearly the whole bar, so equal
        // widths show that the page step is kept out of the drawing.
        const int shortFile = probe.ThumbWidth(9);
        QCOMPARE(shortFile, probe.ThumbWidth(100000));
        QVERIFY(shortFile < 392 / 4);
        QCOMPARE(probe.pageStep(), 60);
    }
};

QTEST_MAIN(TrimRangeTest)
#include "trimrange_test.moc"
