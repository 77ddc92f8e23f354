#include "mainform.h"

#include "about/htmlhelp.h"
#include "about/progdetails.h"
#include "backgroundcrop.h"
#include "drivecombobox.h"
#include "errorbox.h"
#include "fileio/folders.h"
#include "filelistbox.h"
#include "filelistpainter.h"
#include "folderlistbox.h"
#include "formwidgets.h"
#include "linefactsreader.h"
#include "namelistmodel.h"
#include "passfile/cropname.h"
#include "passfile/cropwriter.h"
#include "passfile/passtime.h"
#include "passfile/utctime.h"
#include "quicklookform.h"
#include "trimrules.h"

#include <stdexcept>

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QShortcut>

namespace orbanex {

namespace {

// The client area that holds the two panels.
constexpr QSize kClientSize(602, 437);
constexpr QPoint kDesignedPosition(337, 150);

const QColor kWhite(255, 255, 255);
const QColor kLightYellow(255, 255, 223);
const QColor kLightGreen(223, 255, 223);
const QColor kLightBlue(223, 223, 255);
const QColor kMaroon(128, 0, 0);
const QColor kBlack(0, 0, 0);

QString Text(const std::string& bytes)
{
    return QString::fromLocal8Bit(bytes);
}

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("MainForm");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(Arial(false));
    auto* client = new QWidget(this);
    client->setFixedSize(kClientSize);
    setCentralWidget(client);

    CreateBrowser();
    CreateTrimRange();
    CreateMenu();
    lineFacts_ = new LineFactsReader(this);
    SetTabOrder();
    ConnectEvents();
    setFixedSize(sizeHint());
    move(kDesignedPosition);

    Handle([this] { FormCreate(); });
    ShowStartUpError();
    ProgDetails = std::make_unique<TProgDetails>();
}

TMainForm::~TMainForm() = default;

void TMainForm::CreateBrowser()
{
    Panel1 = MakePanel(centralWidget(), "Panel1", 4, 3, 593, 286);

    File001 = Place(new FileListBox({"*.hrp", "*.sv"}, Panel1), "File001", 280, 24, 33, 25);
    File001->setToolTip("Click on a file to select it");
    Dir001 = Place(new FolderListBox(Panel1), "Dir001", 8, 34, 233, 212);
    Drive001 = Place(new DriveComboBox(Panel1), "Drive001", 8, 8, 233, 22);
    Ftype = Place(new QComboBox(Panel1), "Ftype", 8, 252, 233, 24);

    FileList = Place(new QListView(Panel1), "FileList", 248, 8, 337, 270);
    fileNames_ = new NameListModel(FileList);
    FileList->setModel(fileNames_);
    FileList->setItemDelegate(new FileListPainter(FileList));
    FileList->setUniformItemSizes(true);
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

void TMainForm::ConnectEvents()
{
    connect(Drive001, &DriveComboBox::volumeChosen, this,
            [this](const std::string& volume) { Handle([&] { BrowseTo(volume); }); });
    connect(Dir001, &FolderListBox::folderChosen, this,
            [this](const std::string& folder) { Handle([&] { BrowseTo(folder); }); });
    connect(Ftype, &QComboBox::currentIndexChanged, this,
            [this](int index) { Handle([&] { FtypeChange(index); }); });
    connect(File001, &FileListBox::changed, this, [this] { Handle([&] { File001Change(); }); });

    // The highlighted row is always the selected file: a move of the highlight by keyboard
    // selects at once, a mouse gesture with any button when it ends (see eventFilter), so a
    // click selects even the item already chosen.
    fileListViewport_ = FileList->viewport();
    fileListViewport_->installEventFilter(this);
    connect(FileList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!listMouseDown_ && !showingSelection_)
            Handle([&] { FileListClick(); });
    });

