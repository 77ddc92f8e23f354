/*
 * Builds a fixed-size about window from a table of pixel positions, with no Qt layouts. The
 * constructor creates the controls, naming each after its design entry, and then calls FormCreate,
 * which finds three of the labels by those names, sets their text and centres the window. The
 * button only hides the window, so the same object can be shown again.
 */
#include "progdetails.h"

#include "window/aboutfacts.h"
#include "window/formdesign.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace orbanex {

namespace {

namespace form = design::about;

// The box is relative to the widget's parent, so controls inside the panel are measured from the
// panel's corner. Returning the widget's own type lets calls be chained.
template <typename Widget> Widget* Place(Widget* widget, const design::Control& design)
{
    widget->setObjectName(design.name);
    widget->setGeometry(design.box.left, design.box.top, design.box.width, design.box.height);
    return widget;
}

QLabel* MakeCentredLabel(QWidget* parent, const design::Control& design)
{
    auto* label = Place(new QLabel(parent), design);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette palette = label->palette();
    // WindowText is the role a label draws its text in; the rest of the palette is kept.
    palette.setColor(QPalette::WindowText,
                     QColor(design.text.red, design.text.green, design.text.blue));
    label->setPalette(palette);
    return label;
}

QPixmap RainbowPicture()
{
    QPixmap picture(64, 64);
    QPainter painter(&picture);
    QLinearGradient rainbow(0, 0, 64, 64);
    const QColor colours[] = {Qt::red,  QColor(255, 165, 0), Qt::yellow,         Qt::green,
                              Qt::blue, QColor(75, 0, 130),  QColor(148, 0, 211)};
    // Seven colours have six gaps, so the stops run 0, 1/6 and so on up to 1. The divisor must be
    // 6.0: whole-number division would put the first six colours at 0.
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
    // CustomizeWindowHint turns off the default title bar hints, so only the ones listed are asked
    // for: there is no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Closing the main window ends the program even while this one is showing.
    setAttribute(Qt::WA_QuitOnClose, false);
    QFont font("MS Sans Serif");
    // Sized in pixels, not points, so that the text keeps its proportion to the pixel boxes.
    font.setPixelSize(form::kFontHeight);
    setFont(font);
    setFixedSize(form::kClientWidth, form::kClientHeight);

    auto* panel = Place(new QFrame(this), form::kPanel1);
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* image = Place(new QLabel(panel), form::kImage1);
    image->setPixmap(RainbowPicture());

    QLabel* progname = MakeCentredLabel(panel, form::kProgname);
    QFont bold = font;
    bold.setBold(form::kProgname.bold);
    progname->setFont(bold);
    MakeCentredLabel(panel, form::kVersion);
    MakeCentredLabel(panel, form::kDate);
    MakeCentredLabel(panel, form::kLabel3)->setText(kCreditLine);
    QLabel* contact = MakeCentredLabel(panel, form::kLabel4);
    contact->setText(kContactLine);
    QFont arial("Arial");
    arial.setPixelSize(form::kContactFontHeight);
    arial.setItalic(true);
    contact->setFont(arial);

    auto* close = Place(new QPushButton(form::kButton1.caption, this), form::kButton1);
    connect(close, &QPushButton::clicked, this, [this] { Button1Click(); });

    // Has to follow the creation of the labels: the lookups by name are used without a null check.
    FormCreate();
}

void TProgDetails::FormCreate()
{
    findChild<QLabel*>(form::kProgname.name)->setText(kProgramName);
    findChild<QLabel*>(form::kVersion.name)->setText(kVersionText);
    findChild<QLabel*>(form::kDate.name)->setText(kDateText);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // move() positions the window with its frame, so the outer size is used here and not the
    // client size given to setFixedSize.
    const ScreenPoint at =
        CentredOn(screen.width(), screen.height(), form::kOuterWidth, form::kOuterHeight);
    move(at.left, at.top);
}

void TProgDetails::Button1Click()
{
    hide();
}

} // namespace orbanex
