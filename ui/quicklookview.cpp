/*
 * Paints the quick look's picture, overlay and chosen range, and turns mouse events into signals.
 * The view keeps the image, the overlay and which mark is held; the marks' rows and labels are
 * read from the QuickLookWindow at each paint. A press settles which mark is held, and moves then
 * emit startDragged or endDragged, or hovered when none is held. A drag changes no range here:
 * that is left to the receiver of the signal.
 */
#include "quicklookview.h"

#include "picture/quicklook.h"
#include "window/quicklookpolicy.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

namespace orbanex {

namespace {

// The share is what stays of the picture out of 256: a share of 160 gives alpha 96, black at about
// 38 percent.
const QColor kDimmed(0, 0, 0, 256 - kDimmedShare);

QColor Colour(const std::uint8_t (&rgb)[3])
{
    return QColor(rgb[0], rgb[1], rgb[2]);
}

} // namespace

QuickLookView::QuickLookView(const QuickLookWindow& window, QWidget* parent)
    : QWidget(parent)
    , window_(window)
{
    // Without tracking, Qt reports moves only while a button is down, and hovering would go
    // unheard.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
}

void QuickLookView::SetPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void QuickLookView::SetOverlay(const PictureOverlay& overlay)
{
    overlay_ = overlay;
    update();
}

// Each line a pixel wide, the grid under the coasts, the coasts over a dark edge.
void QuickLookView::PaintOverlay(QPainter& painter) const
{
    if (overlay_.Empty() || overlay_.columns < 1 || overlay_.rows < 1)
        return;
    // Overlay points count in the overlay's own columns and rows: with 400 columns in a view 800
    // wide, x = 100 is drawn at 200.
    const double scaleX = static_cast<double>(width()) / overlay_.columns;
    const double scaleY = static_cast<double>(height()) / static_cast<double>(overlay_.rows);
    const auto draw = [&](const std::vector<PictureLine>& lines, const std::uint8_t(&colour)[3],
                          int width = 0) {
        painter.setPen(QPen(Colour(colour), width));
        QPolygonF polygon;
        for (const PictureLine& line : lines) {
            polygon.clear();
            for (const PicturePoint& point : line)
                polygon << QPointF(point.x * scaleX, point.y * scaleY);
            painter.drawPolyline(polygon);
        }
    };
    draw(overlay_.grid, kGridColour);
    draw(overlay_.coasts, kCoastEdgeColour, 3);
    draw(overlay_.coasts, kCoastColour);
    draw(overlay_.region, kRegionColour);
}

std::int32_t QuickLookView::LineAt(int y) const
{
    return window_.Marks().LineAt(y);
}

int QuickLookView::RowOf(std::int32_t line) const
{
    return window_.Marks().RowOf(line);
}

void QuickLookView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!picture_.isNull()) {
        // Only what is exposed is scaled: the picture may be far taller than the window.
        const QRect exposed = event->rect();
        // From view to picture pixels: 1000 picture rows in a view 4000 high give 0.25, so 400
        // exposed rows from 2000 on read 100 picture rows from 500 on.
        const double scaleX = static_cast<double>(picture_.width()) / width();
        const double scaleY = static_cast<double>(picture_.height()) / height();
        const QRectF source(exposed.x() * scaleX, exposed.y() * scaleY, exposed.width() * scaleX,
                            exposed.height() * scaleY);
        painter.drawImage(QRectF(exposed), picture_, source);
        PaintOverlay(painter);
    }
    const QuickLookMarks marks = window_.Marks();
    if (!marks.Shown())
        return;
    // Turned north up, the start lies below the end. Once in order, marks at 100 and 300 in a view
    // 500 high dim rows 0 to 99 and 301 to 499.
    const int top = std::min(marks.StartRow(), marks.EndRow());
    const int bottom = std::max(marks.StartRow(), marks.EndRow());
    painter.fillRect(0, 0, width(), top, kDimmed);
    painter.fillRect(0, bottom + 1, width(), height() - bottom - 1, kDimmed);
    for (const auto mark : {QuickLookMarks::Mark::Start, QuickLookMarks::Mark::End}) {
        const bool start = mark == QuickLookMarks::Mark::Start;
        const int row = start ? marks.StartRow() : marks.EndRow();
        const QColor colour = Colour(start ? kStartColour : kEndColour);
        painter.setPen(colour);
        painter.drawLine(0, row, width(), row);
        // The label sits inside the range, by its own line.
        const QString label = QString::fromStdString(window_.MarkLabel(mark));
        const QRect text = painter.fontMetrics().boundingRect(label);
        const LabelBox place = MarkLabelBox(row, top, text.width(), text.height());
        const QRect box(place.left, place.top, place.width, place.height);
        painter.fillRect(box, colour);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, label);
    }
}

void QuickLookView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QuickLookWindow::Press press =
        window_.PressAt(static_cast<int>(event->position().y()), kMarkGrip);
    // Kept also when the press moves nothing, so that the next move drags the mark. Set before
    // Drag, which picks its signal by it.
    dragging_ = press.mark;
    if (press.moves)
        Drag(press.line, static_cast<int>(event->position().y()));
}

void QuickLookView::mouseMoveEvent(QMouseEvent* event)
{
    const int y = static_cast<int>(event->position().y());
    const std::int32_t line = LineAt(y);
    if (dragging_ == QuickLookMarks::Mark::None)
        emit hovered(static_cast<int>(event->position().x()), y);
    else if (line >= 1)
        Drag(line, y);
}

void QuickLookView::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = QuickLookMarks::Mark::None;
}

// Anything but Start goes out as endDragged, so a mark has to be held before this is called.
void QuickLookView::Drag(std::int32_t line, int y)
{
    if (dragging_ == QuickLookMarks::Mark::Start)
        emit startDragged(line, y);
    else
        emit endDragged(line, y);
}

} // namespace orbanex