    connect(ScrollBar1, &QScrollBar::valueChanged, this,
            [this] { Handle([&] { ScrollBar1Change(); }); });
    connect(ScrollBar2, &QScrollBar::valueChanged, this,
            [this] { Handle([&] { ScrollBar2Change(); }); });
    connect(Crop, &QPushButton::clicked, this, [this] { Handle([&] { CropClick(); }); });
    connect(Exit1, &QAction::triggered, this, [this] { Handle([&] { Exit1Click(); }); });
    connect(lineFacts_, &LineFactsReader::ready, this,
            [this](const PassDescription& pass) { LineFactsRead(pass); });
    connect(QuickLook1, &QAction::triggered, this, [this] { Handle([&] { QuickLookClick(); }); });
    connect(About, &QAction::triggered, this, [this] { Handle([&] { AboutClick(); }); });
    connect(ProgramHelp, &QAction::triggered, this,
            [this] { Handle([&] { ProgramHelpClick(); }); });

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { cancelRequested_ = cropping_; });
}

template <typename Handler> void TMainForm::Handle(Handler&& handler)
{
    RunHandler(this, std::forward<Handler>(handler));
}

void TMainForm::FormCreate()
{
    setWindowTitle("Orbanex");
    state_.StartFolder = CurrentFolder();
    state_.DataFolder = state_.StartFolder;

    // The first entry becomes current as it is added, which sets the masks of the file list.
    filters_ = ParseFilter(kPassFileFilter);
    for (const FilterEntry& entry : filters_)
        Ftype->addItem(Text(entry.description));
    // The browser opens in the working folder, read once with the masks just set.
    BrowseAtStartUp(state_.StartFolder);

    LoadSettings(SettingsPath(), *this);
    ColourLists();
}

void TMainForm::ColourLists()
{
    SetListColour(FileList, kLightYellow);
    SetListColour(Dir001, kLightGreen);
    SetListColour(Drive001, kLightGreen);
    SetListColour(Ftype, kLightBlue);
}

void TMainForm::BrowseTo(const std::string& folder)
{
    Dir001->SetFolder(folder);
    Drive001->ShowVolumeOf(Dir001->Folder());
    File001->SetFolder(Dir001->Folder());
}

void TMainForm::BrowseAtStartUp(const std::string& folder)
{
    // A folder that cannot be listed must not cut start-up short: the settings, the position and
    // the colours still apply.
    try {
        BrowseTo(folder);
    } catch (const std::exception& error) {
        startUpError_ = error.what();
    }
}

void TMainForm::ShowStartUpError()
{
    if (startUpError_.empty())
        return;
    QMetaObject::invokeMethod(
        this, [this, message = std::move(startUpError_)] { ErrorBox::Show(this, message); },
        Qt::QueuedConnection);
    startUpError_.clear();
}

std::string TMainForm::FromStartFolder(const std::string& folder) const
{
    return folder.empty() || folder.front() == '/' ? folder : state_.StartFolder + folder;
}

void TMainForm::FtypeChange(int index)
{
    if (index >= 0)
        File001->SetMasks(filters_.at(static_cast<std::size_t>(index)).masks);
}

void TMainForm::File001Change()
{
    fileNames_->SetNames(File001->Names());
}

void TMainForm::FileListClick()
{
    const QModelIndex chosen = FileList->currentIndex();
    if (!chosen.isValid() || !FileList->selectionModel()->isSelected(chosen))
        return ShowSelectionInList();

    // All or nothing: a file that cannot be selected leaves the earlier selection whole, and the
    // highlight goes back to it.
    PassDescription next;
    try {
        next = SelectionOf(fileNames_->Name(chosen.row()));
    } catch (...) {
        ShowSelectionInList();
        throw;
    }
    pass_ = std::move(next);
    state_.DataFolder = pass_.folder;
    state_.SelectedName = pass_.name;
    state_.SelectedExt = pass_.ext;
    state_.FileKind = pass_.kind;
    state_.LineCount = pass_.layout.lineCount;

    ScrollBar1->setMinimum(1);
    ScrollBar1->setValue(1);
    ScrollBar1->setMaximum(state_.LineCount);
    start001->setText("1");

    // The end rule runs even when the bar already stands at the last line, so that the end
    // always follows the new file.
    ScrollBar2->setRange(1, state_.LineCount);
    if (ScrollBar2->value() != state_.LineCount)
        ScrollBar2->setValue(state_.LineCount);
    else
        ScrollBar2Change();
    end001->setText(QString::number(state_.LineCount));

    Crop->setEnabled(true);
    lineFacts_->Start(pass_);
    factsPending_ = true;
    if (QuickLookForm)
        QuickLookForm->ShowPass(pass_);
    ShowRangeInQuickLook();
    SaveSettings();
}

