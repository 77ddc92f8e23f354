#include "elementsets.h"
#include "formfixture.h"
#include "passfiles.h"
#include "picture/quicklook.h"
#include "places/passplaces.h"
#include "shore.h"
#include "syntheticpass.h"
#include "ui/quicklookform.h"
#include "ui/quicklookview.h"
#include "window/formdesign.h"

#include <filesystem>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using orbanex::test::FormFixture;

namespace {

orbanex::TQuickLookForm* QuickLook()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<orbanex::TQuickLookForm*>(widget))
            return form;
    return nullptr;
}

// A window with a 2000-line level-1b pass (lines 300 to 399 flagged "do not use") and a file
// with no picture, the quick look open.
orbanex::TQuickLookForm* StartWithQuickLook(FormFixture& fixture)
{
    orbanex::test::SyntheticPass made;
    made.lines = 2000;
    for (std::int32_t line = 300; line < 400; ++line)
        made.doNotUse.push_back(line);
    orbanex::test::WriteWholeFile(fixture.StartFolder() + "pass.hrp",
                                  orbanex::test::MakeLevel1bPass(made));
    // A plain pass has one record more than it has lines, as six records give a LineCount of 5, so
    // 2001 records match the 2000 lines of pass.hrp.
    orbanex::test::WriteWholeFile(fixture.StartFolder() + "plain.hrp",
                                  orbanex::test::MakePassFile(15872, 2001));
    fixture.Start();
    fixture.Find<QAction>("QuickLook1")->trigger();
    return QuickLook();
}

// The widget's picture as RGB rows.
orbanex::test::RgbPicture RgbOf(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    orbanex::test::RgbPicture picture{rgb.width(), rgb.height(), {}};
    for (int row = 0; row < rgb.height(); ++row)
        picture.rgb.append(reinterpret_cast<const char*>(rgb.constScanLine(row)),
                           static_cast<std::size_t>(rgb.width()) * 3);
    return picture;
}

} // namespace

