#pragma once

#include <gtest/gtest.h>

// Tests of what only the Linux build has or can make (symbolic links, permission bits, signals,
// forked children, mount namespaces) are built there alone. Elsewhere one test stands in their
// place and says what was left out, so that a run shows it.
#define ORBANEX_LINUX_ONLY(suite, what)                                                            \
    TEST(suite, LinuxOnly)                                                                         \
    {                                                                                              \
        GTEST_SKIP() << "needs Linux: " what;                                                      \
    }
