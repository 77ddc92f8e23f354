#include "quicklookform.h"

#include "passfile/quicklook.h"
#include "quicklookview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orbanex {

namespace {

QImage ImageOf(const QuickLookImage& picture)
{
    QImage image(picture.columns, picture.rows, QImage::Format_Grayscale8);
    for (int row = 0; row < picture.rows; ++row)
        std::copy_n(picture.grey.data() +
                        static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.columns),
                    picture.columns, image.scanLine(row));
    return image;
}

} // namespace

TQuickLookForm::TQuickLookForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , window_(static_cast<QuickLookDisplay&>(*this))
{
    setObjectName("QuickLookForm");
    setWindowTitle("Orbanex - Quick look");
    resize(560, 640);

    Channel = new QComboBox(this);
    Channel->setObjectName("Channel");
    for (int channel = 1; channel <= kChannels; ++channel)
        Channel->addItem(QString("Channel %1").arg(channel));
    Channel->setCurrentIndex(QuickLookWindow::kFirstChannel - 1);
    NorthUp = new QCheckBox("North up", this);
    NorthUp->setObjectName("NorthUp");

    Picture = new QuickLookView;
    Picture->setObjectName("Picture");
    Scroller = new QScrollArea(this);
    Scroller->setObjectName("Scroller");
    Scroller->setWidget(Picture);
    Scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Info = new QLabel(this);
    Info->setObjectName("Info");
    Info->setWordWrap(true);

    auto* choices = new QHBoxLayout;
    choices->addWidget(Channel);
    choices->addWidget(NorthUp);
    choices->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(Scroller, 1);
    layout->addWidget(Info);

    connect(Channel, &QComboBox::currentIndexChanged, this,
            [this](int index) { window_.SetChannel(index + 1); });
    connect(NorthUp, &QCheckBox::toggled, this,
            [this](bool northUp) { window_.SetNorthUp(northUp); });
    connect(Picture, &QuickLookView::startDragged, this, &TQuickLookForm::startDragged);
    connect(Picture, &QuickLookView::endDragged, this, &TQuickLookForm::endDragged);
    connect(Picture, &QuickLookView::hovered, this,
            [this](std::int32_t line) { window_.Hover(line); });
    Scroller->viewport()->installEventFilter(this);
    window_.SetWidth(ViewportWidth());
}

TQuickLookForm::~TQuickLookForm() = default;

void TQuickLookForm::ShowPass(const PassDescription& pass)
{
    window_.ShowPass(pass);
    NorthUp->setEnabled(window_.CanTurnNorthUp());
}

void TQuickLookForm::SetRange(std::int32_t start, std::int32_t end)
{
    Picture->SetRange(start, end);
}

QString TQuickLookForm::InfoText() const
{
    return Info->text();
}

// The picture takes the width of the area it is shown in, once that is laid out.
bool TQuickLookForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Scroller->viewport() && event->type() == QEvent::Resize)
        window_.SetWidth(ViewportWidth());
    return QWidget::eventFilter(watched, event);
}

int TQuickLookForm::ViewportWidth() const
{
    return std::clamp(Scroller->viewport()->width(), 1, kPixelsPerLine);
}

void TQuickLookForm::ShowPicture(const QuickLookImage& image, std::int32_t lineCount)
{
    Picture->resize(window_.PictureWidth(), window_.PictureRows());
    if (image.columns == 0) {
        Picture->SetPicture(QImage(), 0, false);
        if (window_.Complete())
            emit pictureShown(true);
        return;
    }
    Picture->SetPicture(ImageOf(image), lineCount, image.turned);
    emit pictureShown(image.complete);
}

void TQuickLookForm::ShowInfo(const std::string& text)
{
    Info->setText(QString::fromStdString(text));
}

void TQuickLookForm::Post(std::function<void()> task)
{
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

} // namespace orbanex
