#pragma once

#include <QWidget>

namespace orbanex {

// The About window: the program's name, version and date, and who made it. Created hidden at
// start; Close hides it, and it shows again where it was left.
class TProgDetails : public QWidget {
    Q_OBJECT

public:
    TProgDetails();

private:
    void FormCreate();
    void Button1Click();
};

} // namespace orbanex
