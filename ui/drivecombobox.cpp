/*
 * Fills a combo box from volume paths and passes the user's pick on as an index into that list.
 */
#include "drivecombobox.h"

#include <QFile>
#include <QSignalBlocker>

namespace orbanex {

DriveComboBox::DriveComboBox(QWidget* parent)
    : QComboBox(parent)
{
    // Qt emits activated for a pick by the user only, not for setCurrentIndex().
    connect(this, &QComboBox::activated, this, [this](int index) { emit volumeChosen(index); });
}

void DriveComboBox::ShowVolumes(const std::vector<std::string>& volumes, int current)
{
    const QSignalBlocker quiet(this);
    if (count() != static_cast<int>(volumes.size())) {
        clear();
        for (const std::string& volume : volumes)
            addItem(QFile::decodeName(QByteArray::fromStdString(volume)));
    }
    setCurrentIndex(current);
}

} // namespace orbanex
