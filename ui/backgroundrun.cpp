#include "backgroundrun.h"

#include <chrono>
#include <exception>
#include <thread>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace orbanex {

namespace {

// Often enough for a progress bar that moves smoothly, rarely enough to cost nothing.
constexpr std::chrono::milliseconds kRefresh(40);

} // namespace

void RunInBackground(const std::function<void()>& work, const std::function<void()>& tick)
{
    // What the user did before the work starts (an Esc already on its way) is heard first.
    QCoreApplication::processEvents();

    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Delivered once the loop runs, however soon the work ends.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });

    QTimer refresh;
    refresh.setInterval(kRefresh);
    QObject::connect(&refresh, &QTimer::timeout, tick);
    refresh.start();
    loop.exec();
    worker.join();
    tick();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace orbanex
