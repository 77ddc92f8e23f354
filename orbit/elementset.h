#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace orbanex {

// A two-line element set that cannot be read; the message says which field.
class ElementSetRefused : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The mean elements of one satellite at its epoch, as a two-line element set gives them, in the
// units SGP4 takes: angles in radians, mean motion in radians a minute.
struct ElementSet {
    int catalogNumber = 0;
    // The epoch: its year (four digits) and day of the year with its fraction, 1.0 = 1 January 0h.
    int epochYear = 0;
    double epochDay = 0;
    double bstar = 0; // drag term, per earth radius
    double inclination = 0;
    double rightAscension = 0;
    double eccentricity = 0;
    double argumentOfPerigee = 0;
    double meanAnomaly = 0;
    double meanMotion = 0; // Kozai mean motion, radians a minute
};

// Reads lines 1 and 2 of a two-line element set (columns as NORAD defines them; anything after
// column 69 is ignored). Throws ElementSetRefused.
ElementSet ParseElementSet(const std::string& line1, const std::string& line2);

// UTC milliseconds since 1970 of an element set's epoch.
double EpochMs(const ElementSet& elements);

} // namespace orbanex
