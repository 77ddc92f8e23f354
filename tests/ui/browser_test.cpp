#include "formfixture.h"
#include "passfiles.h"
#include "ui/filelistbox.h"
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
const QList<QColor> kKindColours{kNavy, kOlive, QColor(0, 128, 0), kMaroon, kTeal, kGrey};

std::string MakeFolder(const std::string& path)
{
    ::mkdir(path.c_str(), 0755);
    return path;
}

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
        fixture.Find<QComboBox>("Ftype")->setCurrentIndex(6);
        QCOMPARE(fixture.ListedNames(), (QStringList{"x.c", "x.h", "x.txt"}));
        auto& list = *fixture.Find<QListView>("FileList");
        QCOMPARE(PaintedTextColour(list, 0, kKindColours), kTeal);
        QCOMPARE(PaintedTextColour(list, 1, kKindColours), kNavy);
        QCOMPARE(PaintedTextColour(list, 2, kKindColours), kGrey);
    }

    void eachFilterListsItsKinds_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("Standard AVHRR Files")
            << 0 << QStringList{"a.hrp", "B.HRP", "c.l1b", "d.L1F", "e.hpt"};
        QTest::newRow("NOAA Class (HRP)") << 1 << QStringList{"a.hrp", "B.HRP"};
        QTest::newRow("Dundee (L1B)") << 2 << QStringList{"c.l1b"};
        QTest::newRow("SMIS (Russia) (L1F)") << 3 << QStringList{"d.L1F"};
        QTest::newRow("EUMETCast (HPT)") << 4 << QStringList{"e.hpt"};
        QTest::newRow("Raw CLASS") << 5 << QStringList{"f.cf", "g.SV", "h.wi"};
        QTest::newRow("All files") << 6 << QStringList{"a.hrp", "B.HRP", "c.l1b", "d.L1F", "e.hpt",
                                                       "f.cf",  "g.SV",  "h.wi",  "i.txt", "noext"};
    }

    void eachFilterListsItsKinds()
    {
        QFETCH(int, filter);
        QFETCH(QStringList, listed);
        FormFixture fixture;
        for (const char* name : {"a.hrp", "B.HRP", "c.l1b", "d.L1F", "e.hpt", "f.cf", "g.SV",
                                 "h.wi", "i.txt", "noext", ".hidden.hrp"})
            WriteWholeFile(fixture.StartFolder() + name, "");
        MakeFolder(fixture.StartFolder() + "folder.hrp");
        fixture.Start();
        fixture.Find<QComboBox>("Ftype")->setCurrentIndex(filter);
        QCOMPARE(fixture.ListedNames(), listed);
    }

    void folderAndFilterChangesRereadTheList()
    {
        FormFixture fixture;
        const std::string inner = MakeFolder(fixture.StartFolder() + "inner");
        WriteWholeFile(inner + "/p.hpt", "");
        auto& form = fixture.Start();
        form.show();
        QSignalSpy changes(fixture.Find<orbanex::FileListBox>("File001"),
                           &orbanex::FileListBox::changed);

        auto* folders = fixture.Find<orbanex::FolderListBox>("Dir001");
        const auto entries = folders->findItems("inner", Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(entries.size(), 1);
        folders->setCurrentItem(entries.first());
        QTest::keyClick(folders, Qt::Key_Return);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(fixture.ShownFolder(), inner);
        QCOMPARE(fixture.ListedNames(), QStringList{"p.hpt"});

        fixture.Find<QComboBox>("Ftype")->setCurrentIndex(1);
        QCOMPARE(changes.count(), 2);
        QCOMPARE(fixture.ListedNames(), QStringList());
        QCOMPARE(fixture.errors, QStringList());
    }

    void vanishedFolderShowsAnEmptyListAndTheError()
    {
        FormFixture fixture;
        const std::string gone = MakeFolder(fixture.StartFolder() + "gone");
        WriteWholeFile(fixture.StartFolder() + "a.hrp", "");
        fixture.Start();
        auto* folders = fixture.Find<orbanex::FolderListBox>("Dir001");
        folders->setCurrentItem(
            folders->findItems("gone", Qt::MatchExactly | Qt::MatchRecursive).first());
        QCOMPARE(::rmdir(gone.c_str()), 0);
        QTest::keyClick(folders, Qt::Key_Return);
        QCOMPARE(fixture.errors, QStringList{"File not found."});
        QCOMPARE(fixture.ListedNames(), QStringList());
    }

    void selectingSetsKindLinesBarsAndSettings()
    {
        FormFixture fixture;
        MakeRecords(fixture.StartFolder() + "noaa18.hrp", 15872, 4322);
        auto& form = fixture.Start();
        form.move(100, 40);
        QVERIFY(fixture.Select("noaa18.hrp"));
        QCOMPARE(fixture.errors, QStringList());

        const orbanex::TrimState& state = form.State();
        QCOMPARE(state.SelectedName, std::string("noaa18.hrp"));
        QCOMPARE(state.SelectedExt, std::string(".hrp"));
        QCOMPARE(state.DataFolder, fixture.StartFolder());
        QCOMPARE(state.FileKind, 1);
        QCOMPARE(state.LineCount, 4321);
        QCOMPARE(state.StartLine, 1);
        QCOMPARE(state.EndLine, 4321);
        for (const char* name : {"ScrollBar1", "ScrollBar2"}) {
            QCOMPARE(fixture.Find<QScrollBar>(name)->minimum(), 1);
            QCOMPARE(fixture.Find<QScrollBar>(name)->maximum(), 4321);
        }
        QCOMPARE(fixture.Find<QLabel>("start001")->text(), QString("1"));
        QCOMPARE(fixture.Find<QLabel>("start002")->text(), QString("0:00"));
        QCOMPARE(fixture.Find<QLabel>("end001")->text(), QString("4321"));
        QCOMPARE(fixture.Find<QLabel>("end002")->text(), QString("12:00"));
        QVERIFY(fixture.Find<QPushButton>("Crop")->isEnabled());
        QCOMPARE(fixture.SettingsText(), fixture.StartFolder() + "\r\n40\r\n100\r\n");
    }

    void clickingSelectsToo()
    {
        FormFixture fixture;
        MakeRecords(fixture.StartFolder() + "a.hpt", 13864, 800);
        fixture.Start().show();
        auto* list = fixture.Find<QListView>("FileList");
        const QRect row = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(fixture.Form().State().LineCount, 799);
        QCOMPARE(fixture.Form().State().FileKind, 4);
    }

    void aSixRecordFileTakesTheWholeRange()
    {
        FormFixture fixture;
        MakeRecords(fixture.StartFolder() + "short.l1f", 13798, 6);
        auto& form = fixture.Start();
        QVERIFY(fixture.Select("short.l1f"));
        QCOMPARE(form.State().LineCount, 5);
        QCOMPARE(form.State().StartLine, 1);
        QCOMPARE(form.State().EndLine, 5);
        QCOMPARE(fixture.Find<QScrollBar>("ScrollBar2")->maximum(), 5);
        QCOMPARE(fixture.Find<QLabel>("end001")->text(), QString("5"));
    }

    // A file too short for one line, and one that vanished after listing: the error is shown
    // and what an earlier selection set stays as it was.
    void failedSelectionsKeepTheEarlierOne_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        QTest::newRow("header only") << "header.hrp"
                                     << "Scrollbar property out of range.";
        QTest::newRow("shorter than a record") << "tiny.hrp"
                                               << "Scrollbar property out of range.";
        QTest::newRow("vanished") << "vanished.hrp"
                                  << "File not found.";
    }

    void failedSelectionsKeepTheEarlierOne()
    {
        QFETCH(QString, name);
        QFETCH(QString, error);
        FormFixture fixture;
        MakeRecords(fixture.StartFolder() + "good.hrp", 15872, 800);
        MakeRecords(fixture.StartFolder() + "header.hrp", 15872, 1);
        WriteWholeFile(fixture.StartFolder() + "tiny.hrp", "x");
        WriteWholeFile(fixture.StartFolder() + "vanished.hrp", "");
        fixture.Start();
        QVERIFY(fixture.Select("good.hrp"));
        const std::string settings = fixture.SettingsText();
        ::unlink((fixture.StartFolder() + "vanished.hrp").c_str());
        ::unlink((fixture.StartFolder() + "orbanex.cfg").c_str());

        QVERIFY(fixture.Select(name.toStdString()));
        QCOMPARE(fixture.errors, QStringList{error});
        QCOMPARE(fixture.Find<QScrollBar>("ScrollBar2")->maximum(), 799);
        QCOMPARE(fixture.Find<QScrollBar>("ScrollBar2")->value(), 799);
        QCOMPARE(fixture.Find<QLabel>("end001")->text(), QString("799"));
        QVERIFY(fixture.Find<QPushButton>("Crop")->isEnabled());
        QCOMPARE(fixture.SettingsText(), std::string("(no settings file)"));

        // The whole selection stays, and the highlight goes back to it: Crop crops good.hrp.
        const orbanex::TrimState& state = fixture.Form().State();
        QCOMPARE(state.SelectedName, std::string("good.hrp"));
        QCOMPARE(state.LineCount, 799);
        QCOMPARE(HighlightedName(fixture), QString("good.hrp"));
        fixture.Find<QPushButton>("Crop")->click();
        QCOMPARE(fixture.errors, QStringList{error});
        QVERIFY(
            QFile::exists(QString::fromStdString(fixture.StartFolder() + "good-1-799-crop.hrp")));
    }

    // However the highlight moves, the file it shows is the one selected.
    void everyGestureSelectsTheHighlightedFile_data()
    {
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

    void everyGestureSelectsTheHighlightedFile()
    {
        QFETCH(QString, gesture);
        QFETCH(QString, selected);
        FormFixture fixture;
        for (const char* name : {"a.hrp", "b.hrp", "c.hrp"})
            MakeRecords(fixture.StartFolder() + name, 15872, 10 + name[0]);
        fixture.Start().show();
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.Form()));
        QVERIFY(fixture.Select("b.hrp"));
        auto* list = fixture.Find<QListView>("FileList");
        QWidget* viewport = list->viewport();
        const auto centre = [list](int row) {
            return list->visualRect(list->model()->index(row, 0)).center();
        };
        const QStringList words = gesture.split(' ');
        const int row = words.value(1) == "nothing" ? -1 : words.value(1).at(0).unicode() - 'a';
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
            QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &move);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        } else {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
        }

        QCOMPARE(QString::fromStdString(fixture.Form().State().SelectedName), selected);
        QCOMPARE(HighlightedName(fixture), selected);
        QCOMPARE(fixture.Form().State().LineCount, 9 + selected.at(0).unicode());
        QCOMPARE(fixture.errors, QStringList());
    }

private:
    static QString HighlightedName(FormFixture& fixture)
    {
        auto* list = fixture.Find<QListView>("FileList");
        const QModelIndexList rows = list->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.front().data().toString()
                                : QString("(%1 rows)").arg(rows.size());
    }
};

QTEST_MAIN(BrowserTest)
#include "browser_test.moc"
