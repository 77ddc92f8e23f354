#include "fileio/casefold.h"

#include <gtest/gtest.h>

namespace orbanex {
namespace {

// Names that a case-insensitive file system takes for one fold alike; others do not.
TEST(FoldCase, FoldsAsCaseInsensitiveFileSystemsCompare)
{
    struct FoldCaseRow {
        const char* name;
        const char* folded;
    };
    for (const FoldCaseRow& row :
         {FoldCaseRow{"Pass.HRP", "pass.hrp"},
          {"\xc3\x9c"
           "BER.hrp",
           "\xc3\xbc"
           "ber.hrp"},                              // Ü
          {"\xce\xa3\xcf\x82", "\xcf\x83\xcf\x83"}, // Σ ς -> σ σ
          {"\xe2\x84\xaa", "k"},                    // Kelvin sign
          {"\xc5\xbf", "s"},                        // long s
          {"\xd0\x9f\xd0\xa0\xd0\x9e\xd0\x9b", "\xd0\xbf\xd1\x80\xd0\xbe\xd0\xbb"}, // ПРОЛ
          {"\xc4\x80\xc4\x81\xc4\x82", "\xc4\x81\xc4\x81\xc4\x83"},                 // Ā ā Ă
          {"\xf0\x90\x90\x80", "\xf0\x90\x90\xa8"},                                 // Deseret
          {"\xc3\x9f", "\xc3\x9f"},            // ß has no simple folding
          {"p\xe4ss.HRP", "p\xe4ss.hrp"},      // a byte that is no UTF-8 is kept
          {"\xc0\xaf", "\xc0\xaf"},            // nor is an overlong form decoded
          {"\xed\xa0\x80", "\xed\xa0\x80"}}) { // nor a surrogate
        EXPECT_EQ(FoldCase(row.name), row.folded) << row.name;
    }
}

} // namespace
} // namespace orbanex
