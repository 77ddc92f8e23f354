/*
 * Checks the file and folder lists of the main form: which names are shown, in what order and
 * colour, and what a selection does to the form's state. Each test fills a fixture's start folder
 * with files, starts the form, then works the widgets as a user would and reads back the list or
 * the state. Files are written before the start so that the first reading of the folder finds
 * them. Their contents are filler, so the expected line counts follow from file size and name
 * alone.
 */
#include "formfixture.h"
#include "passfiles.h"
#include "ui/folderlistbox.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using orbanex::test::FormFixture;
using orbanex::test::PaintedTextColour;
using orbanex::test::WriteWholeFile;

namespace {

const QColor kNavy(0, 0, 128);
const QColor kOlive(128, 128, 0);
const QColor kMaroon(128, 0, 0);
const QColor kTeal(0, 128, 128);
const QColor kGrey(128, 128, 128);
// The candidates handed over with each colour check. The green has no name because no test here
// expects it; it stands among them as one more possible wrong answer.
const QList<QColor> kKindColours{kNavy, kOlive, QColor(0, 128, 0), kMaroon, kTeal, kGrey};

// Makes one level only, so the parent has to exist already. The path comes back so that a caller
// can create a folder and keep its name in one statement.
std::string MakeFolder(const std::string& path)
{
    ::mkdir(path.c_str(), 0755);
    return path;
}

// Writes a file of whole records with no real header or data in it. For example, 800 records of
// 13864 bytes make 11,091,200 bytes. The sizes are multiplied in 64 bits before the conversion.
void MakeRecords(const std::string& path, std::int64_t recordSize, std::int64_t records)
{
    WriteWholeFile(path, std::string(static_cast<std::size_t>(recordSize * records), 'r'));
}

} // namespace

class BrowserTest : public QObject {
    Q_OBJECT

private slots:
    void listsSortedAndColouredByKind()
    {
        FormFixture fixture;
        for (const char* name : {"b.HPT", "a.hrp", "c.l1b", "x.txt"})
            WriteWholeFile(fixture.StartFolder() + name, "");
        fixture.Start().show();
        // The text file is left out by the filter the form starts with, while the upper-case
        // extension still counts as a pass file.
        QCOMPARE(fixture.ListedNames(), (QStringList{"a.hrp", "b.HPT", "c.l1b"}));
        auto& list = *fixture.Find<QListView>("FileList");
        QCOMPARE(PaintedTextColour(list, 0, kKindColours), kNavy);
        QCOMPARE(PaintedTextColour(list, 1, kKindColours), kMaroon);
        QCOMPARE(PaintedTextColour(list, 2, kKindColours), kOlive);
    }

    void allFilesColours()
    {
        FormFixture fixture;
        for (const char* name : {"x.txt", "x.c", "x.h"})
            WriteWholeFile(fixture.StartFolder() + name, "");
        fixture.Start().show();
        // Entry 6 of the filter lets other files in too, so names that are no passes appear and
        // get colours of their own.
        fixture.Find<QComboBox>("Ftype")->setCurrentIndex(6);
        QCOMPARE(fixture.ListedNames(), (QStringList{"x.c", "x.h", "x.txt"}));
        auto& list = *fixture.Find<QListView>("FileList");
        QCOMPARE(PaintedTextColour(list, 0, kKindColours), kTeal);
        QCOMPARE(PaintedTextColour(list, 1, kKindColours), kNavy);
        QCOMPARE(PaintedTextColour(list, 2, kKindColours), kGrey);
    }

    void folderAndFilterChangesRereadTheList()
    {
        FormFixture fixture;
        const std::string inner = MakeFolder(fixture.StartFolder() + "inner");
        WriteWholeFile(inner + "/p.hpt", "");
        auto& form = fixture.Start();
        form.show();
        // Each re-reading of the folder refills FileList once.
        QSignalSpy changes(fixture.Find<QListView>("FileList")->model(),
                           &QAbstractItemModel::modelReset);

        auto* folders = fixture.Find<orbanex::FolderListBox>("Dir001");
        const auto entries = folders->findItems("inner", Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(entries.size(), 1);
        folders->setCurrentItem(entries.first());
        QTest::keyClick(folders, Qt::Key_Return);
        // The spy was attached after the form had started, so the first filling is not counted.
        // Moving to the folder and pressing Return together must cost one refill, not two.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(fixture.ShownFolder(), inner);
        QCOMPARE(fixture.ListedNames(), QStringList{"p.hpt"});

        fixture.Find<QComboBox>("Ftype")->setCurrentIndex(1);
        QCOMPARE(changes.count(), 2);
        // The only file here is an .hpt, which filter entry 1 does not show. An empty list is a
        // normal result and raises no error.
        QCOMPARE(fixture.ListedNames(), QStringList());
        QCOMPARE(fixture.errors, QStringList());
    }

    // As the design's controls: rows of 16 pixels in the folder list, and no horizontal scroll
    // bar in the file list however many names it holds.
    void listsAsDesigned()
    {
        FormFixture fixture;
        // Sixty names are more than the list can show at once, so it has to scroll one way or the
        // other; the checks below demand the vertical way.
        for (int i = 0; i < 60; ++i)
            WriteWholeFile(fixture.StartFolder() + "pass" + std::to_string(i) + ".hrp", "");
        for (const char* name : {"a", "b", "c"})
            MakeFolder(fixture.StartFolder() + name);
        fixture.Start().show();
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.Form()));
        auto* list = fixture.Find<QListView>("FileList");
        QVERIFY(list->verticalScrollBar()->isVisible());
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        auto* folders = fixture.Find<orbanex::FolderListBox>("Dir001");
        const auto entries = folders->findItems("a", Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(folders->visualItemRect(entries.first()).height(), 16);
        // The next row starts exactly 16 pixels lower, so there is no gap between rows. This needs
        // a row below "a", which the folders "b" and "c" provide.
        QCOMPARE(folders->visualItemRect(folders->itemBelow(entries.first())).top(),
                 folders->visualItemRect(entries.first()).top() + 16);
    }

