// Writes a synthetic level-1b pass for the checks that run outside C++:
//   synthetic-pass FILE LINES [--archive-header]
#include "scratchfolder.h"
#include "syntheticpass.h"

#include <cstdio>
#include <string>

int main(int argc, char* argv[])
{
    if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "--archive-header")) {
        std::fprintf(stderr, "usage: synthetic-pass FILE LINES [--archive-header]\n");
        return 2;
    }
    orbanex::test::SyntheticPass pass;
    pass.lines = std::stoi(argv[2]);
    pass.archiveHeader = argc == 4;
    orbanex::test::WriteWholeFile(argv[1], orbanex::test::MakeLevel1bPass(pass));
    return 0;
}
