// View > Element Sets...: the file of two-line element sets that places passes from their orbit.
#include "fileio/paths.h"
#include "mainwindow.h"

namespace orbanex {

void MainWindow::ElementSetsClick()
{
    Handle([this] {
        if (cropping_)
            return;
        const std::string& chosen = elementSets_.Chosen();
        const auto path = view_.AskForElementSets(chosen.empty() ? WithSeparator(folder_) : chosen);
        if (!path)
            return;
        elementSets_.Choose(settingsFolder_, *path);
        if (state_.SelectedName.empty())
            return;
        // The selected pass is placed again by the sets chosen, and its picture takes their coasts.
        lineFacts_.Start(pass_, elementSets_);
        factsPending_ = true;
    });
}

} // namespace orbanex
