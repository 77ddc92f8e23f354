#include "quicklookform.h"

#include "passfile/filekind.h"
#include "passfile/passtime.h"
#include "passfile/quicklook.h"
#include "passfile/utctime.h"
#include "quicklookview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orbanex {

namespace {

constexpr int kDefaultChannel = 4;
// The coarse first picture takes every fourth pixel and line of the full one.
constexpr int kCoarseFactor = 4;

// The picture as an 8-bit grey image, turned half a circle when shown north up.
QImage ImageOf(const QuickLookPicture& picture, bool turned)
{
    const std::vector<std::uint8_t> grey = StretchToGrey(picture);
    QImage image(picture.columns, picture.rows, QImage::Format_Grayscale8);
    for (int row = 0; row < picture.rows; ++row)
        std::copy_n(grey.data() +
                        static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.columns),
                    picture.columns, image.scanLine(row));
    return turned ? image.mirrored(true, true) : image;
}

} // namespace

TQuickLookForm::TQuickLookForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName("QuickLookForm");
    setWindowTitle("Orbanex - Quick look");
    resize(560, 640);

    Channel = new QComboBox(this);
    Channel->setObjectName("Channel");
    for (int channel = 1; channel <= kChannels; ++channel)
        Channel->addItem(QString("Channel %1").arg(channel));
    Channel->setCurrentIndex(kDefaultChannel - 1);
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

    connect(Channel, &QComboBox::currentIndexChanged, this, [this] { Redraw(); });
    connect(NorthUp, &QCheckBox::toggled, this, [this] { Redraw(); });
    connect(Picture, &QuickLookView::startDragged, this, &TQuickLookForm::startDragged);
    connect(Picture, &QuickLookView::endDragged, this, &TQuickLookForm::endDragged);
    connect(Picture, &QuickLookView::hovered, this,
            [this](std::int32_t line) { ShowHovered(line); });
}

TQuickLookForm::~TQuickLookForm()
{
    StopDecoding();
}

void TQuickLookForm::ShowPass(const PassDescription& pass)
{
    pass_ = pass;
    // Only level-1b passes say which way the satellite went.
    NorthUp->setEnabled(HasLevel1bRecords(pass.kind));
    Redraw();
}

void TQuickLookForm::SetRange(std::int32_t start, std::int32_t end)
{
    start_ = start;
    end_ = end;
    Picture->SetRange(start, end);
}

QString TQuickLookForm::InfoText() const
{
    return Info->text();
}

void TQuickLookForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (hasPicture_ && PictureWidth() != Picture->width())
        Redraw();
}

int TQuickLookForm::PictureWidth() const
{
    return std::clamp(Scroller->viewport()->width(), 1, kPixelsPerLine);
}

void TQuickLookForm::StopDecoding()
{
    ++generation_;
    if (decoder_.joinable())
        decoder_.join();
}

void TQuickLookForm::Redraw()
{
    StopDecoding();
    complete_ = false;
    hasPicture_ = false;
    Picture->SetPicture(QImage(), 0, false);
    if (pass_.name.empty()) {
        Picture->resize(PictureWidth(), 0);
        Info->setText("Select a pass file to see its picture.");
        complete_ = true;
        return;
    }
    const std::int32_t lines = std::max(pass_.layout.lineCount, 0);
    const int width = PictureWidth();
    const auto height = static_cast<int>(RowsForColumns(lines, width));
    Picture->resize(width, height);
    Picture->SetRange(start_, end_);
    Info->setText(QString());

    const std::uint64_t generation = generation_;
    const int channel = Channel->currentIndex() + 1;
    const bool northUp = NorthUp->isEnabled() && NorthUp->isChecked();
    decoder_ = std::thread([this, pass = pass_, generation, channel, northUp, width,
                            height]() mutable {
        const auto current = [this, generation] { return generation_ == generation; };
        const auto tell = [this, generation](const QString& message) {
            QMetaObject::invokeMethod(this, [this, generation, message] {
                if (generation_ != generation)
                    return;
                Info->setText(message);
                complete_ = true;
                emit pictureShown(true);
            });
        };
        try {
            // The lines' times and flags are read here, off the window's thread.
            if (!pass.times.Known() && pass.doNotUse.empty())
                ReadLineFacts(pass, current);
            if (!current())
                return;
            const std::string why = WhyNoQuickLook(pass);
            if (!why.empty())
                return tell(QString::fromStdString(why));
            for (const int factor : {kCoarseFactor, 1}) {
                const QuickLookPicture picture =
                    DecodeQuickLook(pass, channel, std::max(1, width / factor),
                                    std::max(1, height / factor), current);
                if (!current())
                    return;
                const bool turned = northUp && picture.northbound;
                const QImage image = ImageOf(picture, turned);
                QMetaObject::invokeMethod(this, [this, generation, image, turned, factor, pass] {
                    if (generation_ != generation)
                        return;
                    pass_ = pass;
                    hasPicture_ = true;
                    Deliver(generation, image, turned, factor == 1);
                });
            }
        } catch (const std::exception& error) {
            tell("no picture: " + QString::fromStdString(error.what()));
        }
    });
}

void TQuickLookForm::Deliver(std::uint64_t generation, const QImage& picture, bool turned,
                             bool complete)
{
    if (generation_ != generation)
        return;
    Picture->SetPicture(picture, pass_.layout.lineCount, turned);
    complete_ = complete;
    emit pictureShown(complete);
}

void TQuickLookForm::ShowHovered(std::int32_t line)
{
    if (!hasPicture_)
        return;
    QString text = QString("Line %1, %2")
                       .arg(line)
                       .arg(QString::fromStdString(SecondsToMinSec(line / kLinesPerSecond)));
    const std::int64_t time = pass_.times.Of(line);
    if (time != kNoTime)
        text += ", " + QString::fromStdString(IsoUtc(time));
    Info->setText(text);
}

} // namespace orbanex
