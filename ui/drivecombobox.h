#pragma once

#include <string>
#include <vector>

#include <QComboBox>

namespace orbanex {

// The drive selector: the mounted volumes a user would browse. Choosing one signals
// volumeChosen(); ShowVolumeOf() follows the folder list without signalling.
class DriveComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit DriveComboBox(QWidget* parent);

    void ShowVolumeOf(const std::string& folder);

signals:
    void volumeChosen(const std::string& volume);

private:
    std::vector<std::string> volumes_;
};

} // namespace orbanex
