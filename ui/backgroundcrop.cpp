#include "backgroundcrop.h"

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

void CropInBackground(const std::function<void(const CropHooks&)>& crop,
                      const std::function<void(int)>& showProgress, const std::atomic<bool>& cancel)
{
    std::atomic<int> percent{-1};
    const CropHooks hooks{[&percent](int value) { percent = value; },
                          [&cancel] { return !cancel; }};

    // What the user did before the copy starts (an Esc already on its way) is heard first.
    QCoreApplication::processEvents();

    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            crop(hooks);
        } catch (...) {
            failure = std::current_exception();
        }
        // Delivered once the loop runs, however soon the crop ends.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });

    int shown = -1;
    const auto show = [&] {
        const int value = percent;
        if (value >= 0 && value != shown)
            showProgress(shown = value);
    };
    QTimer refresh;
    refresh.setInterval(kRefresh);
    QObject::connect(&refresh, &QTimer::timeout, show);
    refresh.start();
    loop.exec();
    worker.join();
    show();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace orbanex
