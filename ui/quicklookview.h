#pragma once

#include "window/quicklookwindow.h"

#include <cstdint>

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace orbanex {

// The pass as a picture, first line at the top (or, turned north up, at the bottom), as
// QuickLookWindow has it: the range set apart, everything outside it dimmed, its start and end
// marked and labelled. A press takes a mark (or moves the nearer one there) and a drag carries
// it; the pointer's row is handed on for the line under it.
class QuickLookView : public QWidget {
    Q_OBJECT

public:
    QuickLookView(const QuickLookWindow& window, QWidget* parent = nullptr);

    // A picture of the pass; a null image shows nothing.
    void SetPicture(const QImage& picture);
    // The coasts and the grid over the picture, scaled with it.
    void SetOverlay(const PictureOverlay& overlay);

    // The line drawn at `y`, and where line `line` is drawn.
    std::int32_t LineAt(int y) const;
    int RowOf(std::int32_t line) const;

signals:
    // A mark dragged to `line`, the pointer at row `y`.
    void startDragged(std::int32_t line, int y);
    void endDragged(std::int32_t line, int y);
    void hovered(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Drag(std::int32_t line, int y);

    void PaintOverlay(QPainter& painter) const;

    const QuickLookWindow& window_;
    QImage picture_;
    PictureOverlay overlay_;
    QuickLookMarks::Mark dragging_ = QuickLookMarks::Mark::None;
};

} // namespace orbanex
