#pragma once

#include "scratchfolder.h"
#include "ui/mainform.h"

#include <memory>
#include <string>

#include <QAbstractItemView>
#include <QImage>
#include <QStringList>

namespace orbanex::test {

// A main window started in a fresh start folder, with the error box recording its texts.
class FormFixture {
public:
    FormFixture();
    FormFixture(const FormFixture&) = delete;
    FormFixture& operator=(const FormFixture&) = delete;
    ~FormFixture();

    TMainForm& Start();
    TMainForm& Form() { return *form_; }

    template <typename Widget> Widget* Find(const char* name)
    {
        return form_->findChild<Widget*>(name);
    }

    // The start folder, ending with a separator.
    const std::string& StartFolder() const { return start_.Path(); }
    std::string SettingsText() const;
    // The folder list's folder, without a trailing "/".
    std::string ShownFolder();

    // Chooses a listed name as the keyboard does; false when it is not listed.
    bool Select(const std::string& name);
    QStringList ListedNames();

    QStringList errors;
    QStringList notices;

private:
    ScratchFolder start_;
    std::string previousFolder_;
    std::unique_ptr<TMainForm> form_;
};

// Which of the candidate colours the text of a list view's row is painted in, allowing for the
// blending of antialiased text into the background.
QColor PaintedTextColour(QAbstractItemView& view, int row, const QList<QColor>& candidates);

} // namespace orbanex::test
