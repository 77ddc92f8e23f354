#pragma once

#include <string>
#include <vector>

#include <QComboBox>

namespace orbanex {

// The drive selector: the mounted volumes a user would browse. Choosing one signals
// volumeChosen() with its index; ShowVolumes() follows the browser without signalling.
class DriveComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit DriveComboBox(QWidget* parent);

    void ShowVolumes(const std::vector<std::string>& volumes, int current);

signals:
    void volumeChosen(int index);
};

} // namespace orbanex
