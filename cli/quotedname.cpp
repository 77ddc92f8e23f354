/*
 * Makes names and messages fit to print on a terminal. CharacterAt splits text into characters and
 * judges each one; QuotedName and PrintableText walk the text by the lengths it returns and pass
 * the unprintable bytes to Escaped. QuotedName uses shell quoting, PrintableText leaves out the
 * quotes and HexBytes writes every byte as two digits.
 */
#include "quotedname.h"

#include "utf8.h"

#include <cstdio>

namespace orbanex {

namespace {

constexpr const char* kLiteral = "'";
constexpr const char* kEscapes = "$'";

bool IsControl(unsigned char c)
{
    return c < 0x20 || c == 0x7f;
}

// U+0080 to U+009F, the C1 controls, which some terminals obey too.
bool IsC1Control(const std::string& name, std::size_t at)
{
    // The bytes c2 85 are U+0085, a control; c2 a0 is U+00A0 and passes.
    return static_cast<unsigned char>(name[at]) == 0xc2 && at + 1 < name.size() &&
           static_cast<unsigned char>(name[at + 1]) < 0xa0;
}

// One character: its bytes, and whether it can be printed as it is. A byte that is not part of
// valid UTF-8 counts as a character of its own.
struct Character {
    std::size_t length;
    bool printable;
};

Character CharacterAt(const std::string& name, std::size_t at)
{
    const auto c = static_cast<unsigned char>(name[at]);
    if (c < 0x80)
        return {1, !IsControl(c)};
    const std::size_t length = Utf8Length(name, at);
    // Length 1 for an invalid byte keeps the callers' loops moving, and the next byte is judged
    // afresh.
    if (length == 0)
        return {1, false};
    return {length, !IsC1Control(name, at)};
}

std::string Escaped(unsigned char c)
{
    switch (c) {
    case '\a':
        return "\\a";
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    case '\v':
        return "\\v";
    default:
        char octal[8];
        // Always three digits, so a digit that follows in the text is not read as part of the
        // escape: 0x1b gives \033.
        std::snprintf(octal, sizeof octal, "\\%03o", c);
        return octal;
    }
}

} // namespace

std::string QuotedName(const std::string& name)
{
    bool plain = true;
    for (std::size_t at = 0; at < name.size() && plain;) {
        const Character character = CharacterAt(name, at);
        plain = character.printable;
        at += character.length;
    }
    // An empty name also ends here, so below there is at least one character and a run to close.
    if (plain)
        return name;

    // Runs of printable characters in '...', runs of the others in $'...'.
    std::string quoted;
    const char* open = nullptr; // the opening of the run being written
    // Compares pointers, not text, so it must be called with kLiteral or kEscapes themselves. A
    // name of a, newline, b becomes 'a'$'\n''b'.
    const auto startRun = [&quoted, &open](const char* opening) {
        if (open == opening)
            return;
        if (open)
            quoted += '\'';
        quoted += opening;
        open = opening;
    };
    for (std::size_t at = 0; at < name.size();) {
        const Character character = CharacterAt(name, at);
        startRun(character.printable ? kLiteral : kEscapes);
        // An unprintable character is escaped byte by byte: U+0085 gives \302\205. A quote cannot
        // stand inside '...', so it closes the run, adds an escaped quote and opens the run again.
        for (std::size_t i = at; i < at + character.length; ++i) {
            if (!character.printable)
                quoted += Escaped(static_cast<unsigned char>(name[i]));
            else if (name[i] == '\'')
                quoted += "'\\''";
            else
                quoted += name[i];
        }
        at += character.length;
    }
    return quoted + "'";
}

std::string PrintableText(const std::string& text)
{
    std::string printable;
    for (std::size_t at = 0; at < text.size();) {
        const Character character = CharacterAt(text, at);
        // Line breaks stay, so a message of several lines keeps its shape.
        for (std::size_t i = at; i < at + character.length; ++i)
            printable += character.printable || text[i] == '\n'
                             ? std::string(1, text[i])
                             : Escaped(static_cast<unsigned char>(text[i]));
        at += character.length;
    }
    return printable;
}

std::string HexBytes(const std::string& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char byte : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and give an index outside
        // the digits.
        const auto c = static_cast<unsigned char>(byte);
        hex += kDigits[c >> 4];
        hex += kDigits[c & 0xf];
    }
    return hex;
}

} // namespace orbanex
