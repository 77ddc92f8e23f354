// Writes a synthetic level-1b pass for the checks that run outside C++:
//   synthetic-pass FILE LINES [--archive-header] [--northbound]
#include "scratchfolder.h"
#include "syntheticpass.h"

#include <cstdio>
#include <string>

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: synthetic-pass FILE LINES [--archive-header] [--northbound]\n");
        return 2;
    }
    orbanex::test::SyntheticPass pass;
    pass.lines = std::stoi(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--archive-header") {
            pass.archiveHeader = true;
        } else if (option == "--northbound") {
            pass.northbound = true;
        } else {
            std::fprintf(stderr, "synthetic-pass: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    orbanex::test::WriteWholeFile(argv[1], orbanex::test::MakeLevel1bPass(pass));
    return 0;
}
