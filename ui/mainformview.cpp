// What MainWindow shows through the main window's Qt controls.
#include "about/htmlhelp.h"
#include "about/progdetails.h"
#include "backgroundrun.h"
#include "drivecombobox.h"
#include "errorbox.h"
#include "folderlistbox.h"
#include "formwidgets.h"
#include "mainform.h"
#include "namelistmodel.h"
#include "quicklookform.h"
#include "regiondialog.h"
#include "window/besidewindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>

namespace orbanex {

namespace {

// Turns a byte string into text by the system's 8-bit encoding. ShowField's hint does not come
// through here but is read as UTF-8.
QString Text(const std::string& bytes)
{
    return QString::fromLocal8Bit(bytes);
}

} // namespace

QScrollBar* TMainForm::BarOf(Bar bar) const
{
    return bar == Bar::Start ? ScrollBar1 : ScrollBar2;
}

// Any value besides the three named cases ends at end002, so a value added to Field would silently
// write there until it has a case of its own.
QLabel* TMainForm::FieldOf(Field field) const
{
    switch (field) {
    case Field::StartLine:
        return start001;
    case Field::StartTime:
        return start002;
    case Field::EndLine:
        return end001;
    default:
        return end002;
    }
}

void TMainForm::SetCaption(const std::string& caption)
{
    setWindowTitle(Text(caption));
}

void TMainForm::ShowFilters(const std::vector<std::string>& descriptions)
{
    // clear(), the first addItem() and setCurrentIndex() can each emit currentIndexChanged, which
    // ConnectEvents passes to FtypeChange. Blocked, filling the box does not count as the user
    // choosing a filter.
    const QSignalBlocker quiet(Ftype);
    Ftype->clear();
    for (const std::string& description : descriptions)
        Ftype->addItem(Text(description));
    Ftype->setCurrentIndex(0);
}

void TMainForm::ShowVolumes(const std::vector<std::string>& volumes, int current)
{
    Drive001->ShowVolumes(volumes, current);
}

void TMainForm::ShowFolders(const std::vector<FolderEntry>& entries, int current)
{
    Dir001->ShowEntries(entries, current);
}

void TMainForm::ShowFileNames(const std::vector<std::string>& names)
{
    fileNames_->SetNames(names);
}

void TMainForm::ShowChosenFile(int row)
{
    // Moving the highlight emits selectionChanged, whose handler would report the row back to
    // MainWindow as a click. The flag stops that; blocking the selection model's signals instead
    // would also keep the list from redrawing the highlight. The scope guard resets the flag
    // however the method is left.
    showingSelection_ = true;
    const auto done = qScopeGuard([this] { showingSelection_ = false; });
    // clearSelection() leaves the current index in place, which is why FileListClick also asks
    // whether that row is selected before it reports it.
    if (row >= 0)
        FileList->setCurrentIndex(fileNames_->index(row));
    else
        FileList->selectionModel()->clearSelection();
}

void TMainForm::ShowBar(Bar bar, std::int32_t lowest, std::int32_t highest, std::int32_t position)
{
    QScrollBar* shown = BarOf(bar);
    // setRange() pulls the old value into the new range: a bar at 500 given 0 to 300 jumps to 300
    // before setValue() runs. Unblocked, that passing value would reach MainWindow as a scroll by
    // the user.
    const QSignalBlocker quiet(shown);
    // The range has to come first, since setValue() clamps to the range in force: position 400 on
    // a bar still ending at 99 would become 99.
    shown->setRange(lowest, highest);
    shown->setValue(position);
}

void TMainForm::ShowField(Field field, const std::string& text, const std::string& hint)
{
    FieldOf(field)->setText(Text(text));
    FieldOf(field)->setToolTip(QString::fromStdString(hint));
}

void TMainForm::EnableCrop(bool enabled)
{
    Crop->setEnabled(enabled);
}

void TMainForm::ShowProgress(int percent)
{
    Progress->setValue(percent);
}

// The control the user left the focus on has it back once the crop is over.
void TMainForm::ShowCropping(bool cropping)
{
    // Read before the controls are disabled, because Qt takes the focus away from a widget that is
    // disabled.
    if (cropping)
        focusBeforeCrop_ = focusWidget();
    // Disabling Panel1 disables the lists and selectors inside it. When the crop ends, Crop is
    // enabled whatever EnableCrop last said, so an EnableCrop(false) that is to hold must follow
    // this call.
    for (QWidget* widget : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(ScrollBar1),
                            static_cast<QWidget*>(ScrollBar2), static_cast<QWidget*>(Crop)})
        widget->setEnabled(!cropping);
    Exit1->setEnabled(!cropping);
    Escape->setEnabled(cropping);
    // Runs after the controls are enabled again, as a disabled widget cannot take the focus. The
    // QPointer is null if the widget has been deleted meanwhile.
    if (!cropping && focusBeforeCrop_ && focusBeforeCrop_->isEnabled())
        focusBeforeCrop_->setFocus();
}

