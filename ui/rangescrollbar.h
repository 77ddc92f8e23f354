#pragma once

#include <QScrollBar>

namespace orbanex {

// A range bar as the design has it: horizontal, a line a step for the arrows and the arrow keys
// (Right and End toward the file's end, whatever the style's own keys), sixty lines a step for a
// click in the trough, and no thumb size: the thumb is as small as the style draws one, whatever
// the range. Focused, it shows a frame in the highlight colour, so that a keyboard user sees
// which bar the arrows move.
class RangeScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit RangeScrollBar(QWidget* parent);

protected:
    void initStyleOption(QStyleOptionSlider* option) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orbanex
