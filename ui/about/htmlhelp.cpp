#include "htmlhelp.h"

#include "fileio/folders.h"
#include "helpviewer.h"

namespace orbanex {

namespace {

std::string InFolder(const std::string& folder, const std::string& name)
{
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace

QWidget* HtmlHelpA(QWidget* owner, const std::string& path, unsigned int command, std::uintptr_t)
{
    if (command != HH_DISPLAY_TOPIC)
        return nullptr;
    auto* viewer = owner->findChild<HelpViewer*>("HelpViewer", Qt::FindDirectChildrenOnly);
    if (!viewer)
        viewer = new HelpViewer(owner);
    viewer->Open(path);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

std::string FindHelpFile(const std::string& startFolder, const std::string& programFolder,
                         const std::string& dataFolder)
{
    for (const std::string& folder : {startFolder, programFolder, dataFolder}) {
        const std::string path = InFolder(folder, kHelpFileName);
        if (PathExists(path))
            return path;
    }
    return startFolder + kHelpFileName;
}

} // namespace orbanex