void TMainForm::ColourLists()
{
    namespace form = design::mainform;
    SetListColour(FileList, ColourOf(form::kFileList.colouredField));
    SetListColour(Dir001, ColourOf(form::kDir001.colouredField));
    SetListColour(Drive001, ColourOf(form::kDrive001.colouredField));
    SetListColour(Ftype, ColourOf(form::kFtype.colouredField));
}

void TMainForm::ShowError(const std::string& text)
{
    ErrorBox::Show(this, text);
}

void TMainForm::ShowNotice(const std::string& text)
{
    ErrorBox::Show(this, text, ErrorBox::Icon::Information);
}

std::int32_t TMainForm::Top() const
{
    // For a window, y() and x() include the frame, and move() takes the same coordinates, so a
    // position read here and given back to SetTop and SetLeft restores the same place.
    return y();
}

std::int32_t TMainForm::Left() const
{
    return x();
}

void TMainForm::SetTop(std::int32_t top)
{
    move(x(), top);
}

void TMainForm::SetLeft(std::int32_t left)
{
    move(left, y());
}

void TMainForm::Close()
{
    // Goes through closeEvent, where CloseQuery can refuse, so the window may still be open when
    // this returns.
    close();
}

void TMainForm::ShowAbout()
{
    // The constructor creates ProgDetails only after FormCreate() has returned, so this must not
    // be called from within FormCreate().
    ProgDetails->show();
    ProgDetails->raise();
    ProgDetails->activateWindow();
}

void TMainForm::ShowHelp(const std::string& path)
{
    HtmlHelpA(this, path, HH_DISPLAY_TOPIC, 0);
}

std::vector<std::string> TMainForm::HelpFolders() const
{
    const std::string programFolder =
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    return {programFolder, programFolder + "/" + ORBANEX_DATA_FROM_PROGRAM};
}

QuickLookLink& TMainForm::OpenQuickLook()
{
    // Only the first opening sizes and places the window; later ones leave it as the user arranged
    // it.
    const bool first = !QuickLookForm;
    if (first)
        QuickLookForm = std::make_unique<TQuickLookForm>();
    QuickLookForm->show();
    // Placed once shown, when its frame is known.
    if (first) {
        const auto boxOf = [](const QRect& rect) {
            // QRect::right() is the last pixel inside, while the box's edges lie just past it:
            // left 100 and width 400 give right() 499 and an edge of 500.
            return ScreenBox{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
        };
        const QRect frame = QuickLookForm->frameGeometry();
        const ScreenBox place =
            BesideWindow(boxOf(frameGeometry()), frame.width(), frame.height(),
                         boxOf(screen()->availableGeometry()), design::quicklook::kLeastWidth);
        // Narrowed where neither side has room for its width: its picture fits what is left.
        QuickLookForm->resize(place.right - place.left - (frame.width() - QuickLookForm->width()),
                              QuickLookForm->height());
        QuickLookForm->move(place.left, place.top);
    }
    QuickLookForm->raise();
    QuickLookForm->activateWindow();
    return QuickLookForm->Link();
}

std::optional<MainView::RegionTexts> TMainForm::AskForRegion(const RegionTexts& shown)
{
    return TRegionDialog::Ask(shown, this);
}

std::optional<std::string> TMainForm::AskForElementSets(const std::string& shown)
{
    namespace form = design::mainform;
    QFileDialog dialog(this, form::kElementSetsCaption,
                       QFile::decodeName(QByteArray::fromStdString(shown)),
                       QString(form::kElementSetsFilter) + ";;All files (*)");
    dialog.setObjectName("ElementSetsDialog");
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The reverse of the decodeName() above, so the path goes back in the same byte form as it
    // came.
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

void TMainForm::ShowCoastlines(bool shown)
{
    // Without this, setting the tick would come back to MainWindow as CoastlinesChosen.
    const QSignalBlocker quiet(Coastlines1);
    Coastlines1->setChecked(shown);
}

void TMainForm::RunInBackground(const std::function<void()>& work,
                                const std::function<void()>& tick)
{
    // The qualification matters: the bare name would find this member and recurse without end.
    orbanex::RunInBackground(work, tick);
}

void TMainForm::Post(std::function<void()> task)
{
    // Queued, so the task runs later from this window's event loop, on its thread, even when
    // posted from that same thread. Tasks still waiting when the window is destroyed are dropped.
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

} // namespace orbanex
