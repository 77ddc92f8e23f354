#pragma once

#include "passfile/passdescription.h"

#include <stdexcept>
#include <string>

namespace orbanex {

// A message as the error box shows it: a "." is added unless it already ends in "." or a
// character that sorts before it.
std::string ErrorBoxText(const std::string& message);

// Why the window knows no places for a pass's lines, for the coasts and a region alike: the window
// places no HRPT frames from their orbit, so it names the command that does.
std::string NoPlacesText(const PassDescription& pass);

// A selected pass that was replaced or changed before Crop: its layout may no longer be its own.
std::string ChangedSinceSelectedText(const std::string& name);

// What a command tells the user when it has nothing to do, thrown as an error is: shown in a box
// of its own, with the information icon.
class Notice : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace orbanex
