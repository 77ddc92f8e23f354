#include "quicklookview.h"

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

QuickLookMarks QuickLookView::Marks() const
{
    return QuickLookMarks(lineCount_, height(), turned_, start_, end_);
}

std::int32_t QuickLookView::LineAt(int y) const
{
    return Marks().LineAt(y);
}

int QuickLookView::RowOf(std::int32_t line) const
{
    return Marks().RowOf(line);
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
    const QuickLookMarks marks = Marks();
    if (marks.Shown()) {
        painter.setPen(kMarkColour);
        for (const int row : {marks.StartRow(), marks.EndRow()})
            painter.drawLine(0, row, width(), row);
    }
}

void QuickLookView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragging_ = Marks().MarkNear(static_cast<int>(event->position().y()), kGrip);
}

void QuickLookView::mouseMoveEvent(QMouseEvent* event)
{
    const std::int32_t line = LineAt(static_cast<int>(event->position().y()));
    if (line < 1)
        return;
    if (dragging_ == QuickLookMarks::Mark::Start)
        emit startDragged(line);
    else if (dragging_ == QuickLookMarks::Mark::End)
        emit endDragged(line);
    emit hovered(line);
}

void QuickLookView::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = QuickLookMarks::Mark::None;
}

} // namespace orbanex
