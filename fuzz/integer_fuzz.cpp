// Feeds arbitrary bytes to the integer conversion; what it accepts must print back the same way.
#include "settings/integertext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const std::int32_t value = orbanex::StrToInt(text);
        if (orbanex::StrToInt(std::to_string(value)) != value)
            std::abort();
        if (text.find_first_not_of("+-0123456789") != std::string::npos)
            std::abort();
    } catch (const orbanex::ConvertError&) {
    }
    return 0;
}
