// Feeds arbitrary bytes to the settings reader as the text of orbanex.cfg.
#include "settings/integertext.h"
#include "settings/settingsfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

class DiscardingTarget : public orbanex::SettingsTarget {
public:
    void SetDataFolder(const std::string&) override {}
    void ShowFolder(const std::string& folder) override
    {
        if (folder.empty())
            std::abort(); // only an existing folder is shown
    }
    void SetTop(std::int32_t) override {}
    void SetLeft(std::int32_t) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DiscardingTarget target;
    try {
        orbanex::ApplySettings(std::string(reinterpret_cast<const char*>(data), size), target);
    } catch (const orbanex::ConvertError&) {
    }
    return 0;
}
