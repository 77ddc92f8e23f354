/*
 * Opens a compiled help file through chmlib and copies objects out of it whole, as strings. The
 * constructor goes straight on to the system record, fetched through the same Read that callers
 * use, so the default topic and contents path are settled before anyone can ask for them. Sitemap
 * parsing needs no open file: it takes text already read and returns a flat list in document
 * order, where the depth of each entry carries the nesting.
 */
#include "chmfile.h"

#include "passfile/asciicase.h"

#include <algorithm>
#include <cctype>
#include <chm_lib.h>
#include <cstring>

namespace orbanex {

namespace {

std::string WithLeadingSlash(std::string path)
{
    return !path.empty() && path.front() == '/' ? path : "/" + path;
}

// Low byte first: 0x34 0x12 gives 0x1234. The casts keep a byte of 0x80 or more from being
// sign-extended over the high byte. The caller must make sure that at + 1 is inside the string.
std::uint16_t ReadWord(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// The value of `name="..."` in a tag's attributes, the name in any letter case.
std::string AttributeValue(const std::string& attributes, const std::string& name)
{
    // Searching is done in the lowered copy but the value is cut from the original, so it keeps
    // its letter case. `name` itself must be given in lower case.
    const std::string lower = AsciiLower(attributes);
    for (auto at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1)) {
        auto next = lower.find_first_not_of(" \t\r\n", at + name.size());
        // Skips a hit that is the tail of a longer word, as "name" in "filename", or that has no
        // "=" after it.
        if ((at > 0 && std::isalnum(static_cast<unsigned char>(lower[at - 1]))) ||
            next == std::string::npos || lower[next] != '=')
            continue;
        next = lower.find_first_not_of(" \t\r\n", next + 1);
        if (next == std::string::npos || lower[next] != '"')
            continue;
        const auto end = attributes.find('"', next + 1);
        return end == std::string::npos ? std::string()
                                        : attributes.substr(next + 1, end - next - 1);
    }
    return {};
}

} // namespace

ChmFile::ChmFile(const std::string& path)
    : file_(::chm_open(path.c_str()), ::chm_close)
{
    if (file_)
        ReadSystemRecord();
}

std::optional<std::string> ChmFile::Read(const std::string& objectPath) const
{
    chmUnitInfo unit{};
    if (!file_ || ::chm_resolve_object(file_.get(), WithLeadingSlash(objectPath).c_str(), &unit) !=
                      CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(unit.length), '\0');
    const auto got =
        ::chm_retrieve_object(file_.get(), &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                              static_cast<LONGINT64>(unit.length));
    // A short read counts as failure, so no caller sees a string whose end is still NUL filler.
    if (static_cast<LONGUINT64>(got) != unit.length)
        return std::nullopt;
    return bytes;
}

// The system record: a 4-byte version, then entries of a 2-byte code, a 2-byte length and that
// many bytes of text ending in a NUL. Code 0 names the contents file, code 2 the default topic.
void ChmFile::ReadSystemRecord()
{
    const std::optional<std::string> system = Read("/#SYSTEM");
    if (!system)
        return;
    // A default topic "index.html" has length 11 with its NUL, so an entry at 4 is followed by one
    // at 19.
    for (std::size_t at = 4; at + 4 <= system->size();) {
        const std::uint16_t code = ReadWord(*system, at);
        const std::uint16_t length = ReadWord(*system, at + 2);
        // An entry that claims more bytes than remain ends the walk; what earlier entries set is
        // kept.
        if (at + 4 + length > system->size())
            break;
        // Stops at the first NUL or at the entry's length, so text without a NUL cannot run into
        // the next entry.
        const std::string text(system->c_str() + at + 4,
                               ::strnlen(system->c_str() + at + 4, length));
        if (code == 0)
            contentsFile_ = WithLeadingSlash(text);
        else if (code == 2)
            defaultTopic_ = WithLeadingSlash(text);
        at += 4 + length;
    }
}

std::vector<SitemapEntry> ParseSitemap(const std::string& html)
{
    std::vector<SitemapEntry> entries;
    SitemapEntry entry;
    // The first <ul> raises this to 0, the outermost depth; an object outside any list is also
    // given 0 by the max below.
    int depth = -1;
    for (auto open = html.find('<'); open != std::string::npos; open = html.find('<', open + 1)) {
        const auto close = html.find('>', open);
        if (close == std::string::npos)
            break;
        std::string tag = html.substr(open + 1, close - open - 1);
        // The slash has to go before the name is cut, since a slash also ends a name and "/ul"
        // would give an empty one.
        const bool closing = !tag.empty() && tag.front() == '/';
        if (closing)
            tag.erase(0, 1);
        const auto nameEnd = tag.find_first_of(" \t\r\n/");
        const std::string name = AsciiLower(tag.substr(0, nameEnd));
        const std::string attributes = nameEnd == std::string::npos ? "" : tag.substr(nameEnd);
        if (name == "ul") {
            depth += closing ? -1 : 1;
        } else if (name == "object") {
            if (closing && !entry.name.empty())
                entries.push_back(entry);
            // Runs for both <object> and </object>, after a finished entry is stored, so no name
            // or path leaks into the next entry.
            entry = SitemapEntry{{}, {}, std::max(depth, 0)};
        } else if (name == "param") {
            const std::string param = AttributeValue(attributes, "name");
            if (param == "Name")
                entry.name = AttributeValue(attributes, "value");
            else if (param == "Local")
                entry.local = AttributeValue(attributes, "value");
        }
        open = close;
    }
    return entries;
}

} // namespace orbanex
