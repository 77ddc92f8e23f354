#include "backgroundrun.h"

#include "window/backgroundwork.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace orbanex {

void RunInBackground(const std::function<void()>& work, const std::function<void()>& tick)
{
    // What the user did before the work starts (an Esc already on its way) is heard first.
    QCoreApplication::processEvents();

    QEventLoop loop;
    QTimer refresh;
    refresh.setInterval(kBackgroundTick);
    QObject::connect(&refresh, &QTimer::timeout, tick);
    orbanex::RunInBackground(
        work, tick,
        // Delivered once the loop runs, however soon the work ends.
        [&] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); },
        [&] {
            refresh.start();
            loop.exec();
        });
}

} // namespace orbanex
