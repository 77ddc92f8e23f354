/*
 * Shows help topics in a text browser that loads them from a ChmFile instead of from disk. Opening
 * a file hands it to the browser, fills the contents tree and shows the default topic. After that,
 * links within the help and clicks in the tree set a chm: URL as the browser's source, and Qt
 * calls loadResource to turn that URL back into an object path and read its bytes. The window and
 * the browser share ownership of the file.
 */
#include "helpviewer.h"

#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orbanex {

namespace {

constexpr const char* kScheme = "chm";
constexpr int kTopicRole = Qt::UserRole;

// "/index.html" becomes chm:/index.html. The URL carries only the path, so which file it is read
// from depends on the last SetFile.
QUrl TopicUrl(const std::string& objectPath)
{
    QUrl url;
    url.setScheme(kScheme);
    url.setPath(QString::fromStdString(objectPath));
    return url;
}

} // namespace

ChmBrowser::ChmBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
    // Links within the help file stay here; any other goes to the desktop's own program. The
    // browser would take every scheme but its own files for an outside link.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        // Relative links count from the topic on show: "c.html" in chm:/a/b.html becomes
        // chm:/a/c.html and so keeps the scheme tested below.
        const QUrl target = source().resolved(link);
        if (target.scheme() == kScheme)
            setSource(target);
        else
            QDesktopServices::openUrl(target);
    });
}

void ChmBrowser::ShowTopic(const std::string& objectPath)
{
    setSource(TopicUrl(objectPath));
}

// Qt asks here for the topic and also for its pictures and style sheets. The kind is not examined
// for chm: URLs: the raw bytes go back and Qt decodes them. An object that cannot be read gives an
// invalid QVariant.
QVariant ChmBrowser::loadResource(int type, const QUrl& name)
{
    if (name.scheme() != kScheme || !file_)
        return QTextBrowser::loadResource(type, name);
    const std::optional<std::string> bytes = file_->Read(name.path().toStdString());
    if (!bytes)
        return {};
    return QByteArray::fromStdString(*bytes);
}

HelpViewer::HelpViewer(QWidget* owner)
    : QWidget(owner, Qt::Window)
{
    // HtmlHelpA finds an existing window by this name, so the two must change together.
    setObjectName("HelpViewer");
    resize(800, 560);

    auto* back = new QPushButton("< Back", this);
    back->setObjectName("Back");
    auto* forward = new QPushButton("Forward >", this);
    forward->setObjectName("Forward");
    contents_ = new QTreeWidget(this);
    contents_->setObjectName("Contents");
    contents_->setHeaderHidden(true);
    browser_ = new ChmBrowser(this);
    browser_->setObjectName("Topic");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    auto* splitter = new QSplitter(this);
    splitter->addWidget(contents_);
    splitter->addWidget(browser_);
    splitter->setSizes({220, 580});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter);

    // The browser's signals report only changes, so the buttons need their starting state set
    // here.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(browser_->documentTitle()); });
    connect(contents_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        browser_->ShowTopic(item->data(0, kTopicRole).toString().toStdString());
    });
}

void HelpViewer::Open(const std::string& path)
{
    file_ = std::make_shared<ChmFile>(path);
    // Must come before ShowTopic, which reads through the browser's own pointer.
    browser_->SetFile(file_);
    browser_->clearHistory();
    contents_->clear();
    // A file that opens but names no default topic also ends here, with the tree already emptied.
    if (!file_->IsOpen() || file_->DefaultTopic().empty()) {
        setWindowTitle("No help");
        // The path is put into HTML, so a "<" or "&" in a file name must be escaped to show as
        // itself.
        browser_->setHtml("<h3>No help</h3><p>The help file <b>" +
                          QFile::decodeName(QByteArray::fromStdString(path)).toHtmlEscaped() +
                          "</b> could not be opened.</p>");
        return;
    }
    FillContents();
    browser_->ShowTopic(file_->DefaultTopic());
}

void HelpViewer::FillContents()
{
    const std::optional<std::string> sitemap = file_->Read(file_->ContentsFile());
    // Without readable contents the tree stays empty, and Open still shows the default topic.
    if (!sitemap)
        return;
    std::vector<QTreeWidgetItem*> parents;
    for (const SitemapEntry& entry : ParseSitemap(*sitemap)) {
        // Cuts the stack back to the entry's ancestors. For depths 0, 1, 1, 0, the second and
        // third entries both find only the first on the stack and become its children; the fourth
        // finds it empty and goes to the top level.
        parents.resize(static_cast<std::size_t>(entry.depth));
        auto* item =
            parents.empty() ? new QTreeWidgetItem(contents_) : new QTreeWidgetItem(parents.back());
        item->setText(0, QString::fromStdString(entry.name));
        // ShowTopic wants the leading "/" that sitemap paths lack.
        item->setData(0, kTopicRole, QString::fromStdString("/" + entry.local));
        parents.push_back(item);
    }
    contents_->expandAll();
}

} // namespace orbanex
