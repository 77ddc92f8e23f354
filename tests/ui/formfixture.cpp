/*
 * Runs the main form in a scratch folder and gives tests simple ways to read and work its lists.
 * The constructor enters the folder and diverts message boxes into errors and notices; tests then
 * put files there and call Start, which must come before the list helpers. The destructor undoes
 * all this in reverse. PaintedTextColour stands apart and works on any item view.
 */
#include "formfixture.h"

#include "fileio/folders.h"
#include "ui/errorbox.h"
#include "ui/folderlistbox.h"
#include "ui/namelistmodel.h"

#include <array>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include <QListView>

namespace orbanex::test {

FormFixture::FormFixture()
{
    previousFolder_ = CurrentFolder();
    // Throws before the recorder is set, as no destructor runs after a failed constructor to take
    // it away again.
    if (::chdir(start_.Path().c_str()) != 0)
        throw std::runtime_error("cannot enter " + start_.Path());
    // The recorder holds this fixture's address, so it must be cleared before the fixture goes.
    ErrorBox::SetRecorder([this](const QString& text, ErrorBox::Icon icon) {
        (icon == ErrorBox::Icon::Error ? errors : notices) << text;
    });
}

FormFixture::~FormFixture()
{
    // The form goes first, while messages are still recorded and the start folder is still
    // current.
    form_.reset();
    ErrorBox::SetRecorder({});
    [[maybe_unused]] const int ignored = ::chdir(previousFolder_.c_str());
}

// Returns the form without showing it. Another call replaces it, and references to the earlier
// form then dangle.
TMainForm& FormFixture::Start()
{
    form_ = std::make_unique<TMainForm>();
    return *form_;
}

std::string FormFixture::SettingsText() const
{
    const std::string path = start_.Path() + "orbanex.cfg";
    std::ifstream in(path, std::ios::binary);
    // The substitute text tells a missing file from an empty one.
    return in ? ReadWholeFile(path) : "(no settings file)";
}

std::string FormFixture::ShownFolder()
{
    return Find<FolderListBox>("Dir001")->Folder();
}

QStringList FormFixture::ListedNames()
{
    QStringList names;
    const auto* model = Find<QListView>("FileList")->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

// Makes the row current as code would, without a mouse or key event; false when the name is not
// listed.
bool FormFixture::Select(const std::string& name)
{
    auto* list = Find<QListView>("FileList");
    const auto* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(NameListModel::NameRole).toByteArray().toStdString() == name) {
            list->setCurrentIndex(index);
            return true;
        }
    }
    return false;
}

// Finds the candidate whose line from the background colour passes nearest the strongest ink. On
// white, ink offset (-128, -128, -64) is half of navy with almost no residual, while teal leaves
// about 3,400. A row without ink gives an invalid colour.
QColor PaintedTextColour(QAbstractItemView& view, int row, const QList<QColor>& candidates)
{
    const QRect rect = view.visualRect(view.model()->index(row, 0));
    const QImage image = view.viewport()->grab(rect).toImage();
    const QColor background = view.palette().color(QPalette::Base);
    const auto offset = [&background](const QColor& c) {
        return std::array<double, 3>{double(c.red() - background.red()),
                                     double(c.green() - background.green()),
                                     double(c.blue() - background.blue())};
    };
    const auto dot = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };

    // The strongest ink pixel: antialiased text blends the text colour into the background.
    std::array<double, 3> ink{};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const auto candidate = offset(image.pixelColor(x, y));
            if (dot(candidate, candidate) > dot(ink, ink))
                ink = candidate;
        }

    QColor best;
    double bestResidual = 1e18;
    for (const QColor& colour : candidates) {
        const auto direction = offset(colour);
        const double share = dot(ink, direction) / dot(direction, direction);
        std::array<double, 3> residual{};
        for (int i = 0; i < 3; ++i)
            residual[i] = ink[i] - share * direction[i];
        // A candidate equal to the background divides zero by zero; the NaN fails this test, so it
        // is never chosen.
        if (share > 0 && dot(residual, residual) < bestResidual) {
            bestResidual = dot(residual, residual);
            best = colour;
        }
    }
    return best;
}

} // namespace orbanex::test
