#include "mainform.h"

#include "about/progdetails.h"
#include "drivecombobox.h"
#include "folderlistbox.h"
#include "formwidgets.h"
#include "namelistmodel.h"
#include "quicklookform.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>

namespace orbanex {

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("MainForm");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(Arial(false));
    auto* client = new QWidget(this);
    client->setFixedSize(design::mainform::kClientWidth, design::mainform::kClientHeight);
    setCentralWidget(client);

    CreateBrowser();
    CreateTrimRange();
    CreateMenu();
    SetTabOrder();
    setFixedSize(sizeHint());
    move(design::mainform::kLeft, design::mainform::kTop);

    window_ = std::make_unique<MainWindow>(static_cast<MainView&>(*this));
    ConnectEvents();
    window_->FormCreate();
    ProgDetails = std::make_unique<TProgDetails>();
}

TMainForm::~TMainForm() = default;

void TMainForm::ConnectEvents()
{
    connect(Drive001, &DriveComboBox::volumeChosen, this,
            [this](int index) { window_->Drive001Change(index); });
    connect(Dir001, &FolderListBox::folderChosen, this,
            [this](const std::string& folder) { window_->Dir001Change(folder); });
    connect(Ftype, &QComboBox::currentIndexChanged, this,
            [this](int index) { window_->FtypeChange(index); });

    // The highlighted row is always the selected file: a move of the highlight by keyboard
    // selects at once, a mouse gesture with any button when it ends (see eventFilter), so a
    // click selects even the item already chosen.
    fileListViewport_ = FileList->viewport();
    fileListViewport_->installEventFilter(this);
    connect(FileList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!listMouseDown_ && !showingSelection_)
            FileListClick();
    });

    connect(ScrollBar1, &QScrollBar::valueChanged, this,
            [this](int position) { window_->ScrollBar1Change(position); });
    connect(ScrollBar2, &QScrollBar::valueChanged, this,
            [this](int position) { window_->ScrollBar2Change(position); });
    connect(Crop, &QPushButton::clicked, this, [this] { window_->CropClick(); });
    connect(Exit1, &QAction::triggered, this, [this] { window_->Exit1Click(); });
    connect(QuickLook1, &QAction::triggered, this, [this] { window_->QuickLookClick(); });
    connect(SelectRegion1, &QAction::triggered, this, [this] { window_->SelectRegionClick(); });
    connect(ElementSets1, &QAction::triggered, this, [this] { window_->ElementSetsClick(); });
    connect(Coastlines1, &QAction::toggled, this,
            [this](bool shown) { window_->CoastlinesChosen(shown); });
    connect(SelectCleanPart1, &QAction::triggered, this,
            [this] { window_->SelectCleanPartClick(); });
    connect(About, &QAction::triggered, this, [this] { window_->AboutClick(); });
    connect(ProgramHelp, &QAction::triggered, this, [this] { window_->ProgramHelpClick(); });

    // Esc cancels a crop from any window of the program; only while one runs, so that it keeps its
    // usual meaning in the boxes and the quick look otherwise.
    Escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    Escape->setObjectName("Escape");
    Escape->setContext(Qt::ApplicationShortcut);
    Escape->setEnabled(false);
    connect(Escape, &QShortcut::activated, this, [this] { window_->CancelCrop(); });
}

void TMainForm::FileListClick()
{
    const QModelIndex chosen = FileList->currentIndex();
    const bool selected = chosen.isValid() && FileList->selectionModel()->isSelected(chosen);
    window_->FileListClick(selected ? chosen.row() : -1);
}

// Closing the main window ends the program, so the windows beside it close with it.
void TMainForm::closeEvent(QCloseEvent* event)
{
    if (!window_->CloseQuery()) {
        event->ignore();
        return;
    }
    if (QuickLookForm)
        QuickLookForm->close();
    ProgDetails->hide();
    QMainWindow::closeEvent(event);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // The press and any drag have moved the highlight by the time the button comes up.
    if (watched == fileListViewport_) {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            // A press below the last name chooses nothing, as on Windows: the selection and its
            // range stay.
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            listMouseDown_ = FileList->indexAt(at).isValid();
        } else if (event->type() == QEvent::MouseButtonRelease && listMouseDown_) {
            listMouseDown_ = false;
            FileListClick();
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

} // namespace orbanex
