#pragma once

#include "passfile/passdescription.h"
#include "settings/settingsfile.h"
#include "ui/filterlist.h"
#include "ui/trimstate.h"

#include <atomic>
#include <string>
#include <vector>

#include <QMainWindow>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QScrollBar;

namespace orbanex {

class DriveComboBox;
class FileListBox;
class FolderListBox;
class LineFactsReader;
class NameListModel;
class TProgDetails;
class TQuickLookForm;

// The main window: the file browser above, the trim range and the Crop command below. It owns
// the selection and range for the whole run; each event handler is thin and reports its errors
// through the error box.
class TMainForm : public QMainWindow, private SettingsTarget {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    const TrimState& State() const { return state_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateBrowser();
    void CreateTrimRange();
    void CreateMenu();
    void SetTabOrder();
    void ConnectEvents();
    void FormCreate();
    void ColourLists();

    template <typename Handler> void Handle(Handler&& handler);

    void BrowseTo(const std::string& folder);
    void BrowseAtStartUp(const std::string& folder);
    void ShowStartUpError();
    std::string FromStartFolder(const std::string& folder) const;
    void FtypeChange(int index);
    void File001Change();
    void FileListClick();
    PassDescription SelectionOf(const std::string& name) const;
    // The UTC time of a line for a time field's hint; empty when the pass has none for it.
    QString UtcHint(std::int32_t line) const;
    void ShowSelectionInList();
    void ScrollBar1Change();
    void ScrollBar2Change();
    void CropClick();
    void Exit1Click();
    void QuickLookClick();
    void LineFactsRead(const PassDescription& pass);
    void ShowRangeInQuickLook();
    void AboutClick();
    void ProgramHelpClick();
    void SaveSettings();
    std::string SettingsPath() const;

    // Loading the settings file applies its lines here.
    void SetDataFolder(const std::string& folder) override;
    void ShowFolder(const std::string& folder) override;
    void SetTop(std::int32_t top) override;
    void SetLeft(std::int32_t left) override;

    TrimState state_;
    // What the selected file's content says: its layout at once, its lines' times once read.
    PassDescription pass_;
    LineFactsReader* lineFacts_ = nullptr;
    bool factsPending_ = false;
    std::vector<FilterEntry> filters_;
    bool cropping_ = false;
    std::atomic<bool> cancelRequested_ = false;
    bool closeRequested_ = false;
    // A mouse gesture on the file list selects once, when the button is released.
    bool listMouseDown_ = false;
    // A folder that could not be listed at start-up, shown once the window is up.
    std::string startUpError_;
    bool showingSelection_ = false;

    QFrame* Panel1 = nullptr;
    FileListBox* File001 = nullptr;
    FolderListBox* Dir001 = nullptr;
    DriveComboBox* Drive001 = nullptr;
    QComboBox* Ftype = nullptr;
    QListView* FileList = nullptr;
    NameListModel* fileNames_ = nullptr;
    QWidget* fileListViewport_ = nullptr;
    QFrame* Panel3 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QScrollBar* ScrollBar2 = nullptr;
    QPushButton* Crop = nullptr;
    QProgressBar* Progress = nullptr;
    QLabel* start001 = nullptr;
    QLabel* end001 = nullptr;
    QLabel* start002 = nullptr;
    QLabel* end002 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* QuickLook1 = nullptr;
    QAction* About = nullptr;
    QAction* ProgramHelp = nullptr;

    // Lives from start to end, hidden when not shown.
    std::unique_ptr<TProgDetails> ProgDetails;
    // Made when first asked for; follows the selection and the range from then on.
    std::unique_ptr<TQuickLookForm> QuickLookForm;
};

} // namespace orbanex
