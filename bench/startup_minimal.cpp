// The least a Qt Widgets program does to show a window: the reference for start-up time.
#include "firstpaint.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QLabel window("Hello");
    ExitOnFirstPaint watcher;
    window.installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}
