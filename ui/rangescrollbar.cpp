#include "rangescrollbar.h"

#include "window/formdesign.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionSlider>

namespace orbanex {

RangeScrollBar::RangeScrollBar(QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent)
{
    setSingleStep(1);
    setPageStep(design::mainform::kTroughStep);
    setFocusPolicy(Qt::StrongFocus);
}

// The page step moves the bar on a click in the trough; drawn and hit-tested, there is none.
void RangeScrollBar::initStyleOption(QStyleOptionSlider* option) const
{
    QScrollBar::initStyleOption(option);
    // Changes just the option handed to the style; pageStep() keeps its value, which the page
    // actions below move by.
    option->pageStep = 0;
}

void RangeScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    // Drawn here: styles draw their focus frame only after a key moved the focus, or not at all
    // on a scroll bar.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void RangeScrollBar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Right:
        triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_Left:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        break;
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        break;
    case Qt::Key_Home:
        triggerAction(SliderToMinimum);
        break;
    case Qt::Key_End:
        triggerAction(SliderToMaximum);
        break;
    default:
        // Other keys keep Qt's own handling, which accepts or ignores the event itself, hence the
        // return before accept().
        QScrollBar::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace orbanex
