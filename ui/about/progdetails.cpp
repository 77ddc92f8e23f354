#include "progdetails.h"

#include "window/aboutfacts.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace orbanex {

namespace {

constexpr QSize kClientSize(292, 173);
// The window's outer size on the desktop it was designed for, which the centring uses.
constexpr QSize kOuterSize(300, 200);

template <typename Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(name);
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel* MakeCentredLabel(QWidget* parent, const char* name, QRect geometry)
{
    auto* label = Place(new QLabel(parent), name, geometry.x(), geometry.y(), geometry.width(),
                        geometry.height());
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

QPixmap RainbowPicture()
{
    QPixmap picture(64, 64);
    QPainter painter(&picture);
    QLinearGradient rainbow(0, 0, 64, 64);
    const QColor colours[] = {Qt::red,  QColor(255, 165, 0), Qt::yellow,         Qt::green,
                              Qt::blue, QColor(75, 0, 130),  QColor(148, 0, 211)};
    for (int i = 0; i < 7; ++i)
        rainbow.setColorAt(i / 6.0, colours[i]);
    painter.fillRect(picture.rect(), rainbow);
    return picture;
}

} // namespace

TProgDetails::TProgDetails()
{
    setObjectName("ProgDetails");
    setWindowTitle(kAboutCaption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Closing the main window ends the program even while this one is showing.
    setAttribute(Qt::WA_QuitOnClose, false);
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    setFont(font);
    setFixedSize(kClientSize);

    auto* panel = Place(new QFrame(this), "Panel1", 7, 7, 282, 130);
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* image = Place(new QLabel(panel), "Image1", 7, 7, 64, 64);
    image->setPixmap(RainbowPicture());

    QLabel* progname = MakeCentredLabel(panel, "progname", {80, 8, 193, 20});
    QFont bold = font;
    bold.setBold(true);
    progname->setFont(bold);
    MakeCentredLabel(panel, "Version", {80, 28, 193, 17});
    MakeCentredLabel(panel, "Date", {80, 48, 193, 14});
    MakeCentredLabel(panel, "Label3", {7, 83, 266, 13})->setText(kCreditLine);
    QLabel* contact = MakeCentredLabel(panel, "Label4", {4, 102, 269, 14});
    contact->setText(kContactLine);
    QFont arial("Arial");
    arial.setPixelSize(12);
    arial.setItalic(true);
    contact->setFont(arial);
    QPalette navy = contact->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    contact->setPalette(navy);

    auto* close = Place(new QPushButton("&Close", this), "Button1", 128, 146, 40, 22);
    connect(close, &QPushButton::clicked, this, [this] { Button1Click(); });

    FormCreate();
}

void TProgDetails::FormCreate()
{
    findChild<QLabel*>("progname")->setText(kProgramName);
    findChild<QLabel*>("Version")->setText(kVersionText);
    findChild<QLabel*>("Date")->setText(kDateText);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const ScreenPoint at =
        CentredOn(screen.width(), screen.height(), kOuterSize.width(), kOuterSize.height());
    move(at.left, at.top);
}

void TProgDetails::Button1Click()
{
    hide();
}

} // namespace orbanex
