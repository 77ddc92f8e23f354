#pragma once

#include "orbit/avhrrscan.h"
#include "orbit/elementfile.h"
#include "passplaces.h"
#include "spacecraftoffsets.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace orbanex {

// Where the lines of passes whose records carry no places lie: the orbit of their spacecraft, from
// the text of a file of two-line element sets, and the offsets of each spacecraft by the name pass
// files give it ("NOAA-19").
struct OrbitSource {
    std::shared_ptr<const ElementFile> elementSets;
    OffsetsBySpacecraft offsets;
    // The file the sets were read from, as what is said of them names it; may be empty.
    std::string file;
    // Why there are no element sets to place by (none chosen, the file unreadable): with it
    // nothing is placed, and the pass's places say this.
    std::string refusal;
};

// Why a pass cannot be placed from its orbit, in words that follow "none: ".
class NoOrbit : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Places lines of a pass without places of its own from its spacecraft's orbit: at its time, by
// the element set whose epoch lies nearest the pass's middle, with the spacecraft's offsets.
class OrbitPlacer {
public:
    // For `pass`, whose lines' facts are read; it must outlive the placer. Throws NoOrbit.
    OrbitPlacer(const PassDescription& pass, const OrbitSource& source);
    // For `pass` again, by the element set and offsets that placed it.
    OrbitPlacer(const PassDescription& pass, const OrbitUsed& used);

    const OrbitUsed& Used() const { return used_; }
    // The scan of `line` when it is judged sound and has a time; nothing for any other. Throws
    // OrbitRefused where the elements no longer describe an orbit.
    std::optional<ScanPlaces> ScanOfLine(std::int32_t line) const;

private:
    const PassDescription& pass_;
    std::optional<AvhrrScan> scan_;
    double clockMs_ = 0;
    OrbitUsed used_;
};

// Gives `places` of `pass`, whose lines' facts are read and which has no track of its own, the
// track its spacecraft's orbit makes: each line judged sound placed at its time by the element set
// whose epoch lies nearest the pass's middle. Where the orbit cannot place it, `places.noTrack`
// says why. `keepGoing`, when given, is asked between lines; once it returns false nothing is
// placed.
void PlaceFromOrbit(const PassDescription& pass, PassPlaces& places, const OrbitSource& source,
                    const Region* region, const std::function<bool()>& keepGoing);

} // namespace orbanex
