#include "ui/mainform.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Orbanex");
    QApplication::setWindowIcon(QIcon(":/orbanex.png"));

    orbanex::TMainForm MainForm;
    MainForm.show();
    return QApplication::exec();
}
