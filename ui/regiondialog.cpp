/*
 * Asks for the four edges of a region in a modal dialog and hands back what was typed, as text.
 * Ask builds the dialog from the texts it is given, runs it and reads the fields back through
 * Texts. Nothing is checked or turned into numbers here, so the caller has to expect empty or
 * unreadable entries.
 */
#include "regiondialog.h"

#include "window/formdesign.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orbanex {

namespace {

namespace form = design::region;

// The field belongs to `parent` from the start, while `layout` joins the dialog only once its rows
// are in.
QLineEdit* Field(const design::Control& design, const std::string& text, QFormLayout* layout,
                 QWidget* parent)
{
    auto* field = new QLineEdit(QString::fromStdString(text), parent);
    field->setObjectName(design.name);
    layout->addRow(QString(design.caption), field);
    return field;
}

} // namespace

TRegionDialog::TRegionDialog(const MainView::RegionTexts& shown, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("RegionDialog");
    setWindowTitle(form::kCaption);
    auto* fields = new QFormLayout;
    South = Field(form::kSouth, shown.south, fields, this);
    West = Field(form::kWest, shown.west, fields, this);
    North = Field(form::kNorth, shown.north, fields, this);
    East = Field(form::kEast, shown.east, fields, this);
    auto* hint = new QLabel(form::kHint, this);
    hint->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(form::kOk.name);
    buttons->button(QDialogButtonBox::Ok)->setText(form::kOk.caption);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(form::kCancel.name);
    buttons->button(QDialogButtonBox::Cancel)->setText(form::kCancel.caption);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    South->setFocus();
    South->selectAll();
}

MainView::RegionTexts TRegionDialog::Texts() const
{
    // Filled by position, and all four are strings, so the compiler would not notice two of them
    // swapped.
    return {South->text().toStdString(), West->text().toStdString(), North->text().toStdString(),
            East->text().toStdString()};
}

std::optional<MainView::RegionTexts> TRegionDialog::Ask(const MainView::RegionTexts& shown,
                                                        QWidget* parent)
{
    TRegionDialog dialog(shown, parent);
    // Cancel, Esc and the caption's close button all end here; fields emptied and accepted with OK
    // still come back as texts.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Texts();
}

} // namespace orbanex
