#pragma once

#include "window/folderentries.h"

#include <string>
#include <vector>

#include <QTreeWidget>

namespace orbanex {

// The folder list in the classic style: the path from the root down to the current folder, each
// step indented, then the current folder's sub-folders. Double-click or Enter on an entry asks
// for that folder through folderChosen().
class FolderListBox : public QTreeWidget {
    Q_OBJECT

public:
    explicit FolderListBox(QWidget* parent);

    void ShowEntries(const std::vector<FolderEntry>& entries, int current);
    // The current folder, as its entry gives it.
    const std::string& Folder() const { return folder_; }

signals:
    void folderChosen(const std::string& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The path is always open: no expand or collapse marks.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

private:
    void Choose(QTreeWidgetItem* item);

    std::string folder_;
};

} // namespace orbanex
