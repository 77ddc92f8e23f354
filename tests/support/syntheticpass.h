#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orbanex::test {

// A made-up pass whose every line is told apart by its time, its scan-line number and its samples,
// written the way the formats' public documents lay them out.
struct SyntheticPass {
    std::int32_t lines = 12;
    // UTC milliseconds of the first line; 2012-06-24 (day 176) 12:00:00 by default.
    std::int64_t startMs = 1'340'539'200'000;
    // Lines missing from the pass after line gapAfter (0: none), as a receiver drops them.
    std::int32_t gapAfter = 0;
    std::int32_t gapLines = 0;
    // The clock of the lines after clockStepAfter (0: none) moved by clockStepMs, forward by a
    // time that is no whole number of lines or back, as a receiver's clock correction does.
    std::int32_t clockStepAfter = 0;
    std::int64_t clockStepMs = 0;
    std::vector<std::int32_t> doNotUse;
    // More lines missing: (after line, lines lost), in order, as a receiver drops them.
    std::vector<std::pair<std::int32_t, std::int32_t>> lost;
    // Lines received as noise, as a receiver writes them before the satellite clears the horizon
    // and after it sets: level 1b flags them (time sequence error) with a broken time and places
    // anywhere on the earth; an HRPT
    // frame gets bit errors in its sync (always at least one), time code, frame count and
    // spacecraft address.
    std::vector<std::int32_t> noisy;
    // Lines sound but for one field: a time code out of the blue (level 1b: unflagged), another
    // spacecraft's address, a frame count out of turn (HRPT frames).
    std::vector<std::int32_t> wrongTimes;
    std::vector<std::int32_t> wrongAddresses;
    std::vector<std::int32_t> wrongCounts;
    // Level 1b: noise as `noisy` makes it, with a broken time and places anywhere, but unflagged,
    // as a processor that trusted it writes it; and lines with places anywhere but their time
    // sound, unflagged.
    std::vector<std::int32_t> unflaggedNoise;
    std::vector<std::int32_t> wrongPlaces;
    std::int64_t partialBytes = 0;
    // Samples that draw a picture; without it every sample is 0, for tests that look only at what
    // the lines say of themselves (the picture takes most of the time a pass takes to make).
    bool picture = true;

    // Level-1b: the 512-byte CLASS archive header, and how many header records the header states.
    bool archiveHeader = false;
    // Level-1b: scanned going north (readers then turn the picture); with `orbit`, each line says
    // the way its orbit goes instead.
    bool northbound = false;
    std::int32_t headerRecords = 1;
    // Level-1b: the lines carry their earth location, from an orbit over the poles along the
    // meridian of `longitude`, the first line's nadir at `latitude`, 1.1 km a line; the scan runs
    // 1,450 km either side, its first pixel to the right of the direction of flight.
    bool places = false;
    double latitude = 70;
    double longitude = 20;
    // Level-1b, with places: the tie points where the AVHRR looks at each line's time from the
    // orbit of this two-line element set (its lines each ending in "\n") instead.
    std::string orbit;
    // With `orbit` (level 1b or HRPT frames): the picture shows land bright and sea dark where each
    // pixel looks, by the land built into the program, instead of the spiral. The pass must not
    // cross the date line.
    bool landSea = false;
    // HRPT frames: a header record before the first frame (a made-up one; the public writer puts
    // none there). Without it line n is record n - 1.
    bool frameHeader = false;
    // HRPT frames: the spacecraft address, 15 for NOAA-19, 3 for NOAA-16.
    std::uint32_t frameAddress = 15;

    // The time of line n, and its count in a 10-bit sample of channel `channel` (0 to 4) at pixel
    // p.
    std::int64_t TimeOf(std::int32_t line) const;
    // Line periods from line 1 to line n, lost lines included.
    std::int64_t PeriodsBefore(std::int32_t line) const;
    bool Noisy(std::int32_t line) const;
    static std::uint32_t Sample(std::int32_t line, std::int32_t pixel, int channel);
    // With places: tie point k (0 to 50, pixels 25 to 2025) of line n, latitude and longitude.
    std::pair<double, double> TiePoint(std::int32_t line, int k) const;
};

// A NOAA-19 level-1b pass, 15872-byte records, with a valid data set name and header times.
std::string MakeLevel1bPass(const SyntheticPass& pass);

// A SyntheticPass as `change` leaves the defaults.
inline SyntheticPass SyntheticPassWith(const std::function<void(SyntheticPass&)>& change = {})
{
    SyntheticPass pass;
    if (change)
        change(pass);
    return pass;
}

// HRPT minor frames as .hpt stores them: 13864 bytes each, one MSB-first bit stream.
std::string MakeFramePass(const SyntheticPass& pass);

// A .l1f pass as its (unconfirmed) description lays it out: a 13798-byte main header with the code
// 0x0212, then per line a 68-byte line header and the frame from word 7 on as one bit stream.
std::string MakeSmisPass(const SyntheticPass& pass);

} // namespace orbanex::test
