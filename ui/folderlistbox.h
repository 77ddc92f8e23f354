#pragma once

#include <string>

#include <QTreeWidget>

namespace orbanex {

// The folder list in the classic style: the path from the root down to the current folder, each
// step indented, then the current folder's sub-folders. Double-click or Enter on an entry asks
// for that folder through folderChosen(); SetFolder() then shows it.
class FolderListBox : public QTreeWidget {
    Q_OBJECT

public:
    explicit FolderListBox(QWidget* parent);

    // Without a trailing "/", except for the root.
    const std::string& Folder() const { return folder_; }

    // A folder that cannot be read shows its path without sub-folders.
    void SetFolder(const std::string& folder);

signals:
    void folderChosen(const std::string& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The path is always open: no expand or collapse marks.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

private:
    QTreeWidgetItem* AddEntry(QTreeWidgetItem* parent, const std::string& name,
                              const std::string& path, bool open);
    void Choose(QTreeWidgetItem* item);

    std::string folder_;
};

} // namespace orbanex
