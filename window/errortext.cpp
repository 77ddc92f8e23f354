#include "errortext.h"

#include "passfile/filekind.h"

namespace orbanex {

std::string ErrorBoxText(const std::string& message)
{
    std::string text = message;
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

std::string ChangedSinceSelectedText(const std::string& name)
{
    return name + " has changed since it was selected; select it again to crop it";
}

std::string NoPlacesText(const PassDescription& pass)
{
    return HasLevel1bRecords(pass.kind) ? "the records carry no earth location."
                                        : "the records carry no places (orbanex-crop --tle places "
                                          "HRPT frames from their orbit).";
}

} // namespace orbanex
