// Feeds arbitrary bytes as a listed file name to the extension scan, the kind test, the list
// colour and the crop name, checking what each promises.
#include "crop/cropname.h"
#include "passfile/filekind.h"
#include "window/extcolour.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string name(reinterpret_cast<const char*>(data), size);

    const std::string ext = orbanex::ExtensionOf(name);
    Check(ext.empty() || (ext.front() == '.' && ext.size() >= 2 && EndsWith(name, ext)));

    const int kind = orbanex::CodeOf(orbanex::KindForExt(ext));
    Check(kind >= 1 && kind <= 4);

    const orbanex::Rgb colour = orbanex::ExtColour(name);
    for (const int part : {colour.red, colour.green, colour.blue})
        Check(part == 0 || part == 128);

    const std::string suffix = orbanex::CropSuffix(ext);
    const std::string cropName = orbanex::MakeCropName("/data/", name, ext, 12, 3400, suffix);
    Check(cropName.rfind("/data/", 0) == 0);
    Check(EndsWith(cropName, "-12-3400" + suffix));
    return 0;
}
