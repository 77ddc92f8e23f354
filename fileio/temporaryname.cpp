#include "temporaryname.h"

#include "paths.h"

#include <random>

namespace orbanex {

// A taken name is only tried again, so the generator is seeded once per thread rather than asking
// the system for randomness every time (a thousand small crops would pay for it).
std::string RandomTemporaryPath(const std::string& folder)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, sizeof kLetters - 2);
    std::string path = WithSeparator(folder) + ".orbanex-";
    for (int i = 0; i < 8; ++i)
        path += kLetters[pick(random)];
    return path;
}

} // namespace orbanex
