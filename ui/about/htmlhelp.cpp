/*
 * Finds the help window among the owner's direct children, or makes one there, then loads the file
 * and brings the window to the front.
 */
#include "htmlhelp.h"

#include "helpviewer.h"

namespace orbanex {

QWidget* HtmlHelpA(QWidget* owner, const std::string& path, unsigned int command, std::uintptr_t)
{
    if (command != HH_DISPLAY_TOPIC)
        return nullptr;
    // `owner` is dereferenced, so it must not be null.
    auto* viewer = owner->findChild<HelpViewer*>("HelpViewer", Qt::FindDirectChildrenOnly);
    if (!viewer)
        viewer = new HelpViewer(owner);
    viewer->Open(path);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

} // namespace orbanex
