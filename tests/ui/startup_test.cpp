/*
 * Starts the main window in a scratch folder and checks what start-up gives: default state and
 * colours, the layout, and where the settings are read and written. A test first prepares the
 * folder's files and permissions, then calls Start, since the window reads them as it comes up;
 * later it compares widgets, the fixture's recorded errors and notices, and the settings text. The
 * settings are three CRLF-ended lines: the data folder, the window's top, then its left. The two
 * tests that take permissions away skip themselves unless the environment says they run
 * unprivileged.
 */
#include "formfixture.h"
#include "passfiles.h"
#include "scratchfolder.h"
#include "window/formdesign.h"

#include <cstdlib>
#include <sys/stat.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using orbanex::test::FormFixture;

class StartupTest : public QObject {
    Q_OBJECT

private:
    // The Base role is the colour behind the text in lists and combo boxes. This stands outside
    // the private slots because Qt Test would run a slot without arguments as a test.
    static QColor Base(QWidget* widget) { return widget->palette().color(QPalette::Base); }

private slots:
    // With no settings file, the data folder falls back to the start folder and the window to its
    // default place.
    void firstRunWithoutSettings()
    {
        FormFixture fixture;
        const auto& form = fixture.Start();
        QCOMPARE(fixture.errors, QStringList());
        QCOMPARE(form.windowTitle(), QString("Orbanex"));
        QCOMPARE(form.State().StartFolder, fixture.StartFolder());
        QCOMPARE(form.State().DataFolder, fixture.StartFolder());
        // ShownFolder leaves off the trailing separator that StartFolder keeps, so it is put back
        // before comparing.
        QCOMPARE(fixture.ShownFolder() + "/", fixture.StartFolder());
        QCOMPARE(fixture.Find<QComboBox>("Ftype")->currentText(), QString("Standard AVHRR Files"));
        QCOMPARE(fixture.Find<QComboBox>("Ftype")->count(), 7);
        QCOMPARE(Base(fixture.Find<QListView>("FileList")), QColor(255, 255, 223));
        QCOMPARE(Base(fixture.Find<QWidget>("Dir001")), QColor(223, 255, 223));
        QCOMPARE(Base(fixture.Find<QComboBox>("Drive001")), QColor(223, 255, 223));
        QCOMPARE(Base(fixture.Find<QComboBox>("Ftype")), QColor(223, 223, 255));
        // No file is selected yet, so there is nothing to crop and the four line fields stay
        // empty.
        QVERIFY(!fixture.Find<QPushButton>("Crop")->isEnabled());
        for (const char* field : {"start001", "end001", "start002", "end002"})
            QCOMPARE(fixture.Find<QLabel>(field)->text(), QString());
        QCOMPARE(form.pos(), QPoint(337, 150));
    }

    void layoutAndCaptions()
    {
        FormFixture fixture;
        fixture.Start();
        QCOMPARE(fixture.Find<QWidget>("Panel1")->geometry(), QRect(4, 3, 593, 286));
        QCOMPARE(fixture.Find<QWidget>("FileList")->geometry(), QRect(248, 8, 337, 270));
        QCOMPARE(fixture.Find<QWidget>("ScrollBar2")->geometry(), QRect(80, 58, 392, 16));
        QCOMPARE(fixture.Find<QWidget>("Crop")->geometry(), QRect(520, 88, 41, 25));
        QCOMPARE(fixture.Find<QWidget>("end002")->geometry(), QRect(530, 58, 38, 18));
        QCOMPARE(fixture.Find<QWidget>("ScrollBar1")->toolTip(),
                 QString("Select starting telemetry line"));
        // The padding spaces are part of the menu titles and count in the comparison.
        QCOMPARE(fixture.Find<QMenu>("File1")->title(), QString("File          "));
        QCOMPARE(fixture.Find<QMenu>("About1")->title(), QString(" Help          "));
        QCOMPARE(fixture.Find<QAction>("Exit1")->text(), QString("E&xit"));
        // Equal smallest and largest sizes mean the user cannot resize the window, which the fixed
        // positions above rely on.
        QCOMPARE(fixture.Form().minimumSize(), fixture.Form().maximumSize());
    }

