#pragma once

#include "window/mainview.h"

#include <optional>

#include <QDialog>

class QLineEdit;

namespace orbanex {

// View > Select Region's dialog: south, west, north and east in degrees, each a field with its
// label, a line saying how they are read, and OK (Enter) and Cancel (Esc).
class TRegionDialog : public QDialog {
    Q_OBJECT

public:
    TRegionDialog(const MainView::RegionTexts& shown, QWidget* parent);

    MainView::RegionTexts Texts() const;

    // Shows the dialog over `parent` until it is closed: the fields as left, or nothing when it
    // was cancelled.
    static std::optional<MainView::RegionTexts> Ask(const MainView::RegionTexts& shown,
                                                    QWidget* parent);

private:
    QLineEdit* South = nullptr;
    QLineEdit* West = nullptr;
    QLineEdit* North = nullptr;
    QLineEdit* East = nullptr;
};

} // namespace orbanex
