/*
 * Ends a message with a full stop: "Failed?" becomes "Failed?.", while "Failed!" stays.
 */
#include "errortext.h"

namespace orbanex {

std::string ErrorBoxText(const std::string& message)
{
    std::string text = message;
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

} // namespace orbanex
