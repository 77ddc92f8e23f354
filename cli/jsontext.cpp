/*
 * Makes pieces of JSON text: quoted strings and degrees with fixed decimals.
 */
#include "jsontext.h"

#include "utf8.h"

#include <cstdio>

namespace orbanex {

std::string JsonString(const std::string& bytes)
{
    std::string json = "\"";
    for (std::size_t at = 0; at < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[at]);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        } else if (c < 0x80) {
            json += static_cast<char>(c);
        } else if (const std::size_t length = Utf8Length(bytes, at)) {
            // The whole sequence is copied and stepped over at once, so the ++at below must be
            // skipped.
            json.append(bytes, at, length);
            at += length;
            continue;
        } else {
            // U+FFFD in UTF-8, one for each stray byte; reading resumes at the next byte.
            json += "\xef\xbf\xbd";
        }
        ++at;
    }
    return json + "\"";
}

std::string Degrees(double degrees)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", degrees);
    return text;
}

} // namespace orbanex