    void clickingSelectsToo()
    {
        FormFixture fixture;
        MakeRecords(fixture.StartFolder() + "a.hpt", 13864, 800);
        fixture.Start().show();
        auto* list = fixture.Find<QListView>("FileList");
        const QRect row = list->visualRect(list->model()->index(0, 0));
        // Item rectangles are in viewport coordinates, so the click goes to the viewport and not
        // to the list around it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        // One line fewer than the 800 records in the file: the first record is not counted as a
        // line.
        QCOMPARE(fixture.Form().State().LineCount, 799);
        QCOMPARE(fixture.Form().State().FileKind, orbanex::FileKind::Eumetcast);
    }

    // However the highlight moves, the file it shows is the one selected.
    void everyGestureSelectsTheHighlightedFile_data()
    {
        // A gesture is an action word, then the letter of the file it starts on, then for a drag
        // the letter of the file it ends on. Every row starts with b.hrp selected, so "key down"
        // has to end on c.hrp.
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QString>("selected");
        QTest::newRow("click") << "click c"
                               << "c.hrp";
        QTest::newRow("click the chosen one again") << "click b"
                                                    << "b.hrp";
        QTest::newRow("drag from b to c") << "drag b c"
                                          << "c.hrp";
        QTest::newRow("right click") << "right c"
                                     << "c.hrp";
        QTest::newRow("middle click") << "middle c"
                                      << "c.hrp";
        QTest::newRow("arrow key") << "key down"
                                   << "c.hrp";
        QTest::newRow("click below the names") << "click nothing"
                                               << "b.hrp";
    }

    // The files differ in length by their first letter, so the line count shows which file was
    // really read, apart from the name the form reports: b.hrp has 1000 + 98 records and c.hrp
    // 1000 + 99.
    void everyGestureSelectsTheHighlightedFile()
    {
        QFETCH(QString, gesture);
        QFETCH(QString, selected);
        FormFixture fixture;
        for (const char* name : {"a.hrp", "b.hrp", "c.hrp"})
            MakeRecords(fixture.StartFolder() + name, 15872, 1000 + name[0]);
        fixture.Start().show();
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.Form()));
        QVERIFY(fixture.Select("b.hrp"));
        // A range set on b.hrp: a click below the names keeps it, as on Windows.
        fixture.Find<QScrollBar>("ScrollBar1")->setValue(5);
        const std::int32_t start = fixture.Form().State().StartLine;
        // Without a start line beyond 1, the last checks could not tell a kept range from a reset
        // one.
        QVERIFY(start > 1);
        auto* list = fixture.Find<QListView>("FileList");
        QWidget* viewport = list->viewport();
        const auto centre = [list](int row) {
            return list->visualRect(list->model()->index(row, 0)).center();
        };
        const QStringList words = gesture.split(' ');
        // Turns the letter into a row: "b" gives 1 and "c" gives 2, which holds because the names
        // are listed in order. "nothing" gives -1, and "key down" gives 3 from its "d", a row that
        // does not exist, but the key branch never uses the point.
        const int row = words.value(1) == "nothing" ? -1 : words.value(1).at(0).unicode() - 'a';
        // For a click below the names, a point 5 pixels above the bottom of the viewport, well
        // under the three rows.
        const QPoint at = row >= 0 ? centre(row) : QPoint(10, viewport->height() - 5);
        if (words[0] == "click") {
            QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        } else if (words[0] == "right") {
            QTest::mouseClick(viewport, Qt::RightButton, {}, at);
        } else if (words[0] == "middle") {
            QTest::mouseClick(viewport, Qt::MiddleButton, {}, at);
        } else if (words[0] == "drag") {
            QTest::mousePress(viewport, Qt::LeftButton, {}, at);
            const QPoint to = centre(words[2].at(0).unicode() - 'a');
            // A move is caused by no button, hence NoButton, but the left one is listed as held
            // down; that is how the view knows the move for a drag.
            QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &move);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        } else {
            // The key moves the highlight from the current row, b.hrp, to the one below it.
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
        }

        QCOMPARE(QString::fromStdString(fixture.Form().State().SelectedName), selected);
        QCOMPARE(HighlightedName(fixture), selected);
        // One less than the number of records: for b.hrp 999 + 98 = 1097 lines out of 1098
        // records.
        QCOMPARE(fixture.Form().State().LineCount, 999 + selected.at(0).unicode());
        // Clicking the chosen file again selects it afresh and puts the start line back to 1; only
        // the click below the names keeps the range.
        QCOMPARE(fixture.Form().State().StartLine, words.value(1) == "nothing" ? start : 1);
        QCOMPARE(fixture.errors, QStringList());
    }

private:
    // Gives the name only when exactly one row is highlighted. Otherwise it gives a text such as
    // "(0 rows)", which matches no file name, so the comparison fails and shows how many rows
    // there were.
    static QString HighlightedName(FormFixture& fixture)
    {
        auto* list = fixture.Find<QListView>("FileList");
        const QModelIndexList rows = list->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.front().data().toString()
                                : QString("(%1 rows)").arg(rows.size());
    }
};

// The test class is declared in this source file, so the code that moc generates for it has to be
// included after it.
QTEST_MAIN(BrowserTest)
#include "browser_test.moc"
