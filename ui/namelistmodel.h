#pragma once

#include <string>
#include <vector>

#include <QAbstractListModel>

namespace orbanex {

// File names as a list model. Names are kept as the bytes found on disk, so that any name, UTF-8
// or not, selects its own file; the display role only shows them decoded.
class NameListModel : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int NameRole = Qt::UserRole; // the name's bytes, as QByteArray

    using QAbstractListModel::QAbstractListModel;

    void SetNames(std::vector<std::string> names);
    const std::string& Name(int row) const { return names_.at(static_cast<std::size_t>(row)); }
    // The row of a name, or -1 when it is not listed.
    int Row(const std::string& name) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<std::string> names_;
};

} // namespace orbanex
