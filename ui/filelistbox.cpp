/*
 * Keeps the names in step with folder and masks: each setter stores its value, then runs Reread.
 */
#include "filelistbox.h"

#include "passfile/folderlisting.h"

namespace orbanex {

FileListBox::FileListBox(std::vector<std::string> masks, QWidget* parent)
    : QWidget(parent)
    , masks_(std::move(masks))
{
}

void FileListBox::SetFolder(const std::string& folder)
{
    folder_ = folder;
    Reread();
}

void FileListBox::SetMasks(std::vector<std::string> masks)
{
    masks_ = std::move(masks);
    Reread();
}

void FileListBox::Reread()
{
    // Until it is given a folder there is nothing to read.
    if (folder_.empty())
        return;
    // Cleared first, so that a failed listing leaves no names of the previous folder.
    names_.clear();
    try {
        names_ = ListPassFiles(folder_, masks_);
    } catch (...) {
        // Listeners see the emptied list before the caller gets the exception.
        emit changed();
        throw;
    }
    emit changed();
}

} // namespace orbanex
