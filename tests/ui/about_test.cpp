/*
 * Checks the about window, the compiled help file and the viewer that shows it. The tests of the
 * about window and of the missing help start the program's form through a fixture and trigger its
 * menu actions, then look at the widgets that result. The others open the built help file
 * directly, or ask for the help file's path among scratch folders. Each test makes the objects it
 * needs, so none relies on what another left behind.
 */
#include "formfixture.h"
#include "ui/about/chmfile.h"
#include "ui/about/helpviewer.h"
#include "ui/about/htmlhelp.h"
#include "ui/about/progdetails.h"
#include "window/helpfile.h"

#include <filesystem>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>

using orbanex::test::FormFixture;

namespace {

// The help file the build compiled.
const std::string kBuiltHelp = ORBANEX_BUILT_HELP;

// Searches the top-level widgets and gives the window only when there is exactly one. With none or
// with two it returns null, so a caller that compares the result with a known window also proves
// that no second one was made.
orbanex::TProgDetails* AboutWindow()
{
    orbanex::TProgDetails* found = nullptr;
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* about = qobject_cast<orbanex::TProgDetails*>(widget)) {
            found = about;
            ++count;
        }
    return count == 1 ? found : nullptr;
}

} // namespace

class AboutTest : public QObject {
    Q_OBJECT

private slots:
    void aboutWindowIsCreatedHiddenAndCentred()
    {
        FormFixture fixture;
        fixture.Start();
        orbanex::TProgDetails* about = AboutWindow();
        QVERIFY(about);
        // Starting the form already creates the window; it has to stay hidden until the About
        // action is triggered.
        QVERIFY(!about->isVisible());
        QCOMPARE(about->windowTitle(), QString("ProgDetails"));
        QCOMPARE(about->findChild<QLabel*>("progname")->text(), QString("Orbanex"));
        QCOMPARE(about->findChild<QLabel*>("Version")->text(), QString("Version " ORBANEX_VERSION));
        QCOMPARE(about->findChild<QLabel*>("Date")->text(), QString("June 24, 2012"));
        QCOMPARE(about->findChild<QPushButton*>("Button1")->text(), QString("&Close"));
        QCOMPARE(about->size(), QSize(292, 173));
        // Equal smallest and largest sizes mean that the user cannot resize the window.
        QCOMPARE(about->minimumSize(), about->maximumSize());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Centred by the window's outer size, 300 x 200.
        QCOMPARE(about->pos(), QPoint((screen.width() - 300) / 2, (screen.height() - 200) / 2));
    }

    void aboutShowsOneWindowWhereItWasLeft()
    {
        FormFixture fixture;
        fixture.Start();
        auto* aboutCommand = fixture.Find<QAction>("About");
        aboutCommand->trigger();
        orbanex::TProgDetails* about = AboutWindow();
        QVERIFY(about && about->isVisible());
        about->move(40, 30);
        about->findChild<QPushButton*>("Button1")->click();
        // Closing only hides the window. The same object has to come back at the next trigger,
        // which the pointer comparison below checks.
        QVERIFY(!about->isVisible());

        aboutCommand->trigger();
        QCOMPARE(AboutWindow(), about);
        QVERIFY(about->isVisible());
        // Showing it again must not centre it again: the place the user moved it to is kept.
        QCOMPARE(about->pos(), QPoint(40, 30));
        // The main form stays enabled while the about window is open.
        QVERIFY(fixture.Form().isEnabled());
    }

    void builtHelpHoldsItsTopics()
    {
        const orbanex::ChmFile help(kBuiltHelp);
        QVERIFY(help.IsOpen());
        QCOMPARE(help.DefaultTopic(), std::string("/index.html"));
        // The help file itself names its contents file, and the read gives a value that tests
        // false when there is nothing to dereference.
        const auto contents = help.Read(help.ContentsFile());
        QVERIFY(contents);
        const auto entries = orbanex::ParseSitemap(*contents);
        QCOMPARE(entries.size(), 11u);
        QCOMPARE(entries.front().name, std::string("Orbanex"));
        QCOMPARE(entries.front().depth, 0);
        QCOMPARE(entries.back().depth, 1);
        // Entries hold their page without the leading slash that paths inside the help file start
        // with, so it is added here. The entry's page is the failure message, which tells which
        // topic is missing.
        for (const auto& entry : entries)
            QVERIFY2(help.Read("/" + entry.local), entry.local.c_str());
        QVERIFY(help.Read("/screenshot.png"));
        QVERIFY(help.Read("/quicklook.png"));
    }

