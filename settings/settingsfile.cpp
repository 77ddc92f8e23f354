/*
 * Writes the window's settings as text and applies them back through a SettingsTarget. Loading
 * reads the whole file and closes it before anything is applied, then takes the lines strictly in
 * the order saving wrote them. The folder passes through the foldertext conversions, the edges
 * through StrToInt.
 */
#include "settingsfile.h"

#include "fileio/filehandle.h"
#include "fileio/folders.h"
#include "foldertext.h"
#include "integertext.h"

#include <utility>

namespace orbanex {

namespace {

// Reads line after line of a text; past its end every line is empty.
class LineReader {
public:
    explicit LineReader(std::string text)
        : text_(std::move(text))
    {
    }

    std::string Next()
    {
        if (at_ >= text_.size())
            return {};
        auto end = text_.find('\n', at_);
        if (end == std::string::npos)
            end = text_.size();
        std::string line = text_.substr(at_, end - at_);
        // Steps past the line feed. After a last line without one, at_ is one beyond the size,
        // which the check above also takes as the end.
        at_ = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    }

private:
    std::string text_;
    std::size_t at_ = 0;
};

} // namespace

void SaveSettings(const std::string& path, const std::string& dataFolder, std::int32_t top,
                  std::int32_t left)
{
    const std::string text = FolderForSettings(dataFolder) + "\r\n" + std::to_string(top) + "\r\n" +
                             std::to_string(left) + "\r\n";
    FileHandle file = FileHandle::CreateForWriting(path);
    file.WriteAll(text.data(), text.size());
    file.Close();
}

void LoadSettings(const std::string& path, SettingsTarget& target)
{
    if (!PathExists(path))
        return;
    FileHandle file = FileHandle::OpenForReading(path);
    const std::string text = file.ReadToEnd();
    file.Close();
    ApplySettings(text, target);
}

void ApplySettings(const std::string& text, SettingsTarget& target)
{
    LineReader lines(text);
    const std::string folder = FolderFromSettings(lines.Next());
    target.SetDataFolder(folder);
    // Returns before the edges are parsed, so with a missing folder a malformed number goes
    // unnoticed.
    if (!FolderExists(folder))
        return;
    target.ShowFolder(folder);
    target.SetTop(StrToInt(lines.Next()));
    target.SetLeft(StrToInt(lines.Next()));
}

} // namespace orbanex
