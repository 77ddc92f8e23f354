// The main window's controls as designed: each at its pixel position under its design name.
#include "drivecombobox.h"
#include "filelistpainter.h"
#include "folderlistbox.h"
#include "formwidgets.h"
#include "mainform.h"
#include "namelistmodel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

namespace orbanex {

namespace {

namespace form = design::mainform;

QAction* AddCommand(QMenu* menu, const design::Command& design)
{
    QAction* action = menu->addAction(design.caption);
    action->setObjectName(design.name);
    // A zero controlKey means no shortcut; the letter L, for example, gives Ctrl+L.
    if (design.controlKey)
        action->setShortcut(QKeySequence(QString("Ctrl+") + QChar(design.controlKey)));
    return action;
}

QMenu* AddMenu(QMenuBar* bar, const design::Control& design)
{
    QMenu* menu = bar->addMenu(design.caption);
    menu->setObjectName(design.name);
    return menu;
}

} // namespace

// The constructor must have set the central widget before this. Each control has a Qt parent that
// deletes it, so the members are plain pointers without ownership.
void TMainForm::CreateBrowser()
{
    Panel1 = MakePanel(centralWidget(), form::kPanel1);

    // The hidden source of the names, under FileList: MainWindow lists the folder for it.
    File001 = Place(new QWidget(Panel1), form::kFile001);
    Dir001 = Place(new FolderListBox(Panel1), form::kDir001);
    Drive001 = Place(new DriveComboBox(Panel1), form::kDrive001);
    Ftype = Place(new QComboBox(Panel1), form::kFtype);

    FileList = Place(new QListView(Panel1), form::kFileList);
    // A view does not own its model or its delegate, so both get FileList as parent and go with
    // it.
    fileNames_ = new NameListModel(FileList);
    // setModel() gives the view a new selection model. ConnectEvents connects to that one, so it
    // has to run after this, and replacing the model later would lose the connection.
    FileList->setModel(fileNames_);
    FileList->setItemDelegate(new FileListPainter(FileList));
    // The view measures one row and takes the others to be the same size, so the delegate must not
    // vary the height by name.
    FileList->setUniformItemSizes(true);
    FileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FileList->setFont(Arial(false));
    SetListColour(FileList, ColourOf(design::kWhite));
    // Puts the list above the siblings it overlaps, File001 among them, whatever order they are
    // created in.
    FileList->raise();
}

void TMainForm::CreateTrimRange()
{
    Panel3 = MakePanel(centralWidget(), form::kPanel3);
    // Place also sets the object name, and the style sheet below selects by #GroupBox1: under
    // another design name the border and title rules would not apply.
    GroupBox1 = Place(new QGroupBox(form::kGroupBox1.caption, Panel3), form::kGroupBox1);
    GroupBox1->setFont(Arial(form::kGroupBox1.bold));
    // The frame runs through the middle of the caption, leaving the top of the box to the
    // column headings.
    GroupBox1->setStyleSheet(
        "QGroupBox#GroupBox1 { border: 1px solid palette(mid); margin-top: 7px; }"
        "QGroupBox#GroupBox1::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; }");

    // No member keeps these labels; GroupBox1 owns them.
    for (const design::Control* label :
         {&form::kLabel1, &form::kLabel2, &form::kLabel3, &form::kLabel4})
        MakeLabel(GroupBox1, *label);

    ScrollBar1 = MakeRangeBar(GroupBox1, form::kScrollBar1);
    ScrollBar2 = MakeRangeBar(GroupBox1, form::kScrollBar2);

    Crop = Place(new QPushButton(form::kCrop.caption, GroupBox1), form::kCrop);
    // Qt lets Enter press a default button only in dialogs; in this window keyPressEvent does it.
    Crop->setDefault(true);
    Crop->setEnabled(false);

    Progress = Place(new QProgressBar(GroupBox1), form::kProgress);
    // Matches the percentage that ShowProgress passes on unchanged.
    Progress->setRange(0, 100);
    Progress->setValue(0);
    Progress->setTextVisible(false);

    // The fields ending in 001 hold line numbers and those in 002 times, as FieldOf maps them.
    start001 = MakeNumberField(GroupBox1, form::kStart001);
    end001 = MakeNumberField(GroupBox1, form::kEnd001);
    start002 = MakeNumberField(GroupBox1, form::kStart002);
    end002 = MakeNumberField(GroupBox1, form::kEnd002);
}

void TMainForm::CreateMenu()
{
    menuBar()->setObjectName(form::kMainMenu1.name);
    QMenu* file = AddMenu(menuBar(), form::kFile1);
    Exit1 = AddCommand(file, form::kExit1);

    QMenu* view = AddMenu(menuBar(), form::kView1);
    QuickLook1 = AddCommand(view, form::kQuickLook1);
    SelectCleanPart1 = AddCommand(view, form::kSelectCleanPart1);
    SelectRegion1 = AddCommand(view, form::kSelectRegion1);
    ElementSets1 = AddCommand(view, form::kElementSets1);
    Coastlines1 = AddCommand(view, form::kCoastlines1);
    Coastlines1->setCheckable(true);
    // Set before ConnectEvents connects toggled, so this first tick is not reported to MainWindow.
    Coastlines1->setChecked(true);

    QMenu* help = AddMenu(menuBar(), form::kAbout1);
    About = AddCommand(help, form::kAbout);
    ProgramHelp = AddCommand(help, form::kProgramHelp);
}

void TMainForm::SetTabOrder()
{
    // Each call puts its second control right after its first, so the pairs must run in this order
    // to form one chain.
    setTabOrder(Dir001, Drive001);
    setTabOrder(Drive001, Ftype);
    setTabOrder(Ftype, FileList);
    setTabOrder(FileList, ScrollBar1);
    setTabOrder(ScrollBar1, ScrollBar2);
    setTabOrder(ScrollBar2, Crop);
}

} // namespace orbanex