PassDescription TMainForm::SelectionOf(const std::string& name) const
{
    // The layout alone: the lines' times follow from a thread of their own.
    PassDescription next = DescribePass(File001->Folder() + "/", name, Depth::Layout);
    // A bar's highest value may not be below its lowest, 1.
    if (next.layout.lineCount < 1)
        throw std::runtime_error("Scrollbar property out of range");
    return next;
}

QString TMainForm::UtcHint(std::int32_t line) const
{
    const std::int64_t time = pass_.times.Of(line);
    return time == kNoTime ? QString() : QString::fromStdString(IsoUtc(time));
}

void TMainForm::ShowSelectionInList()
{
    const bool listedHere = state_.DataFolder == File001->Folder() + "/";
    const int row = listedHere ? fileNames_->Row(state_.SelectedName) : -1;
    showingSelection_ = true;
    const auto done = qScopeGuard([this] { showingSelection_ = false; });
    if (row >= 0)
        FileList->setCurrentIndex(fileNames_->index(row));
    else
        FileList->selectionModel()->clearSelection();
}

void TMainForm::ScrollBar1Change()
{
    const std::int32_t start = StartWithGap(ScrollBar1->value(), ScrollBar2->value());
    ScrollBar1->setValue(start); // runs this rule again when the bar moves
    state_.StartLine = start;
    state_.StartSeconds = start / kLinesPerSecond;
    start001->setText(QString::number(start));
    start002->setText(Text(SecondsToMinSec(state_.StartSeconds)));
    start002->setToolTip(UtcHint(start));
    ShowRangeInQuickLook();
}

void TMainForm::ScrollBar2Change()
{
    const std::int32_t end = EndWithGap(ScrollBar1->value(), ScrollBar2->value(), state_.LineCount);
    ScrollBar2->setValue(end); // runs this rule again when the bar moves
    state_.EndLine = end;
    state_.EndSeconds = end / kLinesPerSecond;
    end001->setText(QString::number(end));
    end002->setText(Text(SecondsToMinSec(state_.EndSeconds)));
    end002->setToolTip(UtcHint(end));
    ShowRangeInQuickLook();
}

void TMainForm::CropClick()
{
    const std::string suffix = "-crop" + state_.SelectedExt;
    {
        // While the copy runs the window repaints, but nothing may start a second copy or change
        // the selection under it; Esc or closing the window cancels it.
        const QList<QWidget*> inactive{Panel1, ScrollBar1, ScrollBar2, Crop};
        for (QWidget* widget : inactive)
            widget->setEnabled(false);
        Exit1->setEnabled(false);
        cropping_ = true;
        cancelRequested_ = false;
        // Reading the lines' times would only slow the copy down; it starts again afterwards.
        if (factsPending_)
            lineFacts_->Stop();
        const auto restore = qScopeGuard([&] {
            cropping_ = false;
            if (factsPending_)
                lineFacts_->Start(pass_);
            for (QWidget* widget : inactive)
                widget->setEnabled(true);
            Exit1->setEnabled(true);
            if (closeRequested_)
                close();
        });

        // The copy works on its own copy of the selection, on a thread of its own.
        CropRequest request;
        request.source = pass_.Path();
        request.layout = pass_.layout;
        request.start = state_.StartLine;
        request.end = state_.EndLine;
        request.output = MakeCropName(state_.DataFolder, state_.SelectedName, state_.SelectedExt,
                                      state_.StartLine, state_.EndLine, suffix);
        CropInBackground([&request](const CropHooks& hooks) { CropFile(request, hooks); },
                         [this](int percent) { Progress->setValue(percent); }, cancelRequested_);
    }
    Crop->setEnabled(false);
    Progress->setValue(0);
}

