#include "argumenttext.h"

#include "fileio/filehandle.h"
#include "quotedname.h"

#include <charconv>
#include <cmath>

namespace orbanex {

std::string Shown(const std::string& text)
{
    const std::string quoted = QuotedName(text);
    return quoted == text ? "'" + text + "'" : quoted;
}

std::optional<double> Number(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::vector<std::optional<double>> NumbersOf(const std::string& text)
{
    std::vector<std::optional<double>> numbers;
    std::size_t from = 0;
    for (std::size_t comma = text.find(','); comma != std::string::npos;
         from = comma + 1, comma = text.find(',', from))
        numbers.push_back(Number(text.substr(from, comma - from)));
    numbers.push_back(Number(text.substr(from)));
    return numbers;
}

std::optional<std::string> SmallFileText(const std::string& path, std::int64_t largest)
{
    const FileHandle file = FileHandle::OpenForReading(path);
    if (!file.IsRegular() || file.Size() > largest)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(file.Size()), '\0');
    file.ReadExactlyAt(text.data(), text.size(), 0);
    return text;
}

} // namespace orbanex
