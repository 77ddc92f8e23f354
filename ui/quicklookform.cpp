/*
 * Shows a pass as a scrolling picture, with the choices of channel, zoom, direction and coastlines
 * above it and a short text below. The user's choices, drags and pointer moves go to window_,
 * which answers through the Show methods here; the form itself keeps little beyond its layout and
 * the starting scroll position. Sizes make a round trip: the form tells window_ the area it has,
 * then gives the picture the width and rows window_ works out. Values that window_ sets on a
 * control must not return to it as the user's choice.
 */
#include "quicklookform.h"

#include "quicklookview.h"
#include "window/formdesign.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMetaObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orbanex {

namespace {

QImage ImageOf(const QuickLookImage& picture)
{
    QImage image(picture.columns, picture.rows, QImage::Format_RGB888);
    // The source rows follow each other without gaps, while QImage pads each row to a multiple of
    // 4 bytes: 5 columns take 15 bytes in rgb but 16 in the image. Hence the copy row by row
    // rather than in one block.
    const auto rowSize = static_cast<std::size_t>(picture.columns) * 3;
    for (int row = 0; row < picture.rows; ++row)
        std::copy_n(picture.rgb.data() + static_cast<std::size_t>(row) * rowSize, rowSize,
                    image.scanLine(row));
    return image;
}

// Entries keep the order of the list, since ChannelOfChoice and ZoomOfChoice are later given only
// the entry's index.
QComboBox* ChoiceBox(const char* name, const std::vector<std::string>& choices, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const std::string& choice : choices)
        box->addItem(QString::fromStdString(choice));
    return box;
}

} // namespace

// window_ receives this form as its display before any control exists, so it must not call a Show
// method while it is being constructed. The controls get their first values before the signals are
// connected, so these are not reported as choices.
TQuickLookForm::TQuickLookForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , window_(static_cast<QuickLookDisplay&>(*this))
{
    namespace form = design::quicklook;
    setObjectName("QuickLookForm");
    setWindowTitle(form::kCaption);
    resize(form::kWidth, form::kHeight);

    Channel = ChoiceBox(form::kChannel.name, ChannelChoices(), this);
    // Entries count from 0, so the entry lies one below the channel's number: channel 1 would be
    // entry 0.
    Channel->setCurrentIndex(QuickLookWindow::kFirstChannel - 1);
    Zoom = ChoiceBox(form::kZoom.name, ZoomChoices(), this);
    NorthUp = new QCheckBox(form::kNorthUp.caption, this);
    NorthUp->setObjectName(form::kNorthUp.name);
    Coasts = new QCheckBox(form::kCoasts.caption, this);
    Coasts->setObjectName(form::kCoasts.name);
    Coasts->setChecked(window_.Coastlines());

    Picture = new QuickLookView(window_);
    Picture->setObjectName(form::kPicture.name);
    Scroller = new QScrollArea(this);
    Scroller->setObjectName("Scroller");
    // The scroll area becomes the owner of Picture, which was made without a parent. It does not
    // resize Picture to fit, so TakeArea and ShowPicture set its size.
    Scroller->setWidget(Picture);
    Scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Info = new QLabel(this);
    Info->setObjectName(form::kInfo.name);
    Info->setWordWrap(true);
    // Two lines whatever it says, so that a longer text cannot shrink the picture's area and have
    // it drawn again.
    Info->setFixedHeight(2 * Info->fontMetrics().lineSpacing() + 4);

    Choices = new QGridLayout;
    auto* layout = new QVBoxLayout(this);
    // Its choices go into two rows where it is narrow, so their one row sets no least width: the
    // design's does.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumWidth(form::kLeastWidth);
    layout->addLayout(Choices);
    layout->addWidget(Scroller, 1);
    layout->addWidget(Info);

    connect(Channel, &QComboBox::currentIndexChanged, this,
            [this](int index) { window_.SetChannel(ChannelOfChoice(index)); });
    connect(Zoom, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The zoom is set first, because TakeArea then sizes the picture by the rows window_ gives
        // for it.
        window_.SetZoom(ZoomOfChoice(index));
        TakeArea();
    });
    connect(NorthUp, &QCheckBox::toggled, this,
            [this](bool northUp) { window_.SetNorthUp(northUp); });
    connect(Picture, &QuickLookView::startDragged, this,
            [this](std::int32_t line, int y) { DragMark(QuickLookMarks::Mark::Start, line, y); });
    connect(Picture, &QuickLookView::endDragged, this,
            [this](std::int32_t line, int y) { DragMark(QuickLookMarks::Mark::End, line, y); });
    connect(Coasts, &QCheckBox::toggled, this,
            [this](bool shown) { window_.ChooseCoastlines(shown); });
    connect(Picture, &QuickLookView::hovered, this, [this](int x, int y) { window_.Hover(x, y); });
    // What is under the pointer changes as the picture scrolls beneath it.
    connect(Scroller->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { HoverUnderPointer(); });
    Scroller->viewport()->installEventFilter(this);
    const QMargins margins = layout->contentsMargins();
    // The width all four choices need side by side: their widths, three gaps and the margins.
    // Widths of 100, 90, 80 and 110 with gaps of 6 and margins of 9 make 380 + 18 + 18 = 416. The
    // spacing can be -1 where the style sets no single value, so it is held at 0 or more.
    oneRowWidth_ = Channel->sizeHint().width() + Zoom->sizeHint().width() +
                   NorthUp->sizeHint().width() + Coasts->sizeHint().width() +
                   3 * std::max(0, Choices->horizontalSpacing()) + margins.left() + margins.right();
    // Needs oneRowWidth_ and all four controls, so it cannot come earlier.
    ArrangeChoices();
    TakeArea();
}

