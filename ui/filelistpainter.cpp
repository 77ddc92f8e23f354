/*
 * Draws one row at a time for an item view. The view asks sizeHint for the row's size and calls
 * paint, which leaves the work to FileListDrawItem: background, then the coloured name, then the
 * focus frame.
 */
#include "filelistpainter.h"

#include "namelistmodel.h"
#include "window/extcolour.h"

#include <algorithm>

#include <QApplication>
#include <QPainter>

namespace orbanex {

int FileListPainter::TextBaseline(int rowTop, const QFontMetrics& metrics)
{
    // Two pixels down as designed where the font leaves room; a taller font (the face that stands
    // in for Arial varies) moves up so that its descenders, underscores among them, stay in.
    return rowTop + std::min(2 + metrics.ascent(), kItemHeight - metrics.descent());
}

void FileListPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    FileListDrawItem(painter, option, index);
}

QSize FileListPainter::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kItemHeight};
}

void FileListPainter::FileListDrawItem(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index)
{
    const std::string name = index.data(NameListModel::NameRole).toByteArray().toStdString();
    const bool chosen = option.state & QStyle::State_Selected;

    // Clip, font and pen last only until restore(), so they reach neither the focus frame nor the
    // next row.
    painter->save();
    painter->setClipRect(option.rect);
    painter->fillRect(option.rect, chosen ? option.palette.highlight() : option.palette.base());
    painter->setFont(option.font);
    const Rgb colour = ExtColour(name);
    painter->setPen(QColor(colour.red, colour.green, colour.blue));
    painter->drawText(option.rect.left() + 4, TextBaseline(option.rect.top(), option.fontMetrics),
                      index.data(Qt::DisplayRole).toString());
    painter->restore();

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Takes over only the part common to all style options, such as rectangle, state and
        // palette.
        focus.QStyleOption::operator=(option);
        focus.backgroundColor =
            chosen ? option.palette.highlight().color() : option.palette.base().color();
        const QWidget* widget = option.widget;
        // An option may come without a widget; the application's style then draws the frame.
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

} // namespace orbanex