    // Every control stands where the design table puts it and says what it gives: the table is
    // the one place the design is written, so a change there shows here and on Windows.
    void everyControlStandsAsDesigned()
    {
        namespace form = orbanex::design::mainform;
        FormFixture fixture;
        fixture.Start();
        for (const orbanex::design::Control* control :
             {&form::kPanel1,     &form::kPanel3,     &form::kFile001,  &form::kDir001,
              &form::kDrive001,   &form::kFtype,      &form::kFileList, &form::kGroupBox1,
              &form::kLabel1,     &form::kLabel2,     &form::kLabel3,   &form::kLabel4,
              &form::kScrollBar1, &form::kScrollBar2, &form::kCrop,     &form::kProgress,
              &form::kStart001,   &form::kEnd001,     &form::kStart002, &form::kEnd002}) {
            auto* widget = fixture.Find<QWidget>(control->name);
            // A missing widget must end the test here, with its name as the message, because the
            // next lines dereference it.
            QVERIFY2(widget, control->name);
            const auto& box = control->box;
            QCOMPARE(widget->geometry(), QRect(box.left, box.top, box.width, box.height));
            QCOMPARE(widget->toolTip(), QString(control->hint));
            // Stays empty for a widget that is no label, button or group box, so the table's
            // caption for such a control must be empty too.
            QString caption;
            if (auto* label = qobject_cast<QLabel*>(widget))
                caption = label->text();
            else if (auto* button = qobject_cast<QPushButton*>(widget))
                caption = button->text();
            else if (auto* group = qobject_cast<QGroupBox*>(widget))
                caption = group->title();
            QCOMPARE(caption, QString(control->caption));
        }
        // The central widget is measured, not the window, so the menu bar and the frame do not
        // count.
        QCOMPARE(fixture.Form().centralWidget()->size(),
                 QSize(form::kClientWidth, form::kClientHeight));
        for (const orbanex::design::Control* menu : {&form::kFile1, &form::kView1, &form::kAbout1})
            QCOMPARE(fixture.Find<QMenu>(menu->name)->title(), QString(menu->caption));
        for (const orbanex::design::Command* command :
             {&form::kExit1, &form::kQuickLook1, &form::kSelectCleanPart1, &form::kSelectRegion1,
              &form::kCoastlines1, &form::kAbout, &form::kProgramHelp}) {
            auto* action = fixture.Find<QAction>(command->name);
            QCOMPARE(action->text(), QString(command->caption));
            // A command whose controlKey is zero must have no shortcut at all; a key of L gives
            // Ctrl+L.
            QCOMPARE(action->shortcut(), command->controlKey
                                             ? QKeySequence(QString("Ctrl+") + command->controlKey)
                                             : QKeySequence());
        }
    }

    // A start or saved folder that cannot be listed: the error shows once the window is up, and
    // every other step of start-up is done.
    void unlistableFolderAtStartUp_data()
    {
        QTest::addColumn<bool>("startFolder");
        QTest::newRow("start folder") << true;
        QTest::newRow("saved folder") << false;
    }

    void unlistableFolderAtStartUp()
    {
        QFETCH(bool, startFolder);
        const char* place = std::getenv("ORBANEX_TEST_PLACE");
        // A privileged user can list a folder whatever its mode, so the error this test waits for
        // would not come.
        if (!place || std::string(place) != "unprivileged")
            QSKIP("needs to run as an unprivileged user, given by tests/ui/run-isolated");
        FormFixture fixture;
        const std::string data = fixture.StartFolder() + "data/";
        QCOMPARE(::mkdir(data.c_str(), 0755), 0);
        // In the first row the start folder itself becomes unlistable; in the second only data/
        // does, and the start folder stays readable.
        const std::string saved = startFolder ? fixture.StartFolder() : data;
        orbanex::test::WriteWholeFile(fixture.StartFolder() + "orbanex.cfg",
                                      saved + "\r\n40\r\n100\r\n");
        // Searchable, so the settings file can be read, but not listable.
        QCOMPARE(::chmod(saved.c_str(), 0333), 0);
        auto& form = fixture.Start();
        form.show();
        // Retried while events are processed, because the error comes after the window is shown,
        // not from within Start.
        QTRY_COMPARE(fixture.errors, QStringList{"File access denied."});
        ::chmod(saved.c_str(), 0755);
        QCOMPARE(form.State().DataFolder, saved);
        QCOMPARE(form.pos(), QPoint(100, 40));
        QCOMPARE(Base(fixture.Find<QListView>("FileList")), QColor(255, 255, 223));
    }

