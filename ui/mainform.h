#pragma once

#include "window/mainview.h"
#include "window/mainwindow.h"

#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QPointer>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListView;
class QProgressBar;
class QShortcut;
class QPushButton;
class QScrollBar;

namespace orbanex {

class DriveComboBox;
class FolderListBox;
class NameListModel;
class TProgDetails;
class TQuickLookForm;

// The main window on Qt Widgets: the file browser above, the trim range and the Crop command
// below. What it does is MainWindow's; this class builds the controls, shows what MainWindow tells
// it and hands MainWindow the user's events.
class TMainForm : public QMainWindow, private MainView {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    const TrimState& State() const { return window_->State(); }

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
    void FileListClick();
    QScrollBar* BarOf(Bar bar) const;
    QLabel* FieldOf(Field field) const;

    // MainView: what MainWindow shows here.
    void SetCaption(const std::string& caption) override;
    void ShowFilters(const std::vector<std::string>& descriptions) override;
    void ShowVolumes(const std::vector<std::string>& volumes, int current) override;
    void ShowFolders(const std::vector<FolderEntry>& entries, int current) override;
    void ShowFileNames(const std::vector<std::string>& names) override;
    void ShowChosenFile(int row) override;
    void ShowBar(Bar bar, std::int32_t lowest, std::int32_t highest,
                 std::int32_t position) override;
    void ShowField(Field field, const std::string& text, const std::string& hint) override;
    void EnableCrop(bool enabled) override;
    void ShowProgress(int percent) override;
    void ShowCropping(bool cropping) override;
    void ColourLists() override;
    void ShowError(const std::string& text) override;
    void ShowNotice(const std::string& text) override;
    std::int32_t Top() const override;
    std::int32_t Left() const override;
    void SetTop(std::int32_t top) override;
    void SetLeft(std::int32_t left) override;
    void Close() override;
    void ShowAbout() override;
    void ShowHelp(const std::string& path) override;
    std::vector<std::string> HelpFolders() const override;
    QuickLookLink& OpenQuickLook() override;
    void ShowCoastlines(bool shown) override;
    std::optional<RegionTexts> AskForRegion(const RegionTexts& shown) override;
    std::optional<std::string> AskForElementSets(const std::string& shown) override;
    void RunInBackground(const std::function<void()>& work,
                         const std::function<void()>& tick) override;
    void Post(std::function<void()> task) override;

    std::unique_ptr<MainWindow> window_;
    // A mouse gesture on the file list selects once, when the button is released.
    bool listMouseDown_ = false;
    // Where the focus was when a crop began.
    QPointer<QWidget> focusBeforeCrop_;
    // FileList's highlight is being moved to the selection, which selects nothing.
    bool showingSelection_ = false;

    QFrame* Panel1 = nullptr;
    QWidget* File001 = nullptr;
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
    QShortcut* Escape = nullptr;
    QLabel* start001 = nullptr;
    QLabel* end001 = nullptr;
    QLabel* start002 = nullptr;
    QLabel* end002 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* QuickLook1 = nullptr;
    QAction* SelectCleanPart1 = nullptr;
    QAction* SelectRegion1 = nullptr;
    QAction* ElementSets1 = nullptr;
    QAction* Coastlines1 = nullptr;
    QAction* About = nullptr;
    QAction* ProgramHelp = nullptr;

    // Lives from start to end, hidden when not shown.
    std::unique_ptr<TProgDetails> ProgDetails;
    // Made when first asked for; follows the selection and the range from then on.
    std::unique_ptr<TQuickLookForm> QuickLookForm;
};

} // namespace orbanex
