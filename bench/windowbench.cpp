/*
 * Drives the real main window and the quick look in this process and times what a user would wait
 * for. Each public function starts a fresh window through StartWindowIn, which moves the process
 * into the folder, then acts on widgets found by object name. Clicks and key presses are delivered
 * synchronously, so clock readings around them bound the handlers' work. BusyWatch listens to the
 * event dispatcher meanwhile, and StatusKiB reads memory from /proc. A run that did not reach its
 * expected end state goes to Fail.
 */
#include "windowbench.h"

#include "benchtools.h"
#include "ui/mainform.h"
#include "ui/quicklookform.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

namespace orbanex::bench {

namespace {

// The value of one line of /proc/self/status, or -1 when no line has the key. The colon keeps a
// key from matching a longer one; stol skips the blanks before the number and stops at the unit,
// so "VmRSS:   5120 kB" gives 5120.
long StatusKiB(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0)
            return std::stol(line.substr(key.size() + 1));
    return -1;
}

std::unique_ptr<TMainForm> StartWindowIn(const std::string& folder)
{
    // The window is handed no path: the working directory is what tells it the folder, so this
    // comes before its construction. The change holds for the whole process and is not undone.
    if (::chdir(folder.c_str()) != 0)
        Fail("cannot enter " + folder);
    auto form = std::make_unique<TMainForm>();
    form->show();
    QApplication::processEvents();
    return form;
}

// The longest the window's thread was busy between two waits for events, from Start() on: how
// long a key press could go unanswered.
class BusyWatch {
public:
    // Takes the dispatcher of the calling thread, so it must be built on the window's thread once
    // the application exists. Waking at 10 ms and blocking again at 35 ms makes a stretch of 25
    // ms.
    BusyWatch()
    {
        auto* dispatcher = QAbstractEventDispatcher::instance();
        woke_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake,
                                 [this] { awake_ = Clock::now(); });
        blocks_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] {
            longest_ = std::max(longest_, Milliseconds(Clock::now() - awake_));
        });
    }
    // The connected lambdas hold this object's address, and a copy's destructor would cut the
    // original's connections.
    BusyWatch(const BusyWatch&) = delete;
    BusyWatch& operator=(const BusyWatch&) = delete;
    ~BusyWatch()
    {
        QObject::disconnect(woke_);
        QObject::disconnect(blocks_);
    }

    // Call this just before the measured action: it drops stretches seen earlier and counts from
    // `at`, since the action may begin without the dispatcher waking first.
    void Start(Clock::time_point at)
    {
        awake_ = at;
        longest_ = 0;
    }
    double Longest() const { return longest_; }
    // Counting the busy stretch still running at `end`.
    double LongestUntil(Clock::time_point end) const
    {
        return std::max(longest_, Milliseconds(end - awake_));
    }

private:
    Clock::time_point awake_;
    double longest_ = 0;
    QMetaObject::Connection woke_;
    QMetaObject::Connection blocks_;
};

QListView* FileList(TMainForm& form)
{
    return form.findChild<QListView*>("FileList");
}

void SelectFirstFile(TMainForm& form)
{
    QListView* list = FileList(form);
    list->setCurrentIndex(list->model()->index(0, 0));
}

// The picture area of the quick look as the display shows it: what the X server holds there.
QImage PictureOnScreen(QWidget& picture)
{
    // grabWindow takes coordinates relative to the window it is given, here the top-level one, so
    // the picture's corner is mapted into that window.
    const QPoint at = picture.mapTo(picture.window(), QPoint(0, 0));
    return picture.screen()
        ->grabWindow(picture.window()->winId(), at.x(), at.y(), picture.width(), picture.height())
        .toImage();
}

// Space pressed in the file list, the focus there as a user leaves it: the list's current row,
// its first once it has the focus, is selected.
void PressSpace(QWidget& list)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(&list, &press);
    QApplication::sendEvent(&list, &release);
}

} // namespace