    // Started in a folder it cannot write (its install folder), the program keeps its settings in
    // the user's own folder, says so once, and reads them from there the next time.
    void unwritableStartFolderKeepsSettingsInTheUserFolder()
    {
        const char* place = std::getenv("ORBANEX_TEST_PLACE");
        if (!place || std::string(place) != "unprivileged")
            QSKIP("needs to run as an unprivileged user, given by tests/ui/run-isolated");
        // Declared before the fixture, so this folder is removed after the window that keeps its
        // settings there is gone.
        orbanex::test::ScratchFolder home;
        QCOMPARE(::setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1), 0);
        FormFixture fixture;
        // The pass has to be written before the chmod below, after which no file can be created in
        // the folder.
        orbanex::test::WriteWholeFile(fixture.StartFolder() + "a.hrp",
                                      orbanex::test::MakePassFile(15872, 800));
        QCOMPARE(::chmod(fixture.StartFolder().c_str(), 0555), 0);
        const std::string own = home.Path() + "orbanex/";
        const QString notice =
            QString::fromStdString("Orbanex cannot write its settings in " + fixture.StartFolder() +
                                   ", so it keeps them in " + own + " from now on.");

        fixture.Start();
        QVERIFY(fixture.Select("a.hrp"));
        // Selecting a file saves the settings, so the second selection saves again and shows that
        // the notice is not repeated.
        QVERIFY(fixture.Select("a.hrp"));
        QCOMPARE(fixture.errors, QStringList());
        QCOMPARE(fixture.notices, QStringList{notice});
        QCOMPARE(orbanex::test::ReadWholeFile(own + "orbanex.cfg"),
                 fixture.StartFolder() + "\r\n150\r\n337\r\n");

        // The next run reads them there and writes them there, with nothing more to say.
        auto& again = fixture.Start();
        // A place different from the first run's 337, 150 proves that the file was rewritten: top
        // 60, left 200.
        again.move(200, 60);
        QVERIFY(fixture.Select("a.hrp"));
        ::chmod(fixture.StartFolder().c_str(), 0755);
        QCOMPARE(fixture.errors, QStringList());
        // The list keeps the first run's notice, so one more from this run would make it two.
        QCOMPARE(fixture.notices, QStringList{notice});
        QCOMPARE(orbanex::test::ReadWholeFile(own + "orbanex.cfg"),
                 fixture.StartFolder() + "\r\n60\r\n200\r\n");
        // SettingsText looks in the start folder, where nothing may have been written by either
        // run.
        QCOMPARE(fixture.SettingsText(), std::string("(no settings file)"));
    }

    // No file is selected in this test, because a selection would save the settings by itself.
    void exitSavesButTheCloseBoxDoesNot()
    {
        FormFixture fixture;
        auto& form = fixture.Start();
        form.show();
        form.move(120, 60);
        form.close();
        QCOMPARE(fixture.SettingsText(), std::string("(no settings file)"));

        // A closed window still exists and can be shown again. The new place, 100, 40, differs
        // from the 120, 60 it was closed at, so the saved text can come only from Exit.
        form.show();
        form.move(100, 40);
        fixture.Find<QAction>("Exit1")->trigger();
        QVERIFY(!form.isVisible());
        QCOMPARE(fixture.SettingsText(), fixture.StartFolder() + "\r\n40\r\n100\r\n");
    }
};

// Supplies main with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(StartupTest)
#include "startup_test.moc"
