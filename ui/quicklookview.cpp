#include "quicklookview.h"

#include "passfile/quicklook.h"

#include <algorithm>
#include <cstdlib>

#include <QMouseEvent>
#include <QPainter>

namespace orbanex {

namespace {

const QColor kMarkColour(255, 255, 0);
// How near the pointer must come to a mark to take it.
constexpr int kGrip = 4;

} // namespace

QuickLookView::QuickLookView(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
}

void QuickLookView::SetPicture(const QImage& picture, std::int32_t lineCount, bool turned)
{
    picture_ = picture;
    lineCount_ = lineCount;
    turned_ = turned;
    update();
}

void QuickLookView::SetRange(std::int32_t start, std::int32_t end)
{
    start_ = start;
    end_ = end;
    update();
}

std::int32_t QuickLookView::LineAt(int y) const
{
    if (lineCount_ < 1 || height() < 1)
        return 0;
    const int fromTop = std::clamp(turned_ ? height() - 1 - y : y, 0, height() - 1);
    return LineOfRow(fromTop, lineCount_, height());
}

int QuickLookView::RowOf(std::int32_t line) const
{
    if (lineCount_ < 1 || height() < 1)
        return 0;
    const auto fromTop = static_cast<int>(RowOfLine(line, lineCount_, height()));
    return turned_ ? height() - 1 - fromTop : fromTop;
}

void QuickLookView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!picture_.isNull()) {
        // Only what is exposed is scaled: the picture may be far taller than the window.
        const QRect exposed = event->rect();
        const double scaleX = static_cast<double>(picture_.width()) / width();
        const double scaleY = static_cast<double>(picture_.height()) / height();
        const QRectF source(exposed.x() * scaleX, exposed.y() * scaleY, exposed.width() * scaleX,
                            exposed.height() * scaleY);
        painter.drawImage(QRectF(exposed), picture_, source);
    }
    if (lineCount_ > 0 && start_ > 0) {
        painter.setPen(kMarkColour);
        for (const std::int32_t line : {start_, end_})
            painter.drawLine(0, RowOf(line), width(), RowOf(line));
    }
}

void QuickLookView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || lineCount_ < 1 || start_ < 1)
        return;
    const int y = static_cast<int>(event->position().y());
    const int toStart = std::abs(y - RowOf(start_));
    const int toEnd = std::abs(y - RowOf(end_));
    if (std::min(toStart, toEnd) > kGrip)
        return;
    dragging_ = toStart <= toEnd ? Dragging::Start : Dragging::End;
}

void QuickLookView::mouseMoveEvent(QMouseEvent* event)
{
    const std::int32_t line = LineAt(static_cast<int>(event->position().y()));
    if (line < 1)
        return;
    if (dragging_ == Dragging::Start)
        emit startDragged(line);
    else if (dragging_ == Dragging::End)
        emit endDragged(line);
    emit hovered(line);
}

void QuickLookView::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = Dragging::None;
}

} // namespace orbanex
