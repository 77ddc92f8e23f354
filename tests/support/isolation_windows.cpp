/*
 * Answers each request for isolated work with nothing and a reason, and does not call the work.
 * Callers can thus treat this system like one where the conditions could not be made.
 */
#include "isolation.h"

namespace orbanex::test {

namespace {

// Sets the reason and returns nullopt together, so that no caller gets one without the other.
std::optional<std::string> NotHere(std::string& whyNot)
{
    whyNot = "needs Linux: a forked child, another user or a mount namespace";
    return std::nullopt;
}

} // namespace

std::optional<std::string> RunUnprivileged(const std::string&, const IsolatedWork&,
                                           std::string& whyNot)
{
    return NotHere(whyNot);
}

std::optional<std::string> RunOnSmallDisk(const std::string&, long, const IsolatedWork&,
                                          std::string& whyNot)
{
    return NotHere(whyNot);
}

std::optional<std::string> RunWithoutProc(const std::string&, const IsolatedWork&,
                                          std::string& whyNot)
{
    return NotHere(whyNot);
}

} // namespace orbanex::test
