/*
 * Puts quotes around typed text unless QuotedName has already changed it.
 */
#include "argumenttext.h"

#include "quotedname.h"

namespace orbanex {

std::string Shown(const std::string& text)
{
    const std::string quoted = QuotedName(text);
    return quoted == text ? "'" + text + "'" : quoted;
}

} // namespace orbanex