WindowCrop CropThroughWindow(const std::string& folder)
{
    const auto form = StartWindowIn(folder);
    SelectFirstFile(*form);

    BusyWatch busy;
    std::vector<Clock::time_point> moves;
    // Each change of the bar's value leaves a time; with the click's own time put first, the wait
    // for the first change counts as a gap too. Times of 0, 40 and 100 ms give a longest gap of
    // 60.
    const auto moved =
        QObject::connect(form->findChild<QProgressBar*>("Progress"), &QProgressBar::valueChanged,
                         [&moves] { moves.push_back(Clock::now()); });

    // The temporary stream is closed at the end of the statement, so the reset has been written
    // before VmRSS is read and the crop starts.
    std::ofstream("/proc/self/clear_refs") << "5"; // restarts the peak resident size
    const long before = StatusKiB("VmRSS");
    const auto started = Clock::now();
    busy.Start(started);
    moves.push_back(started);
    // click() returns when the handler does, so the whole crop runs inside this line.
    form->findChild<QPushButton*>("Crop")->click();
    const auto ended = Clock::now();
    const long peak = StatusKiB("VmHWM");
    QObject::disconnect(moved);

    WindowCrop result;
    result.milliseconds = Milliseconds(ended - started);
    // No wait for events need follow the handler's last stretch, so it is added by hand.
    result.longestBusyMs = busy.LongestUntil(ended);
    for (std::size_t i = 1; i < moves.size(); ++i)
        result.longestProgressGapMs =
            std::max(result.longestProgressGapMs, Milliseconds(moves[i] - moves[i - 1]));
    result.extraPeakKiB = static_cast<double>(peak - before);
    // A completed crop leaves the button disabled; one still enabled means it stopped short.
    if (form->findChild<QPushButton*>("Crop")->isEnabled())
        Fail("the window's crop did not complete");
    return result;
}

double CancelThroughWindow(const std::string& folder)
{
    const auto form = StartWindowIn(folder);
    SelectFirstFile(*form);
    // Entries directly in the folder are counted before and after, so an output file left by the
    // cancelled crop shows as a difference.
    const auto before = std::distance(std::filesystem::directory_iterator(folder),
                                      std::filesystem::directory_iterator());
    Clock::time_point pressed;
    // Fires while click() below is still running, from the events handled during the crop. A crop
    // that ends within 150 ms leaves the button disabled, which the check after it catches.
    QTimer::singleShot(150, form.get(), [&] {
        pressed = Clock::now();
        emit form->findChild<QShortcut*>()->activated();
    });
    form->findChild<QPushButton*>("Crop")->click();
    const double took = Milliseconds(Clock::now() - pressed);
    const auto after = std::distance(std::filesystem::directory_iterator(folder),
                                     std::filesystem::directory_iterator());
    if (!form->findChild<QPushButton*>("Crop")->isEnabled() || after != before)
        Fail("Esc did not cancel the crop cleanly");
    return took;
}

