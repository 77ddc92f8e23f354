#include "ui/mainform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Orbanex");

    orbanex::TMainForm MainForm;
    MainForm.show();
    return QApplication::exec();
}
