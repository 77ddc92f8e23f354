#include "folderlistbox.h"

#include "fileio/folders.h"
#include "passfile/asciicase.h"

#include <algorithm>

#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

namespace orbanex {

namespace {

constexpr int kItemHeight = 16;
constexpr int kPathRole = Qt::UserRole;

std::string WithoutTrailingSlash(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::vector<std::string> SortedSubfolders(const std::string& folder)
{
    std::vector<std::string> names;
    try {
        names = ListFolder(folder, EntryKind::Folder);
    } catch (const std::exception&) {
        return {};
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return AsciiLower(a) < AsciiLower(b);
    });
    return names;
}

} // namespace

FolderListBox::FolderListBox(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setIndentation(10);
    setIconSize(QSize(14, 14));
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { Choose(item); });
}

void FolderListBox::SetFolder(const std::string& folder)
{
    folder_ = WithoutTrailingSlash(folder);
    clear();

    QTreeWidgetItem* parent = AddEntry(nullptr, "/", "/", true);
    std::string path;
    std::size_t from = 1;
    while (from < folder_.size()) {
        const auto slash = std::min(folder_.find('/', from), folder_.size());
        const std::string name = folder_.substr(from, slash - from);
        path += "/" + name;
        parent = AddEntry(parent, name, path, true);
        from = slash + 1;
    }
    QTreeWidgetItem* current = parent;
    const std::string prefix = folder_ == "/" ? "" : folder_;
    for (const std::string& name : SortedSubfolders(folder_))
        AddEntry(current, name, prefix + "/" + name, false);

    expandAll();
    setCurrentItem(current);
    scrollToItem(current);
}

void FolderListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Choose(currentItem());
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

QTreeWidgetItem* FolderListBox::AddEntry(QTreeWidgetItem* parent, const std::string& name,
                                         const std::string& path, bool open)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, QFile::decodeName(QByteArray::fromStdString(name)));
    item->setData(0, kPathRole, QByteArray::fromStdString(path));
    item->setIcon(0,
                  style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon));
    item->setSizeHint(0, QSize(-1, kItemHeight));
    return item;
}

void FolderListBox::Choose(QTreeWidgetItem* item)
{
    if (item)
        emit folderChosen(item->data(0, kPathRole).toByteArray().toStdString());
}

} // namespace orbanex
