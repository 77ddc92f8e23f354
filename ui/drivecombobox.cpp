#include "drivecombobox.h"

#include "fileio/volumes.h"

#include <QFile>
#include <QSignalBlocker>

namespace orbanex {

DriveComboBox::DriveComboBox(QWidget* parent)
    : QComboBox(parent)
    , volumes_(ListVolumes())
{
    for (const std::string& volume : volumes_)
        addItem(QFile::decodeName(QByteArray::fromStdString(volume)));
    connect(this, &QComboBox::activated, this,
            [this](int index) { emit volumeChosen(volumes_.at(static_cast<std::size_t>(index))); });
}

void DriveComboBox::ShowVolumeOf(const std::string& folder)
{
    const std::string volume = VolumeOf(folder, volumes_);
    const auto at = std::find(volumes_.begin(), volumes_.end(), volume);
    const QSignalBlocker quiet(this);
    setCurrentIndex(at == volumes_.end() ? -1 : static_cast<int>(at - volumes_.begin()));
}

} // namespace orbanex