void TQuickLookForm::ArrangeChoices()
{
    const bool twoRows = width() < oneRowWidth_;
    if (twoRows_ == twoRows)
        return;
    twoRows_ = twoRows;
    // removeWidget() only takes the control out of the grid; it stays a child of the form with its
    // state and connections. Adding it again without this would leave its old cell in the layout
    // too.
    for (QWidget* choice : {static_cast<QWidget*>(Channel), static_cast<QWidget*>(Zoom),
                            static_cast<QWidget*>(NorthUp), static_cast<QWidget*>(Coasts)})
        Choices->removeWidget(choice);
    Choices->addWidget(Channel, 0, 0);
    Choices->addWidget(Zoom, 0, 1);
    Choices->addWidget(NorthUp, twoRows ? 1 : 0, twoRows ? 0 : 2);
    Choices->addWidget(Coasts, twoRows ? 1 : 0, twoRows ? 1 : 3);
    // The first column after the choices, 2 or 4, takes the spare width and keeps them to the
    // left. The others are set back to 0, since the previous arrangement may have left its stretch
    // in one of them.
    for (int column = 0; column < 5; ++column)
        Choices->setColumnStretch(column, column == (twoRows ? 2 : 4) ? 1 : 0);
}

void TQuickLookForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ArrangeChoices();
}

TQuickLookForm::~TQuickLookForm() = default;

QString TQuickLookForm::InfoText() const
{
    return Info->text();
}

// The picture takes the size of the area it is shown in, once that is laid out and whenever it
// changes.
bool TQuickLookForm::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed and passed on, so the viewport still handles its own resize.
    if (watched == Scroller->viewport() && event->type() == QEvent::Resize)
        TakeArea();
    return QWidget::eventFilter(watched, event);
}

void TQuickLookForm::TakeArea()
{
    // The area goes first, as the size asked for next depends on it. Resizing the picture can make
    // the vertical bar appear or vanish, which changes the viewport's width and brings control
    // back here through eventFilter.
    window_.SetArea(Scroller->viewport()->width(), Scroller->viewport()->height());
    Picture->resize(window_.PictureWidth(), std::max(window_.PictureRows(), 1));
}

// The bar follows the mark; a mark dragged past the edge of the area scrolls the picture on.
void TQuickLookForm::DragMark(QuickLookMarks::Mark mark, std::int32_t line, int y)
{
    window_.Drag(mark, line);
    Picture->update();
    // Takes y in the picture's own coordinates and scrolls until kDragEdge pixels beyond it are in
    // view, as far as the picture reaches.
    Scroller->ensureVisible(0, y, 0, kDragEdge);
}

void TQuickLookForm::HoverUnderPointer()
{
    // Scrolling sends no mouse move, so the position is asked for. The picture's rectangle
    // includes the parts scrolled out of sight, hence the second test that the pointer is over the
    // visible area.
    const QPoint at = Picture->mapFromGlobal(QCursor::pos());
    if (Picture->rect().contains(at) && Scroller->viewport()->underMouse())
        window_.Hover(at.x(), at.y());
}

void TQuickLookForm::ShowPicture(const QuickLookImage& image, std::int32_t)
{
    // Comes before the scrolling below, because the bar's maximum follows from the picture's
    // height.
    Picture->resize(window_.PictureWidth(), std::max(window_.PictureRows(), 1));
    // No columns means there is nothing to draw: the old picture is cleared and the scroll
    // position left alone. The signal is sent only if window_ is complete, so an empty picture on
    // the way to a fuller one stays unannounced.
    if (image.columns == 0) {
        Picture->SetPicture(QImage());
        if (window_.Complete())
            emit pictureShown(true);
        return;
    }
    Picture->SetPicture(ImageOf(image));
    QScrollBar* bar = Scroller->verticalScrollBar();
    switch (startScroll_.PictureShown(false, image.turned, image.complete)) {
    case StartScroll::To::Top:
        bar->setValue(0);
        break;
    case StartScroll::To::Bottom:
        bar->setValue(bar->maximum());
        break;
    case StartScroll::To::Stay:
        break;
    }
    emit pictureShown(image.complete);
}

void TQuickLookForm::ShowNewPass(bool canTurnNorthUp)
{
    // This is what sets it apart from ShowNorthUpOffered, which changes only the check box and
    // leaves the starting scroll as it is. Disabling the box does not clear its tick.
    startScroll_.NewPass();
    NorthUp->setEnabled(canTurnNorthUp);
}

void TQuickLookForm::ShowNorthUpOffered(bool canTurnNorthUp)
{
    NorthUp->setEnabled(canTurnNorthUp);
}

void TQuickLookForm::ShowMarks()
{
    // Only asks for a repaint, so several calls in a row can end in a single drawing.
    Picture->update();
}

void TQuickLookForm::ShowCoastlinesChoice(bool shown)
{
    // Otherwise the tick set here would return to window_ through ChooseCoastlines.
    const QSignalBlocker quiet(Coasts);
    Coasts->setChecked(shown);
}

void TQuickLookForm::ShowOverlay(const PictureOverlay& overlay)
{
    Picture->SetOverlay(overlay);
    // True when there is a coast or a grid to draw; an overlay without either reports false.
    emit overlayShown(!overlay.coasts.empty() || !overlay.grid.empty());
}

void TQuickLookForm::ShowInfo(const std::string& text)
{
    Info->setText(QString::fromStdString(text));
}

void TQuickLookForm::ShowTitle(const std::string& title)
{
    setWindowTitle(QString::fromStdString(title));
}

void TQuickLookForm::Post(std::function<void()> task)
{
    // Never runs the task at once, even on the form's own thread, so the caller finishes its work
    // first.
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

} // namespace orbanex