class QuickLookTest : public QObject {
    Q_OBJECT

private slots:
    // Closing the main window ends the program: the quick look goes with it.
    void closesWithTheMainWindow()
    {
        FormFixture fixture;
        orbanex::TQuickLookForm* form = StartWithQuickLook(fixture);
        fixture.Form().show();
        QVERIFY(form->isVisible());
        QVERIFY(fixture.Form().close());
        QVERIFY(!form->isVisible());
        // By default Qt quits once the last visible main-level window closes, so a widget left
        // showing here could keep the program running.
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));
    }

    void opensFromTheViewMenuBesideTheWindow()
    {
        FormFixture fixture;
        orbanex::TQuickLookForm* form = StartWithQuickLook(fixture);
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QCOMPARE(form->windowTitle(), QString("Orbanex - Quick look"));
        // Beside the window where the screen has room, and on the screen whatever its size.
        const QRect screen = form->screen()->availableGeometry();
        const QRect main = fixture.Form().frameGeometry();
        QVERIFY(screen.contains(form->frameGeometry()));
        // QRect::right() is left plus width minus one, so an x of right() + 9 leaves eight free
        // columns: a window ending at column 699 puts the quick look at 708, with 700 to 707
        // between them. With no room on either side only the on-screen check above applies.
        if (main.right() + 8 + form->frameGeometry().width() <= screen.right() + 1)
            QCOMPARE(form->x(), main.right() + 9);
        else if (main.left() - 8 - form->frameGeometry().width() >= screen.left())
            QCOMPARE(form->frameGeometry().right(), main.left() - 9);
        QCOMPARE(fixture.Find<QAction>("QuickLook1")->shortcut(), QKeySequence("Ctrl+L"));
        QCOMPARE(form->InfoText(), QString("Select a pass file to see its picture."));
        QCOMPARE(form->findChild<QComboBox*>("Channel")->currentText(), QString("Channel 4"));
    }

    void followsTheSelection()
    {
        FormFixture fixture;
        orbanex::TQuickLookForm* form = StartWithQuickLook(fixture);
        QVERIFY(form);
        QVERIFY(fixture.Select("pass.hrp"));
        QTRY_VERIFY(form->IsComplete());
        auto* view = form->findChild<orbanex::QuickLookView*>("Picture");
        const QImage picture = view->grab().toImage();
        QCOMPARE(form->windowTitle(), QString("Orbanex - Quick look - pass.hrp"));
        // Flagged lines are tinted red; the others are grey.
        const QColor flagged = picture.pixelColor(10, view->RowOf(350));
        QVERIFY2(flagged.red() > flagged.green() + 40, qPrintable(flagged.name()));
        const QColor good = picture.pixelColor(10, view->RowOf(1000));
        QCOMPARE(good.red(), good.green());

        // A file without a picture also ends as complete, with the reason in the info text.
        QVERIFY(fixture.Select("plain.hrp"));
        QTRY_VERIFY2(form->IsComplete(), qPrintable(form->InfoText()));
        QVERIFY(form->InfoText().startsWith("no picture: "));
    }

    void coastsLieOnTheShoreThePixelsShow_data()
    {
        QTest::addColumn<qint64>("startMs");
        QTest::addColumn<bool>("northUp");
        QTest::newRow("southbound") << qint64{orbanex::test::kSouthOverEurope} << false;
        QTest::newRow("northbound, north up") << qint64{orbanex::test::kNorthOverEurope} << true;
    }

    // The coasts drawn over the window's picture of a noisy pass over Europe lie within 2 pixels
    // of the shore its pixels show, and the shore within 2 of them, turned with the picture north
    // up; the quick look's Coasts and View > Coastlines and Grid turn them off and on together.
    void coastsLieOnTheShoreThePixelsShow()
    {
        QFETCH(qint64, startMs);
        QFETCH(bool, northUp);
        FormFixture fixture;
        orbanex::test::WriteWholeFile(
            fixture.StartFolder() + "europe.l1b",
            orbanex::test::MakeLevel1bPass(orbanex::test::LandAndSeaPass(startMs)));
        fixture.Start();
        fixture.Form().show();
        fixture.Find<QAction>("QuickLook1")->trigger();
        orbanex::TQuickLookForm* form = QuickLook();
        QVERIFY(form);
        QVERIFY(fixture.Select("europe.l1b"));
        QTRY_VERIFY_WITH_TIMEOUT(form->IsComplete(), 20000);
        auto* turn = form->findChild<QCheckBox*>("NorthUp");
        QVERIFY(turn->isEnabled());
        if (northUp) {
            QTest::mouseClick(turn, Qt::LeftButton);
            QVERIFY(turn->isChecked());
            QTRY_VERIFY_WITH_TIMEOUT(form->IsComplete(), 20000);
        }
        auto* view = form->findChild<orbanex::QuickLookView*>("Picture");
        // Turned, the pass's last lines are at the top.
        QCOMPARE(view->LineAt(2) > 1800, northUp);
        auto* coasts = form->findChild<QCheckBox*>("Coasts");
        auto* menu = fixture.Find<QAction>("Coastlines1");
        QVERIFY(coasts->isChecked());
        QVERIFY(menu->isCheckable() && menu->isChecked());
        const orbanex::test::RgbPicture withCoasts = RgbOf(view->grab().toImage());

        QTest::mouseClick(coasts, Qt::LeftButton);
        QVERIFY(!coasts->isChecked());
        QVERIFY(!menu->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(form->IsComplete(), 20000);
        const orbanex::test::RgbPicture plain = RgbOf(view->grab().toImage());
        QCOMPARE(orbanex::test::PixelsIn(plain, orbanex::kCoastColour), std::size_t{0});

        const orbanex::test::ShoreMatch match =
            orbanex::test::MatchCoastsToShore(plain, withCoasts, orbanex::kCoastColour, 2);
        QVERIFY2(match.shorePixels > 2000 && match.coastPixels > 1000,
                 qPrintable(QString("%1 %2").arg(match.shorePixels).arg(match.coastPixels)));
        // An island or a lake narrower than the pixels of a picture fitted to the window (six
        // lines a row) shows where a pixel happened to look at it, or not at all: a few pixels in
        // a thousand.
        QVERIFY2(match.coastOnShore >= 0.998, qPrintable(QString::number(match.coastOnShore)));
        QVERIFY2(match.shoreUnderCoast >= 0.998,
                 qPrintable(QString::number(match.shoreUnderCoast)));
        // Edged dark, to stand out on bright land as on the sea.
        const double edged =
            orbanex::test::EdgedShare(withCoasts, orbanex::kCoastColour, orbanex::kCoastEdgeColour);
        QVERIFY2(edged >= 0.95, qPrintable(QString::number(edged)));

        menu->trigger();
        QVERIFY(coasts->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(form->IsComplete(), 20000);
        QVERIFY(orbanex::test::PixelsIn(RgbOf(view->grab().toImage()), orbanex::kCoastColour) >
                1000);
    }

    // Ctrl+R, with the focus in the file list, asks for a region in a dialog typed into as a
    // user types; Enter puts the bars on the lines over it and the quick look outlines it.
    void ctrlRSelectsTheRegionAndTheQuickLookOutlinesIt()
    {
        FormFixture fixture;
        orbanex::test::SyntheticPass made =
            orbanex::test::LandAndSeaPass(orbanex::test::kSouthOverEurope);
        made.picture = false;
        orbanex::test::WriteWholeFile(fixture.StartFolder() + "europe.l1b",
                                      orbanex::test::MakeLevel1bPass(made));
        fixture.Start();
        fixture.Form().show();
        QVERIFY(fixture.Select("europe.l1b"));
        fixture.Find<QAction>("QuickLook1")->trigger();
        orbanex::TQuickLookForm* form = QuickLook();
        QTRY_VERIFY_WITH_TIMEOUT(form->IsComplete(), 20000);
        fixture.Form().activateWindow();
        auto* list = fixture.Find<QWidget>("FileList");
        list->setFocus();
        QCOMPARE(fixture.Find<QAction>("SelectRegion1")->shortcut(), QKeySequence("Ctrl+R"));

        bool typed = false;
        QTimer waiting;
        connect(&waiting, &QTimer::timeout, this, [&typed, &waiting] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || dialog->objectName() != "RegionDialog")
                return;
            waiting.stop();
            for (const auto& [name, degrees] :
                 {std::pair{"South", "50"}, {"West", "-10"}, {"North", "60"}, {"East", "20"}}) {
                auto* field = dialog->findChild<QLineEdit*>(name);
                field->selectAll();
                QTest::keyClicks(field, degrees);
            }
            QTest::keyClick(dialog, Qt::Key_Return);
            typed = true;
        });
        waiting.start(20);
        QVERIFY(QTest::qWaitForWindowActive(&fixture.Form()));
        QTest::keyClick(list, Qt::Key_R, Qt::ControlModifier);
        QTRY_VERIFY(typed);

        orbanex::PassDescription read =
            orbanex::DescribePass(fixture.StartFolder(), "europe.l1b", orbanex::Depth::Layout);
        const orbanex::Region region = orbanex::Region::Box(50, -10, 60, 20);
        orbanex::ReadLineFactsAndPlaces(read, {}, &region);
        QVERIFY(PlacesOf(read).track && PlacesOf(read).track->crossing);
        QTRY_COMPARE(fixture.Find<QLabel>("start001")->text(),
                     QString::number(PlacesOf(read).track->crossing->start));
        QCOMPARE(fixture.Find<QLabel>("end001")->text(),
                 QString::number(PlacesOf(read).track->crossing->end));
        QCOMPARE(orbanex::test::ReadWholeFile(fixture.StartFolder() + "orbanex-region.cfg"),
                 std::string("50,-10,60,20\r\n"));
        QTRY_VERIFY_WITH_TIMEOUT(form->IsComplete(), 20000);
        auto* view = form->findChild<orbanex::QuickLookView*>("Picture");
        QVERIFY(orbanex::test::PixelsIn(RgbOf(view->grab().toImage()), orbanex::kRegionColour) >
                200);
    }

    // Ctrl+E, with the focus in the file list, opens the file dialog; the path typed there and
    // Enter choose the element sets, and the HRPT pass selected gets its coasts, on the shore its
    // pixels show. The next run has the same choice.
    void ctrlEChoosesElementSetsThatPlaceAnHrptPass()
    {
        const QString sets = "/usr/share/pygac/gapfilled_tles/TLE_noaa16.txt";
        FormFixture fixture;
        orbanex::test::WriteWholeFile(fixture.StartFolder() + "n16_20120624.hpt",
                                      orbanex::test::MakeFramePass(orbanex::test::LandAndSeaPass(
                                          orbanex::test::kSouthOverEurope)));
        fixture.Start();
        fixture.Form().show();
        QVERIFY(fixture.Select("n16_20120624.hpt"));
        fixture.Find<QAction>("QuickLook1")->trigger();
        orbanex::TQuickLookForm* form = QuickLook();
        QTRY_VERIFY_WITH_TIMEOUT(form->IsComplete(), 20000);
        QVERIFY2(form->InfoText().startsWith("No coasts: no element sets are chosen"),
                 qPrintable(form->InfoText()));
        fixture.Form().activateWindow();
        auto* list = fixture.Find<QWidget>("FileList");
        list->setFocus();
        QCOMPARE(fixture.Find<QAction>("ElementSets1")->shortcut(), QKeySequence("Ctrl+E"));

        bool typed = false;
        QTimer waiting;
        connect(&waiting, &QTimer::timeout, this, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || dialog->objectName() != "ElementSetsDialog")
                return;
            waiting.stop();
            QTest::keyClicks(QApplication::focusWidget(), sets);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            typed = true;
        });
        waiting.start(20);
        QVERIFY(QTest::qWaitForWindowActive(&fixture.Form()));
        QTest::keyClick(list, Qt::Key_E, Qt::ControlModifier);
        QTRY_VERIFY(typed);
        QTRY_VERIFY_WITH_TIMEOUT(form->IsComplete() && form->InfoText().startsWith("Coasts by"),
                                 20000);
        QCOMPARE(orbanex::test::ReadWholeFile(fixture.StartFolder() + "orbanex-tle.cfg"),
                 sets.toStdString() + "\r\n");

        auto* view = form->findChild<orbanex::QuickLookView*>("Picture");
        const orbanex::test::RgbPicture withCoasts = RgbOf(view->grab().toImage());
        QTest::mouseClick(form->findChild<QCheckBox*>("Coasts"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form->IsComplete(), 20000);
        const orbanex::test::RgbPicture plain = RgbOf(view->grab().toImage());
        const orbanex::test::ShoreMatch match =
            orbanex::test::MatchCoastsToShore(plain, withCoasts, orbanex::kCoastColour, 2);
        QVERIFY2(match.shorePixels > 2000 && match.coastPixels > 1000,
                 qPrintable(QString("%1 %2").arg(match.shorePixels).arg(match.coastPixels)));
        QVERIFY2(match.coastOnShore >= 0.99, qPrintable(QString::number(match.coastOnShore)));
        QVERIFY2(match.shoreUnderCoast >= 0.99, qPrintable(QString::number(match.shoreUnderCoast)));

        // Started again, the choice places the pass with no dialog.
        fixture.Start();
        fixture.Form().show();
        QVERIFY(fixture.Select("n16_20120624.hpt"));
        fixture.Find<QAction>("QuickLook1")->trigger();
        form = QuickLook();
        QTRY_VERIFY_WITH_TIMEOUT(form->IsComplete() && form->InfoText().startsWith("Coasts by"),
                                 20000);
        QVERIFY2(form->InfoText().endsWith(" in " + sets + "."), qPrintable(form->InfoText()));
    }

    // A file of element sets beside the pass places it with no dialog at all.
    void elementSetsBesideThePassAreUsedUnasked()
    {
        FormFixture fixture;
        orbanex::test::WriteWholeFile(fixture.StartFolder() + "n16_20120624.hpt",
                                      orbanex::test::MakeFramePass(orbanex::test::LandAndSeaPass(
                                          orbanex::test::kSouthOverEurope)));
        orbanex::test::WriteWholeFile(fixture.StartFolder() + "weather.txt",
                                      orbanex::test::kNoaa16SameDay);
        fixture.Start();
        fixture.Form().show();
        QVERIFY(fixture.Select("n16_20120624.hpt"));
        fixture.Find<QAction>("QuickLook1")->trigger();
        orbanex::TQuickLookForm* form = QuickLook();
        QTRY_VERIFY_WITH_TIMEOUT(form->IsComplete() && form->InfoText().startsWith("Coasts by"),
                                 20000);
        QVERIFY2(form->InfoText().endsWith(
                     QString::fromStdString(" in " + fixture.StartFolder() + "weather.txt.")),
                 qPrintable(form->InfoText()));
        auto* view = form->findChild<orbanex::QuickLookView*>("Picture");
        QVERIFY(orbanex::test::PixelsIn(RgbOf(view->grab().toImage()), orbanex::kCoastColour) >
                1000);
        QVERIFY(!std::filesystem::exists(fixture.StartFolder() + "orbanex-tle.cfg"));
    }

    // Opened while a pass is selected, the picture takes the whole width of its area at once and
    // the whole pass fits its height; at full width it scrolls.
    void opensAtTheWidthOfItsArea()
    {
        FormFixture fixture;
        orbanex::test::SyntheticPass made;
        made.lines = 4000;
        orbanex::test::WriteWholeFile(fixture.StartFolder() + "pass.hrp",
                                      orbanex::test::MakeLevel1bPass(made));
        fixture.Start();
        fixture.Form().show();
        // Selecting before the trigger is the reverse of StartWithQuickLook: the form has to size
        // its first picture as it opens.
        QVERIFY(fixture.Select("pass.hrp"));
        fixture.Find<QAction>("QuickLook1")->trigger();
        orbanex::TQuickLookForm* form = QuickLook();
        QVERIFY(form);
        QTRY_VERIFY(form->IsComplete());
        auto* scroller = form->findChild<QScrollArea*>("Scroller");
        auto* view = form->findChild<orbanex::QuickLookView*>("Picture");
        QCOMPARE(view->width(), scroller->viewport()->width());
        QCOMPARE(view->height(), scroller->viewport()->height());
        // Guards the two comparisons above, which a collapsed scroll area would also satisfy.
        QVERIFY(view->width() > 400);

        form->findChild<QComboBox*>("Zoom")->setCurrentIndex(1);
        QTRY_VERIFY(form->IsComplete());
        QCOMPARE(view->width(), scroller->viewport()->width());
        QVERIFY(view->height() > scroller->viewport()->height());
    }

    // On a screen 1,280 pixels wide neither side of the window at its designed place has room for
    // the quick look: it opens on the wider, the left, narrowed to fit without covering the
    // window, every choice whole (the check boxes in a second row) and its picture fitting what
    // is left. Widened again, its choices stand in one row.
    void opensNarrowedBesideTheWindowOnA1280Screen()
    {
        FormFixture fixture;
        orbanex::test::SyntheticPass made;
        made.lines = 2000;
        orbanex::test::WriteWholeFile(fixture.StartFolder() + "pass.hrp",
                                      orbanex::test::MakeLevel1bPass(made));
        fixture.Start();
        if (fixture.Form().screen()->availableGeometry().width() != 1280)
            QSKIP("needs a screen 1,280 pixels wide: the test quicklook_1280_test gives one");
        fixture.Form().show();
        fixture.Find<QAction>("QuickLook1")->trigger();
        orbanex::TQuickLookForm* form = QuickLook();
        QVERIFY(form);
        QVERIFY(fixture.Select("pass.hrp"));
        QTRY_VERIFY(form->IsComplete());
        const QRect main = fixture.Form().frameGeometry();
        QVERIFY(!form->frameGeometry().intersects(main));
        QVERIFY(form->frameGeometry().left() >= 0);
        QVERIFY(form->width() < orbanex::design::quicklook::kWidth);
        QVERIFY(form->width() >= orbanex::design::quicklook::kLeastWidth);
        std::vector<QRect> choices;
        for (const char* name : {"Channel", "Zoom", "NorthUp", "Coasts"}) {
            auto* choice = form->findChild<QWidget*>(name);
            QVERIFY2(form->rect().contains(choice->geometry()), name);
            QVERIFY2(choice->width() >= choice->sizeHint().width(), name);
            for (const QRect& other : choices)
                QVERIFY2(!other.intersects(choice->geometry()), name);
            choices.push_back(choice->geometry());
        }
        auto* scroller = form->findChild<QScrollArea*>("Scroller");
        auto* view = form->findChild<orbanex::QuickLookView*>("Picture");
        QCOMPARE(view->width(), scroller->viewport()->width());
        QVERIFY(view->width() > 250);

        form->resize(orbanex::design::quicklook::kWidth, form->height());
        QTRY_VERIFY(form->findChild<QWidget*>("Coasts")->y() <
                    form->findChild<QWidget*>("Channel")->geometry().bottom());
    }

    // A mark dragged on the picture moves its bar through the bar's rules, and a moved bar moves
    // its mark.
    void marksAndBarsMoveTogether()
    {
        FormFixture fixture;
        orbanex::TQuickLookForm* form = StartWithQuickLook(fixture);
        QVERIFY(form);
        QVERIFY(fixture.Select("pass.hrp"));
        QTRY_VERIFY(form->IsComplete());
        auto* view = form->findChild<orbanex::QuickLookView*>("Picture");
        auto* startBar = fixture.Find<QScrollBar>("ScrollBar1");
        auto* endBar = fixture.Find<QScrollBar>("ScrollBar2");

        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(50, view->RowOf(1)));
        QTest::mouseMove(view, QPoint(50, view->RowOf(600)));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(50, view->RowOf(600)));
        // One row can stand for several lines, so the bar is compared with the line its row maps
        // back to, not with 600 itself.
        QCOMPARE(startBar->value(), view->LineAt(view->RowOf(600)));

        // Dragged too near the start, the end keeps the 720-line gap and says so.
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(50, view->RowOf(2000)));
        // With the start near 600 the end may come no lower than about 1320, so a drag to 700 has
        // to be held back.
        QTest::mouseMove(view, QPoint(50, view->RowOf(700)));
        QCOMPARE(form->InfoText(), QString("The end stays 720 lines (2:00) after the start."));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(50, view->RowOf(700)));
        QCOMPARE(endBar->value(), startBar->value() + 720);

        endBar->setValue(1900);
        QTest::mouseMove(view, QPoint(50, view->RowOf(1900)));
        const std::int32_t line = view->LineAt(view->RowOf(1900));
        QVERIFY2(
            form->InfoText().startsWith(QString("Line %1, 5:16, 2012-06-24T12:05:16.").arg(line)),
            qPrintable(form->InfoText()));
        QVERIFY(form->InfoText().endsWith("Z"));
    }
};

QTEST_MAIN(QuickLookTest)
#include "quicklook_test.moc"
