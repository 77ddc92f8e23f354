#include "formfixture.h"

#include "fileio/folders.h"
#include "ui/errorbox.h"
#include "ui/folderlistbox.h"
#include "ui/namelistmodel.h"

#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include <QListView>

namespace orbanex::test {

FormFixture::FormFixture()
{
    previousFolder_ = CurrentFolder();
    if (::chdir(start_.Path().c_str()) != 0)
        throw std::runtime_error("cannot enter " + start_.Path());
    ErrorBox::SetRecorder([this](const QString& text) { errors << text; });
}

FormFixture::~FormFixture()
{
    form_.reset();
    ErrorBox::SetRecorder({});
    [[maybe_unused]] const int ignored = ::chdir(previousFolder_.c_str());
}

TMainForm& FormFixture::Start()
{
    form_ = std::make_unique<TMainForm>();
    return *form_;
}

std::string FormFixture::SettingsText() const
{
    const std::string path = start_.Path() + "orbanex.cfg";
    std::ifstream in(path, std::ios::binary);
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

bool RowHasColour(QAbstractItemView& view, int row, const QColor& colour)
{
    const QRect rect = view.visualRect(view.model()->index(row, 0));
    const QImage image = view.viewport()->grab(rect).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

} // namespace orbanex::test
