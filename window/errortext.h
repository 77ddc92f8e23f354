#pragma once

#include "passfile/passdescription.h"

#include <stdexcept>
#include <string>

namespace orbanex {

// A message as the error box shows it: a "." is added unless it already ends in "." or a
// character that sorts before it.
std::string ErrorBoxText(const std::string& message);

// Why the window knows no places for a pass's lines, for the coasts and a region alike: the
// records carry none, or the orbit could not place them (why, as its places say).
std::string NoPlacesText(const PassDescription& pass);

// The element set that placed a pass from its orbit (the spacecraft, the set's epoch, how far it
// lies from the pass and the file it came from), warning of one that lies days away; empty for a
// pass its records place.
std::string OrbitUsedText(const PassDescription& pass);

// A selected pass that was replaced or changed before Crop: its layout may no longer be its own.
std::string ChangedSinceSelectedText(const std::string& name);

// What a command tells the user when it has nothing to do, thrown as an error is: shown in a box
// of its own, with the information icon.
class Notice : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace orbanex