QuickLookTimes QuickLookThroughWindow(const std::string& folder,
                                      const std::function<void()>& beforeSelecting)
{
    const auto form = StartWindowIn(folder);
    form->findChild<QAction*>("QuickLook1")->trigger();
    TQuickLookForm* quickLook = nullptr;
    // The quick look is a window of its own, so it is looked for among the application's top-level
    // widgets.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TQuickLookForm*>(widget))
            quickLook = found;
    if (!quickLook)
        Fail("the quick look did not open");
    QApplication::processEvents();
    beforeSelecting();
    QListView* list = FileList(*form);
    // The quick look has just opened, so the main window is made active again and its list focused
    // before the key.
    form->activateWindow();
    list->setFocus();
    QApplication::processEvents();
    QWidget* picture = quickLook->findChild<QWidget*>("Picture");
    if (!picture)
        Fail("the quick look has no picture area");
    // Taken after pending events are handled and before the key, as the image that later grabs are
    // compared with.
    const QImage blank = PictureOnScreen(*picture);

    BusyWatch busy;
    Clock::time_point onScreen;
    Clock::time_point first;
    Clock::time_point whole;
    Clock::time_point complete;
    Clock::time_point coasts;
    int pictures = 0;
    bool done = false;
    // The coarse picture comes first, then the whole one; the complete one may be the second.
    const auto shown =
        QObject::connect(quickLook, &TQuickLookForm::pictureShown, [&](bool isComplete) {
            const auto now = Clock::now();
            ++pictures;
            if (pictures == 1)
                first = now;
            // Pictures at 20, 50 and 90 ms, the last complete, give whole 50 and complete 90; if
            // the second is already complete, both are 50. A single complete picture sets first,
            // whole and complete alike.
            if (pictures == 2 || (isComplete && whole == Clock::time_point()))
                whole = now;
            if (isComplete) {
                complete = now;
                done = true;
            }
        });
    const auto overlaid =
        QObject::connect(quickLook, &TQuickLookForm::overlayShown, [&](bool drawn) {
            // Reports with nothing drawn are passed over, and later redraws do not move the time.
            if (drawn && coasts == Clock::time_point())
                coasts = Clock::now();
        });

    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKiB("VmRSS");
    const auto started = Clock::now();
    busy.Start(started);
    PressSpace(*list);
    // The picture and the coasts may finish in either order, so both are required.
    const auto finished = [&] { return done && coasts != Clock::time_point(); };
    // Until the picture's first pixels are on the display, the display is read after every
    // event: it takes a millisecond or two, which the figure holds.
    while (onScreen == Clock::time_point() && Milliseconds(Clock::now() - started) < 60000) {
        QApplication::processEvents(QEventLoop::AllEvents, 1);
        // A change in the area before any picture was handed over does not count as the picture.
        if (pictures > 0 && PictureOnScreen(*picture) != blank)
            onScreen = Clock::now();
    }
    if (onScreen == Clock::time_point())
        Fail("the quick look's picture never reached the display (" + std::to_string(pictures) +
             " pictures handed over, the list's current row " +
             std::to_string(list->currentIndex().row()) + ")");
    while (!finished() && Milliseconds(Clock::now() - started) < 60000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const long peak = StatusKiB("VmHWM");
    // The lambdas refer to locals that are destroyed before the form, so they are disconnected
    // here.
    QObject::disconnect(shown);
    QObject::disconnect(overlaid);
    if (!finished())
        Fail("the quick look did not complete its picture and its coasts");

    QuickLookTimes times;
    times.keyToPixelsMs = Milliseconds(onScreen - started);
    times.firstPictureMs = Milliseconds(first - started);
    times.wholePictureMs = Milliseconds(whole - started);
    times.completeMs = Milliseconds(complete - started);
    times.coastsMs = Milliseconds(coasts - started);
    times.longestBusyMs = busy.Longest();
    times.extraPeakKiB = static_cast<double>(peak - before);
    return times;
}

FolderTimes BrowseManyFiles(const std::string& folder, int files)
{
    const auto form = StartWindowIn(folder);
    auto* filter = form->findChild<QComboBox*>("Ftype");
    QListView* list = FileList(*form);

    FolderTimes times;
    const auto started = Clock::now();
    filter->setCurrentIndex(1);
    // repaint() paints at once instead of queuing an update, so the time includes the painting.
    list->viewport()->repaint();
    times.filterChangeMs = Milliseconds(Clock::now() - started);
    if (list->model()->rowCount() != files)
        Fail("the big folder did not list every file");

    QScrollBar* bar = list->verticalScrollBar();
    // At most 200 jumps of 50 pages, ending early at the bottom; setValue clamps the last jump to
    // the maximum. With a page step of 20, each jump moves 1,000.
    for (int step = 0; step < 200 && bar->value() < bar->maximum(); ++step) {
        const auto from = Clock::now();
        bar->setValue(bar->value() + 50 * bar->pageStep());
        list->viewport()->repaint();
        times.worstScrollMs = std::max(times.worstScrollMs, Milliseconds(Clock::now() - from));
    }
    return times;
}

} // namespace orbanex::bench
