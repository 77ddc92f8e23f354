#pragma once

#include "chmfile.h"

#include <memory>
#include <string>

#include <QTextBrowser>
#include <QWidget>

class QTreeWidget;

namespace orbanex {

// Shows the topics of a compiled HTML Help file: links, pictures and style sheets come from the
// file itself.
class ChmBrowser : public QTextBrowser {
    Q_OBJECT

public:
    explicit ChmBrowser(QWidget* parent);

    void SetFile(std::shared_ptr<const ChmFile> file) { file_ = std::move(file); }
    // A topic's path inside the file, "/index.html".
    void ShowTopic(const std::string& objectPath);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    std::shared_ptr<const ChmFile> file_;
};

// The help window: the contents on the left, the topic on the right, Back and Forward above.
class HelpViewer : public QWidget {
    Q_OBJECT

public:
    explicit HelpViewer(QWidget* owner);

    // Shows the file's default topic, or a message when the file cannot be opened.
    void Open(const std::string& path);

private:
    void FillContents();

    std::shared_ptr<const ChmFile> file_;
    QTreeWidget* contents_ = nullptr;
    ChmBrowser* browser_ = nullptr;
};

} // namespace orbanex
