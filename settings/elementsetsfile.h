#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orbanex {

// The element sets chosen in the window, kept in a file of its own beside the settings file: its
// first line the path of the file of two-line element sets (empty: none chosen), then any lines
// the user wrote there (each spacecraft's clock offset and attitude), kept as they stand. Lines
// end in CR LF; LF alone is read too.
inline constexpr const char* kElementSetsFileName = "orbanex-tle.cfg";

struct ElementSetsSetting {
    std::string path;
    std::vector<std::string> lines;

    bool operator==(const ElementSetsSetting&) const = default;
};

// Creates or replaces the file at `path`, a link there itself replaced, never written through.
// Throws FileError.
void SaveElementSetsSetting(const std::string& path, const ElementSetsSetting& setting);

// The setting in the file at `path`; nothing when there is no file, or when it is no small regular
// file (a link to a device or a huge file is never read whole). Throws FileError for a file that
// cannot be read.
std::optional<ElementSetsSetting> LoadElementSetsSetting(const std::string& path);

} // namespace orbanex
