#include "formwidgets.h"

#include "rangescrollbar.h"

#include <QFrame>
#include <QLabel>
#include <QScrollBar>

namespace orbanex {

QFont Arial(bool bold)
{
    QFont font("Arial");
    font.setPixelSize(13);
    font.setBold(bold);
    return font;
}

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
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

QFrame* MakePanel(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* panel = Place(new QFrame(parent), name, left, top, width, height);
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    return panel;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, QRect geometry, bool bold,
                  const QColor& colour, Qt::Alignment alignment)
{
    auto* label = Place(new QLabel(text, parent), name, geometry.x(), geometry.y(),
                        geometry.width(), geometry.height());
    label->setFont(Arial(bold));
    label->setAlignment(alignment);
    SetColour(label, QPalette::WindowText, colour);
    return label;
}

QLabel* MakeNumberField(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* field = Place(new QLabel(parent), name, left, top, width, 18);
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setAutoFillBackground(true);
    SetColour(field, QPalette::Window, QColor(255, 255, 255));
    return field;
}

QScrollBar* MakeRangeBar(QWidget* parent, const char* name, int top, const char* hint)
{
    auto* bar = Place(new RangeScrollBar(parent), name, 80, top, 392, 16);
    bar->setRange(10, 100);
    bar->setValue(10);
    bar->setToolTip(hint);
    return bar;
}

} // namespace orbanex
