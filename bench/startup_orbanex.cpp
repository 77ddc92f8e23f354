// The program's start exactly as app/main.cpp does it, ending at the main window's first paint.
#include "firstpaint.h"
#include "ui/mainform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Orbanex");
    orbanex::TMainForm MainForm;
    ExitOnFirstPaint watcher;
    MainForm.installEventFilter(&watcher);
    MainForm.show();
    return QApplication::exec();
}
