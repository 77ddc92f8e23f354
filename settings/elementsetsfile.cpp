/*
 * Turns a setting into lines, the path first, and splits such text back into the same fields.
 * Saving builds the whole text before a pending file takes it; loading gives up early on a missing
 * or unsuitable file.
 */
#include "elementsetsfile.h"

#include "fileio/folders.h"
#include "fileio/pendingfile.h"
#include "fileio/smallfile.h"

namespace orbanex {

namespace {

// A path and a few dozen lines of offsets; anything far longer was never written here.
constexpr std::int64_t kLargestSettingFile = 64 << 10;

} // namespace

void SaveElementSetsSetting(const std::string& path, const ElementSetsSetting& setting)
{
    // An empty path still takes its line, or the first of `lines` would be read back as the path.
    std::string text = setting.path + "\r\n";
    for (const std::string& line : setting.lines)
        text += line + "\r\n";
    PendingFile file(path);
    file.File().WriteAll(text.data(), text.size());
    file.Commit();
}

std::optional<ElementSetsSetting> LoadElementSetsSetting(const std::string& path)
{
    if (!PathExists(path))
        return std::nullopt;
    const auto text = SmallFileText(path, kLargestSettingFile);
    if (!text)
        return std::nullopt;
    ElementSetsSetting setting;
    bool first = true;
    // The LF that ends the text starts no further line: "a\r\nb\r\n" gives "a" and "b", then
    // `from` is 6, the size. Blank lines between others are kept.
    for (std::size_t from = 0; from < text->size();) {
        std::size_t end = text->find('\n', from);
        if (end == std::string::npos)
            end = text->size();
        std::string line = text->substr(from, end - from);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (first)
            setting.path = std::move(line);
        else
            setting.lines.push_back(std::move(line));
        first = false;
        from = end + 1;
    }
    return setting;
}

} // namespace orbanex
