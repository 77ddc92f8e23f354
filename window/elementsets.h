#pragma once

#include "orbit/elementfile.h"
#include "passfile/passdescription.h"
#include "places/orbitplaces.h"
#include "places/region.h"
#include "settings/elementsetsfile.h"

#include <functional>
#include <memory>
#include <string>

namespace orbanex {

// The files looked for beside a pass when no element sets are chosen, in this order: the first
// that holds a set for the pass's spacecraft is used.
inline constexpr const char* kElementSetsBesidePasses = "weather.txt, noaa.txt, *.tle";

// The element sets the window places passes without places of their own by: the file the user
// chose (View > Element Sets...), kept with each spacecraft's offsets in kElementSetsFileName
// beside the settings file; with none chosen, the first file beside the pass that holds a set for
// its spacecraft.
class ElementSetsChoice {
public:
    // The choice kept in `settingsFolder`; none where there is no file or it cannot be read.
    void Load(const std::string& settingsFolder);
    // The user chose the file at `path`: it is kept in `settingsFolder`, its offsets with it.
    // Throws Notice for a file that holds no element sets, FileError where it cannot be read or
    // the choice cannot be kept.
    void Choose(const std::string& settingsFolder, const std::string& path);
    // The file chosen; empty for none.
    const std::string& Chosen() const { return setting_.path; }

    // What `pass`, its lines' facts read, is placed by: the sets of the file chosen (read once)
    // or found beside it, or why there are none. Reads the files beside the pass, so it runs off
    // the window's thread.
    OrbitSource For(const PassDescription& pass) const;

private:
    void ReadChosen();

    ElementSetsSetting setting_;
    // The file chosen, read when chosen or loaded and shared by the passes placed by it; or why
    // it could not be read.
    std::shared_ptr<const ElementFile> chosen_;
    std::string chosenRefusal_;
};

// Reads a pass's lines' facts and their places: those its records carry, or else those its
// spacecraft's orbit gives by `elementSets`. With `region`, the track tells which lines cross it;
// `keepGoing` as ReadLineFacts asks it. Throws FileError.
void ReadLineFactsAndPlacesBy(const ElementSetsChoice& elementSets, PassDescription& pass,
                              const std::function<bool()>& keepGoing,
                              const Region* region = nullptr);

} // namespace orbanex
