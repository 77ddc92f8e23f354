/*
 * Hangs a pass's places on its description as one shared PassPlaces, put there once filled. The
 * line facts are read first, and for level-1b records a Level1bTrack gathers the places in the
 * same reading. Only then can PlaceByOrbit run, as it goes by those facts and leaves alone a pass
 * that already has a track.
 */
#include "passplaces.h"

#include "level1btrack.h"
#include "orbitplaces.h"
#include "passfile/filekind.h"

#include <memory>

namespace orbanex {

const PassPlaces& PlacesOf(const PassDescription& pass)
{
    static const PassPlaces none;
    return pass.places ? *pass.places : none;
}

void ReadLineFactsAndPlaces(PassDescription& pass, const std::function<bool()>& keepGoing,
                            const Region* region, const OrbitSource* orbits)
{
    auto places = std::make_shared<PassPlaces>();
    if (HasLevel1bRecords(pass.kind)) {
        Level1bTrack track(pass.layout.lineCount, region);
        ReadLineFacts(pass, keepGoing, &track);
        places->track = track.Track();
    } else {
        ReadLineFacts(pass, keepGoing);
    }
    pass.places = std::move(places);
    if (orbits)
        PlaceByOrbit(pass, *orbits, region, keepGoing);
}

void PlaceByOrbit(PassDescription& pass, const OrbitSource& orbits, const Region* region,
                  const std::function<bool()>& keepGoing)
{
    if (PlacesOf(pass).track || pass.layout.lineCount < 1)
        return;
    // A copy is filled and then swapped in, so that whoever shares the old places sees no change
    // in them.
    auto places = std::make_shared<PassPlaces>(PlacesOf(pass));
    PlaceFromOrbit(pass, *places, orbits, region, keepGoing);
    pass.places = std::move(places);
}

PassDescription DescribePassWithPlaces(const std::string& folder, const std::string& name)
{
    PassDescription pass = DescribePass(folder, name, Depth::Layout);
    ReadLineFactsAndPlaces(pass);
    return pass;
}

} // namespace orbanex
