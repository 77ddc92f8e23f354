/*
 * Turns design records into styled Qt widgets. Each Make function creates a child of the given
 * parent, which then owns it, and passes it through Place before adding its own look. The small
 * functions before them translate design values into Qt's types and change single palette colours.
 */
#include "formwidgets.h"

#include "rangescrollbar.h"
#include "window/rangebar.h"

#include <QFrame>
#include <QLabel>
#include <QScrollBar>

namespace orbanex {

QColor ColourOf(const Rgb& colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

Qt::Alignment AlignmentOf(design::Align align)
{
    switch (align) {
    case design::Align::Centre:
        return Qt::AlignCenter;
    case design::Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    // Every value other than Centre and Right ends up on the left.
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QFont Arial(bool bold)
{
    QFont font("Arial");
    // A size in pixels keeps the text in proportion to the boxes, which Place also sets in pixels.
    font.setPixelSize(design::mainform::kFontHeight);
    font.setBold(bold);
    return font;
}

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    // Works on a copy of the widget's palette, so the other roles keep their colours.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void SetListColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
}

QFrame* MakePanel(QWidget* parent, const design::Control& design)
{
    auto* panel = Place(new QFrame(parent), design);
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    return panel;
}

QLabel* MakeLabel(QWidget* parent, const design::Control& design)
{
    auto* label = Place(new QLabel(design.caption, parent), design);
    label->setFont(Arial(design.bold));
    label->setAlignment(AlignmentOf(design.align));
    SetColour(label, QPalette::WindowText, ColourOf(design.text));
    return label;
}

QLabel* MakeNumberField(QWidget* parent, const design::Control& design)
{
    auto* field = Place(new QLabel(parent), design);
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    field->setAlignment(AlignmentOf(design.align));
    // A label does not paint its own background by default; without this the white set below would
    // not show.
    field->setAutoFillBackground(true);
    SetColour(field, QPalette::Window, ColourOf(design::kWhite));
    return field;
}

QScrollBar* MakeRangeBar(QWidget* parent, const design::Control& design)
{
    auto* bar = Place(new RangeScrollBar(parent), design);
    // The range comes first because setValue() clamps to the range in force.
    bar->setRange(RangeBar::kFirstLowest, RangeBar::kFirstHighest);
    bar->setValue(RangeBar::kFirstLowest);
    return bar;
}

} // namespace orbanex
