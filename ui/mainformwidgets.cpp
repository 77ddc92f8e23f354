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

const QColor kWhite(255, 255, 255);
const QColor kMaroon(128, 0, 0);
const QColor kBlack(0, 0, 0);

} // namespace

void TMainForm::CreateBrowser()
{
    Panel1 = MakePanel(centralWidget(), "Panel1", 4, 3, 593, 286);

    // The hidden source of the names, under FileList: MainWindow lists the folder for it.
    File001 = Place(new QWidget(Panel1), "File001", 280, 24, 33, 25);
    File001->setToolTip("Click on a file to select it");
    Dir001 = Place(new FolderListBox(Panel1), "Dir001", 8, 34, 233, 212);
    Drive001 = Place(new DriveComboBox(Panel1), "Drive001", 8, 8, 233, 22);
    Ftype = Place(new QComboBox(Panel1), "Ftype", 8, 252, 233, 24);

    FileList = Place(new QListView(Panel1), "FileList", 248, 8, 337, 270);
    fileNames_ = new NameListModel(FileList);
    FileList->setModel(fileNames_);
    FileList->setItemDelegate(new FileListPainter(FileList));
    FileList->setUniformItemSizes(true);
    FileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FileList->setFont(Arial(false));
    SetListColour(FileList, kWhite);
    FileList->raise();
}

void TMainForm::CreateTrimRange()
{
    Panel3 = MakePanel(centralWidget(), "Panel3", 4, 296, 593, 137);
    GroupBox1 = Place(new QGroupBox("Trim Range", Panel3), "GroupBox1", 8, 8, 577, 121);
    GroupBox1->setFont(Arial(true));
    // The frame runs through the middle of the caption, leaving the top of the box to the
    // column headings.
    GroupBox1->setStyleSheet(
        "QGroupBox#GroupBox1 { border: 1px solid palette(mid); margin-top: 7px; }"
        "QGroupBox#GroupBox1::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; }");

    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    MakeLabel(GroupBox1, "Label1", "Start line", {8, 34, 57, 17}, true, kBlack, left);
    MakeLabel(GroupBox1, "Label2", "End line", {8, 58, 57, 17}, true, kBlack, left);
    MakeLabel(GroupBox1, "Label3", "Lines", {480, 15, 43, 16}, false, kMaroon, Qt::AlignCenter);
    MakeLabel(GroupBox1, "Label4", "(mm:ss)", {525, 15, 48, 16}, false, kMaroon, Qt::AlignCenter);

    ScrollBar1 = MakeRangeBar(GroupBox1, "ScrollBar1", 34, "Select starting telemetry line");
    ScrollBar2 = MakeRangeBar(GroupBox1, "ScrollBar2", 58, "Select final telemetry line");

    Crop = Place(new QPushButton("Crop", GroupBox1), "Crop", 520, 88, 41, 25);
    Crop->setDefault(true);
    Crop->setEnabled(false);

    Progress = Place(new QProgressBar(GroupBox1), "Progress", 8, 94, 505, 16);
    Progress->setRange(0, 100);
    Progress->setValue(0);
    Progress->setTextVisible(false);

    start001 = MakeNumberField(GroupBox1, "start001", 480, 34, 41);
    end001 = MakeNumberField(GroupBox1, "end001", 480, 58, 41);
    start002 = MakeNumberField(GroupBox1, "start002", 530, 34, 38);
    end002 = MakeNumberField(GroupBox1, "end002", 530, 58, 38);
}

void TMainForm::CreateMenu()
{
    menuBar()->setObjectName("MainMenu1");
    QMenu* file = menuBar()->addMenu("File          ");
    file->setObjectName("File1");
    Exit1 = file->addAction("E&xit");
    Exit1->setObjectName("Exit1");

    QMenu* view = menuBar()->addMenu(" View          ");
    view->setObjectName("View1");
    QuickLook1 = view->addAction("Quick Look");
    QuickLook1->setObjectName("QuickLook1");
    QuickLook1->setShortcut(QKeySequence("Ctrl+L"));
    SelectCleanPart1 = view->addAction("Select Clean Part");
    SelectCleanPart1->setObjectName("SelectCleanPart1");
    SelectCleanPart1->setShortcut(QKeySequence("Ctrl+K"));

    QMenu* help = menuBar()->addMenu(" Help          ");
    help->setObjectName("About1");
    About = help->addAction("About");
    About->setObjectName("About");
    ProgramHelp = help->addAction("Program Help");
    ProgramHelp->setObjectName("ProgramHelp");
}

void TMainForm::SetTabOrder()
{
    setTabOrder(Dir001, Drive001);
    setTabOrder(Drive001, Ftype);
    setTabOrder(Ftype, FileList);
    setTabOrder(FileList, ScrollBar1);
    setTabOrder(ScrollBar1, ScrollBar2);
    setTabOrder(ScrollBar2, Crop);
}

} // namespace orbanex