    void viewerShowsTheDefaultTopicAndFollowsLinks()
    {
        QWidget owner;
        QWidget* window = orbanex::HtmlHelpA(&owner, kBuiltHelp, orbanex::HH_DISPLAY_TOPIC, 0);
        QVERIFY(window && window->isVisible());
        auto* topic = window->findChild<orbanex::ChmBrowser*>("Topic");
        QCOMPARE(topic->documentTitle(), QString("Orbanex Help"));
        QVERIFY(topic->toPlainText().contains("cuts AVHRR pass files"));
        QCOMPARE(window->findChild<QTreeWidget*>("Contents")->topLevelItemCount(), 1);

        // Click the link as a reader would.
        QTextCursor link = topic->document()->find("Pass files and their kinds");
        QVERIFY(!link.isNull());
        // Moves the cursor two characters into the found text and drops the selection, so that the
        // click lands inside the link and not on its edge.
        link.setPosition(link.selectionStart() + 2);
        topic->setTextCursor(link);
        // Scrolls first, because the cursor's rectangle is in viewport coordinates and a link out
        // of view could not be clicked.
        topic->ensureCursorVisible();
        QTest::mouseClick(topic->viewport(), Qt::LeftButton, {}, topic->cursorRect(link).center());
        QCOMPARE(topic->documentTitle(), QString("Pass files and their kinds"));
        QVERIFY(window->findChild<QPushButton*>("Back")->isEnabled());
        window->findChild<QPushButton*>("Back")->click();
        QCOMPARE(topic->documentTitle(), QString("Orbanex Help"));

        // A second call reuses the window.
        QCOMPARE(orbanex::HtmlHelpA(&owner, kBuiltHelp, orbanex::HH_DISPLAY_TOPIC, 0), window);
    }

    void missingHelpShowsTheViewersMessageOnly()
    {
        FormFixture fixture;
        auto& form = fixture.Start();
        fixture.Find<QAction>("ProgramHelp")->trigger();
        // The form must report no error of its own; the message appears in the viewer's topic pane
        // instead.
        QCOMPARE(fixture.errors, QStringList());
        auto* viewer = form.findChild<orbanex::HelpViewer*>("HelpViewer");
        QVERIFY(viewer && viewer->isVisible());
        const QString text = viewer->findChild<orbanex::ChmBrowser*>("Topic")->toPlainText();
        QVERIFY2(text.contains("could not be opened"), qPrintable(text));
    }

    // The files are created from the last folder in the search order to the first, so each new one
    // has to win over the one found before it. Empty files do, since only their presence counts
    // here.
    void helpInTheStartFolderComesFirst()
    {
        orbanex::test::ScratchFolder start;
        orbanex::test::ScratchFolder program;
        orbanex::test::ScratchFolder data;
        const auto find = [&] {
            return orbanex::FindHelpFile({start.Path(), program.Path(), data.Path()});
        };
        // With no help file in any of the folders the answer is still a path, the one in the first
        // folder.
        QCOMPARE(find(), start / "Orbanexhelp.chm");
        orbanex::test::WriteWholeFile(data / "Orbanexhelp.chm", "");
        QCOMPARE(find(), data / "Orbanexhelp.chm");
        orbanex::test::WriteWholeFile(program / "Orbanexhelp.chm", "");
        QCOMPARE(find(), program / "Orbanexhelp.chm");
        orbanex::test::WriteWholeFile(start / "Orbanexhelp.chm", "");
        QCOMPARE(find(), start / "Orbanexhelp.chm");
    }
};

QTEST_MAIN(AboutTest)
#include "about_test.moc"
