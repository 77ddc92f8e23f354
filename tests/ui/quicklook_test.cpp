/*
 * Opens the quick look from a running main window and checks where it stands, what it draws and
 * how its marks keep step with the two scroll bars. Each test writes its pass files into the
 * fixture's start folder, starts the form and triggers QuickLook1, before or after selecting a
 * file. The picture is finished some time after a selection or a zoom change, so tests wait on
 * IsComplete before they read pixels or sizes. RowOf and LineAt convert between pass lines and
 * picture rows, which keeps the checks free of the picture's scale.
 */
#include "formfixture.h"
#include "passfiles.h"
#include "syntheticpass.h"
#include "ui/quicklookform.h"
#include "ui/quicklookview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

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
