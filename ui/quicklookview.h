#pragma once

#include "window/quicklookmarks.h"

#include <cstdint>

#include <QImage>
#include <QWidget>

namespace orbanex {

// The pass as a picture, first line at the top (or, turned north up, at the bottom), with the
// start and end lines marked. Either mark can be dragged; hovering tells which line is below the
// pointer.
class QuickLookView : public QWidget {
    Q_OBJECT

public:
    explicit QuickLookView(QWidget* parent = nullptr);

    // A picture of a pass of `lineCount` lines; a null image shows nothing.
    void SetPicture(const QImage& picture, std::int32_t lineCount, bool turned);
    void SetRange(std::int32_t start, std::int32_t end);

    // The line drawn at `y`, and where line `line` is drawn.
    std::int32_t LineAt(int y) const;
    int RowOf(std::int32_t line) const;

signals:
    void startDragged(std::int32_t line);
    void endDragged(std::int32_t line);
    void hovered(std::int32_t line);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QuickLookMarks Marks() const;

    QImage picture_;
    std::int32_t lineCount_ = 0;
    bool turned_ = false;
    std::int32_t start_ = 0;
    std::int32_t end_ = 0;
    QuickLookMarks::Mark dragging_ = QuickLookMarks::Mark::None;
};

} // namespace orbanex
