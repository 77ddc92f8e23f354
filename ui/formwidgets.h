#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>

class QFrame;
class QLabel;
class QScrollBar;
class QWidget;

namespace orbanex {

// The building blocks of the main window as designed: each widget placed at its pixel position
// under its design name, in the design's fonts and colours.
template <typename Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(name);
    widget->setGeometry(left, top, width, height);
    return widget;
}

QFont Arial(bool bold);
void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);
// List and selector backgrounds: the field (Base) and, for selectors, the face (Button).
void SetListColour(QWidget* widget, const QColor& colour);
// A raised inner and lowered outer bevel.
QFrame* MakePanel(QWidget* parent, const char* name, int left, int top, int width, int height);
QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, QRect geometry, bool bold,
                  const QColor& colour, Qt::Alignment alignment);
// Right-aligned, single border, white, empty at start.
QLabel* MakeNumberField(QWidget* parent, const char* name, int left, int top, int width);
QScrollBar* MakeRangeBar(QWidget* parent, const char* name, int top, const char* hint);

} // namespace orbanex
