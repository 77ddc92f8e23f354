#pragma once

#include <string>
#include <vector>

namespace orbanex {

// What the command line needs from the system it runs on.

// The arguments as UTF-8, the program's name first. On Windows, where the shell leaves them to
// the program, a FILE argument with * or ? is replaced by the names it matches, as Windows
// programs do; one that matches nothing stays as it is. Options, and the value after any of
// `optionsWithValues` ("--quicklook *.png"), are left as they are.
std::vector<std::string> ArgumentsOf(int argc, char* argv[],
                                     const std::vector<std::string>& optionsWithValues);

// Output goes out as it is written: UTF-8, "\n" ending lines, and only to the standard output and
// error (any of descriptors 0 to 2 the program was started without is opened onto the null
// device). On Windows the console's output code page is given back at exit.
void SetUpOutput();
// Whether the program was started without a standard output (it goes to the null device now).
bool StandardOutputClosed();

// Every signal that would end the program asks the run to stop instead (Ctrl-C, SIGTERM, a hang-up,
// a closed pipe and the rest; on Windows Ctrl-C, Ctrl-Break and closing the console), so that it
// stops cleanly; one the shell started the program ignoring (a background job) stays ignored.
void CatchInterrupts();
// The signal that asked the run to stop, 0 while none has; every console event on Windows counts
// as SIGINT.
int InterruptSignal();

// Whether the standard error is a terminal a progress line can be redrawn on.
bool ErrorsGoToTerminal();

} // namespace orbanex
