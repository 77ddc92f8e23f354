#pragma once

#include <cstdint>
#include <string>

namespace orbanex {

// The settings file: three lines ended by CR LF, the data folder (ending with the separator, in
// the character set of foldertext.h), then the main window's top edge, then its left edge, in
// screen pixels.
inline constexpr const char* kSettingsFileName = "orbanex.cfg";

// What loading applies, in this order; the window supplies it.
class SettingsTarget {
public:
    virtual ~SettingsTarget() = default;
    virtual void SetDataFolder(const std::string& folder) = 0;
    // Moves the file browser to the folder, which exists.
    virtual void ShowFolder(const std::string& folder) = 0;
    virtual void SetTop(std::int32_t top) = 0;
    virtual void SetLeft(std::int32_t left) = 0;
};

// Creates or replaces the file at `path`.
void SaveSettings(const std::string& path, const std::string& dataFolder, std::int32_t top,
                  std::int32_t left);

// Without a file at `path`, does nothing. Otherwise sets the data folder to line 1; stops there
// when no such folder exists; else shows the folder, then applies the top and left edges from
// lines 2 and 3. A line that is not a whole number, a missing one included, throws ConvertError
// with what was applied before it left in place. Lines may end with CR LF or LF alone.
void LoadSettings(const std::string& path, SettingsTarget& target);

// What LoadSettings does with the file's text once read.
void ApplySettings(const std::string& text, SettingsTarget& target);

} // namespace orbanex
