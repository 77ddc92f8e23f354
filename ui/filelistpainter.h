#pragma once

#include <QStyledItemDelegate>

namespace orbanex {

// Paints the visible file list: each name in the colour of its kind, on the list's background or
// the selection colour, in rows of a fixed height.
class FileListPainter : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kItemHeight = 16;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where a name's baseline goes in a row, so that the font's whole height shows.
    static int TextBaseline(int rowTop, const QFontMetrics& metrics);

private:
    static void FileListDrawItem(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index);
};

} // namespace orbanex
