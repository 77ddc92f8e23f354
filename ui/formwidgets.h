#pragma once

#include "window/formdesign.h"

#include <QColor>
#include <QFont>
#include <QPalette>

class QFrame;
class QLabel;
class QScrollBar;
class QWidget;

namespace orbanex {

// The building blocks of the main window as designed: each widget placed at its design box under
// its design name, with its hint, in the design's fonts and colours.
template <typename Widget> Widget* Place(Widget* widget, const design::Control& design)
{
    widget->setObjectName(design.name);
    widget->setGeometry(design.box.left, design.box.top, design.box.width, design.box.height);
    if (*design.hint)
        widget->setToolTip(design.hint);
    return widget;
}

QColor ColourOf(const Rgb& colour);
Qt::Alignment AlignmentOf(design::Align align);
QFont Arial(bool bold);
void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);
// List and selector backgrounds: the field (Base) and, for selectors, the face (Button).
void SetListColour(QWidget* widget, const QColor& colour);
// A raised inner and lowered outer bevel.
QFrame* MakePanel(QWidget* parent, const design::Control& design);
QLabel* MakeLabel(QWidget* parent, const design::Control& design);
// Single border, white, empty at start.
QLabel* MakeNumberField(QWidget* parent, const design::Control& design);
QScrollBar* MakeRangeBar(QWidget* parent, const design::Control& design);

} // namespace orbanex
