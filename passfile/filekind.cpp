#include "filekind.h"

#include "asciicase.h"

namespace orbanex {

bool HasLevel1bRecords(int kind)
{
    return kind == kKindStandard || kind == kKindDundee;
}

std::int64_t RecordSize(int kind)
{
    switch (kind) {
    case kKindSmis:
        return 13798;
    case kKindEumetcast:
        return 13864;
    default:
        return 15872;
    }
}

std::string ExtensionOf(const std::string& name)
{
    if (name.size() < 2)
        return {};
    const auto dot = name.rfind('.', name.size() - 2);
    if (dot == std::string::npos)
        return {};
    return name.substr(dot);
}

int KindForExt(const std::string& ext)
{
    const auto is = [&ext](const char* known) { return EqualsIgnoringAsciiCase(ext, known); };
    if (is(".l1b"))
        return kKindDundee;
    if (is(".l1f"))
        return kKindSmis;
    if (is(".hpt"))
        return kKindEumetcast;
    return kKindStandard;
}

} // namespace orbanex
