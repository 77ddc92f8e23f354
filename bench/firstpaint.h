#pragma once

#include <unistd.h>

#include <QEvent>
#include <QObject>

// Ends the process at a window's first paint, saying so with one byte on standard output: what a
// start-up timing waits for.
class ExitOnFirstPaint : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, "p", 1);
            ::_exit(0);
        }
        return QObject::eventFilter(watched, event);
    }
};