void TMainForm::Exit1Click()
{
    SaveSettings();
    close();
}

void TMainForm::QuickLookClick()
{
    if (!QuickLookForm) {
        QuickLookForm = std::make_unique<TQuickLookForm>();
        // A mark dragged on the picture moves its bar, through the bar's own rules.
        connect(QuickLookForm.get(), &TQuickLookForm::startDragged, this,
                [this](std::int32_t line) {
                    if (ScrollBar1->isEnabled() && !state_.SelectedName.empty())
                        ScrollBar1->setValue(line);
                });
        connect(QuickLookForm.get(), &TQuickLookForm::endDragged, this, [this](std::int32_t line) {
            if (ScrollBar2->isEnabled() && !state_.SelectedName.empty())
                ScrollBar2->setValue(line);
        });
        QuickLookForm->move(frameGeometry().right() + 8, frameGeometry().top());
        QuickLookForm->ShowPass(pass_);
        ShowRangeInQuickLook();
    }
    QuickLookForm->show();
    QuickLookForm->raise();
    QuickLookForm->activateWindow();
}

void TMainForm::LineFactsRead(const PassDescription& pass)
{
    if (pass.Path() != pass_.Path())
        return;
    factsPending_ = false;
    pass_.times = pass.times;
    pass_.doNotUse = pass.doNotUse;
    pass_.spacecraft = pass.spacecraft;
    start002->setToolTip(UtcHint(state_.StartLine));
    end002->setToolTip(UtcHint(state_.EndLine));
}

void TMainForm::ShowRangeInQuickLook()
{
    if (QuickLookForm && !state_.SelectedName.empty())
        QuickLookForm->SetRange(state_.StartLine, state_.EndLine);
}

void TMainForm::AboutClick()
{
    ProgDetails->show();
    ProgDetails->raise();
    ProgDetails->activateWindow();
}

void TMainForm::ProgramHelpClick()
{
    const std::string programFolder =
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    const std::string path = FindHelpFile(state_.StartFolder, programFolder,
                                          programFolder + "/" + ORBANEX_DATA_FROM_PROGRAM);
    HtmlHelpA(this, path, HH_DISPLAY_TOPIC, 0);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (cropping_) {
        cancelRequested_ = true;
        closeRequested_ = true;
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // The press and any drag have moved the highlight by the time the button comes up.
    if (watched == fileListViewport_) {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            listMouseDown_ = true;
        } else if (event->type() == QEvent::MouseButtonRelease && listMouseDown_) {
            listMouseDown_ = false;
            Handle([&] { FileListClick(); });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::keyPressEvent(QKeyEvent* event)
{
    // Crop is the window's default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && Crop->isEnabled()) {
        Crop->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TMainForm::SaveSettings()
{
    orbanex::SaveSettings(SettingsPath(), state_.DataFolder, y(), x());
}

std::string TMainForm::SettingsPath() const
{
    return state_.StartFolder + kSettingsFileName;
}

// A relative folder in the settings file is taken from the start folder, where the file lies.
void TMainForm::SetDataFolder(const std::string& folder)
{
    state_.DataFolder = FromStartFolder(folder);
}

void TMainForm::ShowFolder(const std::string& folder)
{
    BrowseAtStartUp(FromStartFolder(folder));
}

void TMainForm::SetTop(std::int32_t top)
{
    move(x(), top);
}

void TMainForm::SetLeft(std::int32_t left)
{
    move(left, y());
}

} // namespace orbanex
