#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct chmFile;

namespace orbanex {

// A compiled HTML Help file, read with chmlib. Object paths start with "/", as "/index.html".
class ChmFile {
public:
    // Check IsOpen(): a missing or damaged file leaves it closed.
    explicit ChmFile(const std::string& path);

    bool IsOpen() const { return file_ != nullptr; }
    std::optional<std::string> Read(const std::string& objectPath) const;

    // From the file's system record; empty when it names none.
    const std::string& DefaultTopic() const { return defaultTopic_; }
    const std::string& ContentsFile() const { return contentsFile_; }

private:
    void ReadSystemRecord();

    std::unique_ptr<chmFile, void (*)(chmFile*)> file_;
    std::string defaultTopic_;
    std::string contentsFile_;
};

// One entry of a contents (.hhc) or index (.hhk) sitemap.
struct SitemapEntry {
    std::string name;
    std::string local; // the topic's path inside the help file, without a leading "/"
    int depth = 0;     // 0 for the outermost list
};

std::vector<SitemapEntry> ParseSitemap(const std::string& html);

} // namespace orbanex
