/*
 * Builds a tree from a flat list of entries that carry their depth, and reports the path of the
 * one chosen. ShowEntries stores each path in its item under kPathRole; a double-click or Enter
 * leads to Choose, which reads it back and emits folderChosen.
 */
#include "folderlistbox.h"

#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace orbanex {

namespace {

constexpr int kItemHeight = 16;
constexpr int kPathRole = Qt::UserRole;

// Rows as tall as the design's, which a style would make a pixel taller for the list's font.
class RowPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
    }
};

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
    setItemDelegate(new RowPainter(this));
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { Choose(item); });
}

void FolderListBox::ShowEntries(const std::vector<FolderEntry>& entries, int current)
{
    clear();
    // The latest item at each depth, where the next deeper entry finds its parent. Depths 0, 1, 2,
    // 2 put both last entries under the item of depth 1. An entry that skips a level makes at()
    // throw std::out_of_range.
    std::vector<QTreeWidgetItem*> lastAtDepth;
    QTreeWidgetItem* chosen = nullptr;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const FolderEntry& entry = entries[i];
        const auto depth = static_cast<std::size_t>(entry.depth);
        auto* item =
            depth == 0 ? new QTreeWidgetItem(this) : new QTreeWidgetItem(lastAtDepth.at(depth - 1));
        item->setText(0, QFile::decodeName(QByteArray::fromStdString(entry.name)));
        item->setData(0, kPathRole, QByteArray::fromStdString(entry.path));
        item->setIcon(0, style()->standardIcon(entry.open ? QStyle::SP_DirOpenIcon
                                                          : QStyle::SP_DirClosedIcon));
        // Drops deeper items, so that no later entry lands in a branch already ended.
        lastAtDepth.resize(depth + 1);
        lastAtDepth[depth] = item;
        // If no index matches, nothing is made current and folder_ keeps its value.
        if (static_cast<int>(i) == current) {
            chosen = item;
            folder_ = entry.path;
        }
    }
    expandAll();
    setCurrentItem(chosen);
    scrollToItem(chosen);
}

void FolderListBox::keyPressEvent(QKeyEvent* event)
{
    // Handled here so that Enter does not travel up to the main window, where it presses Crop.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Choose(currentItem());
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void FolderListBox::Choose(QTreeWidgetItem* item)
{
    if (item)
        emit folderChosen(item->data(0, kPathRole).toByteArray().toStdString());
}

} // namespace orbanex
