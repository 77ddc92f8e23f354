#pragma once

#include <string>
#include <vector>

namespace orbanex {

// What the command line needs from the system it runs on.

// The arguments as UTF-8, the program's name first.
std::vector<std::string> ArgumentsOf(int argc, char* argv[]);

// Output goes out as it is written: UTF-8, "\n" ending lines.
void SetUpOutput();

// Ctrl-C (and on Linux SIGTERM, on Windows closing the console) asks the run to stop, unless the
// shell started the program ignoring them (a background job), which stays so.
void CatchInterrupts();
bool Interrupted();

// Whether the standard error is a terminal a progress line can be redrawn on.
bool ErrorsGoToTerminal();

} // namespace orbanex
