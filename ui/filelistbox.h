#pragma once

#include <string>
#include <vector>

#include <QWidget>

namespace orbanex {

// The hidden list of the pass files in the browser's folder: its names feed the visible list.
// Once it has a folder, every change of folder or masks re-reads it and signals changed().
class FileListBox : public QWidget {
    Q_OBJECT

public:
    FileListBox(std::vector<std::string> masks, QWidget* parent);

    const std::string& Folder() const { return folder_; }
    const std::vector<std::string>& Names() const { return names_; }

    // A folder that cannot be read leaves the list empty, signals changed() and throws FileError.
    void SetFolder(const std::string& folder);
    void SetMasks(std::vector<std::string> masks);

signals:
    void changed();

private:
    void Reread();

    std::string folder_;
    std::vector<std::string> masks_;
    std::vector<std::string> names_;
};

} // namespace orbanex
