/*
 * Starts Qt, shows the main window and returns the event loop's result as the exit code.
 */
#include "ui/mainform.h"
#include "window/aboutfacts.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(orbanex::kProgramName);
    QApplication::setWindowIcon(QIcon(":/orbanex.png"));

    orbanex::TMainForm MainForm;
    MainForm.show();
    return QApplication::exec();
}
