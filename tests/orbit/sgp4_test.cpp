// SGP4 against the verification cases of "Revisiting Spacetrack Report #3" as Debian's
// python3-sgp4 ships them: their element sets, and the positions the report's own code gives.
#include "orbit/sgp4.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace orbanex {
namespace {

// File names are appended to it directly, so the folder has to end with a separator.
const std::string kVerification = SGP4_VERIFICATION_FOLDER;

// Minutes since the element set's epoch, and kilometres along each axis.
struct Expected {
    double minutes = 0;
    std::array<double, 3> position{};
};

// The reference positions, by catalog number, in the order the report's code gives them.
std::map<int, std::vector<Expected>> ReferencePositions(std::ifstream& in)
{
    std::map<int, std::vector<Expected>> cases;
    std::vector<Expected>* current = nullptr;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        if (line.find("xx") != std::string::npos) {
            int number = 0;
            fields >> number;
            // A std::map does not move its entries when others are added, so the pointer stays
            // good until the next heading replaces it.
            current = &cases[number];
            continue;
        }
        // The time and three coordinates are read and the rest of the row is left; rows before the
        // first heading, or without four numbers, are dropped.
        Expected expected;
        if (current && fields >> expected.minutes >> expected.position[0] >> expected.position[1] >>
                           expected.position[2])
            current->push_back(expected);
    }
    return cases;
}

TEST(Sgp4, NearEarthCasesWithinTenMetresAndDeepSpaceRefused)
{
    std::ifstream sets(kVerification + "SGP4-VER.TLE");
    std::ifstream positions(kVerification + "tcppver.out");
    if (!sets || !positions)
        GTEST_SKIP() << "the verification cases are not in " << kVerification
                     << " (Debian's python3-sgp4 ships them; scripts/install-deps installs it)";
    const auto reference = ReferencePositions(positions);
    int nearEarth = 0;
    int deepSpace = 0;
    std::vector<int> refused;
    std::string line1;
    std::string line2;
    while (std::getline(sets, line1)) {
        // The second line is read only once a first line is found, so comments and blank lines do
        // not upset the pairing.
        if (line1.empty() || line1[0] != '1' || !std::getline(sets, line2))
            continue;
        ElementSet elements;
        try {
            elements = ParseElementSet(line1, line2);
        } catch (const ElementSetRefused&) {
            // Parsing gave no ElementSet, so the catalog number comes from columns 3 to 7 of the
            // line.
            refused.push_back(std::stoi(line1.substr(2, 5)));
            continue;
        }
        // The mean motion is in radians per minute, so the period is in minutes; SGP4 counts 225
        // and more as deep space. At 14.1 turns a day it is about 102 minutes, near earth.
        const double period = 2 * std::acos(-1.0) / elements.meanMotion;
        if (period >= 225) {
            try {
                Sgp4 refused(elements);
                ADD_FAILURE() << elements.catalogNumber << " is deep space, yet followed";
            } catch (const OrbitRefused& error) {
                EXPECT_NE(std::string(error.what()).find("deep-space"), std::string::npos)
                    << error.what();
            }
            ++deepSpace;
            continue;
        }
        ++nearEarth;
        const Sgp4 orbit(elements);
        const auto found = reference.find(elements.catalogNumber);
        ASSERT_NE(found, reference.end()) << elements.catalogNumber;
        double worst = 0;
        for (const Expected& expected : found->second) {
            OrbitState state;
            ASSERT_NO_THROW(state = orbit.At(expected.minutes))
                << elements.catalogNumber << " at " << expected.minutes << " min";
            // The largest difference along a single axis over all the satellite's times, in
            // kilometres, so the limit of 0.010 is ten metres.
            for (std::size_t i = 0; i < 3; ++i)
                worst = std::max(worst, std::fabs(state.position[i] - expected.position[i]));
        }
        EXPECT_LT(worst, 0.010) << elements.catalogNumber << ": off by " << worst * 1000 << " m";
    }
    // 9 near-earth and 21 deep-space sets in the report's file, and its three cases of errors,
    // deep space too, whose checksums fail.
    EXPECT_GE(nearEarth, 9);
    // A lower bound, so that a loop which read hardly any sets cannot pass.
    EXPECT_GE(deepSpace, 20);
    // The exact list also fails when the parser refuses a set beyond these three.
    EXPECT_EQ(refused, (std::vector<int>{33333, 33334, 33335}));
}

} // namespace
} // namespace orbanex
