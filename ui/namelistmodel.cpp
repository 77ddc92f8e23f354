/*
 * Holds a folder's file names as raw bytes and serves them to Qt views, decoding a name when its
 * text is asked for.
 */
#include "namelistmodel.h"

#include <algorithm>

#include <QFile>

namespace orbanex {

void NameListModel::SetNames(std::vector<std::string> names)
{
    // The reset makes attached views drop their indexes and selection, which refer to rows of the
    // old list.
    beginResetModel();
    names_ = std::move(names);
    endResetModel();
}

int NameListModel::Row(const std::string& name) const
{
    const auto found = std::find(names_.begin(), names_.end(), name);
    return found == names_.end() ? -1 : static_cast<int>(found - names_.begin());
}

int NameListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

QVariant NameListModel::data(const QModelIndex& index, int role) const
{
    // Turns away invalid or outdated indexes before Name, whose at() would throw.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const std::string& name = Name(index.row());
    if (role == Qt::DisplayRole)
        return QFile::decodeName(QByteArray::fromStdString(name));
    if (role == NameRole)
        return QByteArray::fromStdString(name);
    return {};
}

} // namespace orbanex
