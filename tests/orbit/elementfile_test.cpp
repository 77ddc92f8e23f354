/*
 * Checks how a pair of element lines is parsed and how the set nearest a pass is chosen from a
 * text of many. Line1At gives one satellite's first line the epoch a test wants, and kLine2, which
 * holds no epoch, completes the pair. Pairs made this way also supply the pass times through
 * EpochMs, so the distance in days follows from two epochs. Where the reason for a refusal
 * matters, its message is compared as well.
 */
#include "elementsets.h"
#include "orbit/elementfile.h"

#include <cstring>
#include <gtest/gtest.h>

namespace orbanex {
namespace {

const std::string kLine2 = "2 28654  99.0096 235.8581 0014859 135.4286 224.8087 14.11526826329313";

// NOAA-18's line 1 with its epoch, "YYDDD.DDDDDDDD", in columns 19 to 32.
std::string Line1At(const std::string& epoch)
{
    // Index 18 is column 19, and 14 characters are taken out, so an epoch of another length would
    // shift the columns after it. New digits change the sum, hence the new checksum.
    std::string line = "1 28654U 05018A   11284.35271227  .00000478  00000-0  28778-3 0  9246";
    return test::WithChecksum(line.replace(18, 14, epoch));
}

// A weather.txt of three satellites, some sets with a name line, some without, CR LF.
std::string WeatherFile()
{
    // The later NOAA 18 set has no name line of its own and is followed by a blank line, yet must
    // be found.
    return "NOAA 15\r\n"
           "1 25338U 98030A   11284.50000000  .00000100  00000-0  60000-4 0  9993\r\n"
           "2 25338  98.7000 300.0000 0010000  50.0000 310.0000 14.25000000700009\r\n"
           "NOAA 18\r\n" +
           Line1At("11280.50000000") + "\r\n" + kLine2 + "\r\n" + Line1At("11284.35271227") +
           "\r\n" + kLine2 + "\r\n\r\nNOAA 19\r\n" +
           "1 33591U 09005A   11284.60000000  .00000100  00000-0  60000-4 0  9998\r\n"
           "2 33591  99.1000 240.0000 0014000  80.0000 280.0000 14.11000000140003\r\n";
}

TEST(ElementFile, TheSetNearestThePassOfItsSatellite)
{
    // Day 285.35 is 1.0 from the set of 284.35 but 4.85 from that of 280.5, so the later one must
    // win.
    const double pass = EpochMs(ParseElementSet(Line1At("11285.35271227"), kLine2));
    const ChosenElementSet chosen = ChooseElementSet(WeatherFile(), 28654, pass);
    EXPECT_EQ(chosen.elements.catalogNumber, 28654);
    EXPECT_DOUBLE_EQ(chosen.elements.epochDay, 284.35271227);
    EXPECT_NEAR(chosen.daysFromPass, 1.0, 1e-6);
    // Before the pass as well as after it.
    const double earlier = EpochMs(ParseElementSet(Line1At("11279.00000000"), kLine2));
    // Day 279.0 lies 1.5 days before 280.5 and 5.35 before 284.35.
    EXPECT_DOUBLE_EQ(ChooseElementSet(WeatherFile(), 28654, earlier).elements.epochDay, 280.5);
}

TEST(ElementFile, RefusedWhenNoneIsNearEnoughOrNoneIsThere)
{
    // 292.40 less 284.35 is 8.05 days, past the limit of 7 and printed as 8.0.
    const double late = EpochMs(ParseElementSet(Line1At("11292.40000000"), kLine2));
    try {
        ChooseElementSet(WeatherFile(), 28654, late);
        ADD_FAILURE() << "an element set 8 days old was taken";
    } catch (const ElementSetRefused& refused) {
        EXPECT_STREQ(refused.what(), "the nearest element set of satellite 28654 is 8.0 days from "
                                     "the pass; at most 7 are taken");
    }
    EXPECT_THROW(ChooseElementSet(WeatherFile(), 27453, late), ElementSetRefused);
    EXPECT_THROW(ChooseElementSet("", 28654, late), ElementSetRefused);
}

// A set whose fields are no orbit is refused naming the field: numbers that are no plain decimals,
// angles out of their range, a perigee inside the earth, a line whose checksum fails.
TEST(ElementSet, RefusesFieldsThatAreNoOrbit)
{
    const std::string line1 = Line1At("11284.35271227");
    struct Case {
        int line;           // 1 or 2
        std::size_t column; // counted from 1
        std::string field;
        const char* why;
        bool checksum = true; // false: the checksum is left as it was
    };
    // Each replacement is as wide as its field, so later columns stay put. The eccentricity has no
    // written decimal point: 9000000 is 0.9, which with a semi-major axis near 7230 km puts the
    // perigee some 720 km from the earth's centre. The last case turns 99.0096 into 98.0096,
    // lowering the sum from 3 to 2 while column 69 keeps its 3.
    const Case cases[] = {
        {2, 9, "     nan", "the element set's inclination is no number: \"     nan\""},
        {2, 9, "     inf", "the element set's inclination is no number"},
        {2, 53, "14.1e+3001 ", "the element set's mean motion is no number: \"14.1e+3001 \""},
        {2, 53, " 0x1Ap+3   ", "the element set's mean motion is no number"},
        {1, 21, "284.3527.227", "the element set's epoch day is no number"},
        {1, 21, "400.35271227",
         "the element set's epoch day, \"400.35271227\", is no day of a year"},
        {2, 9, "200.0000", "the element set's inclination, \"200.0000\", is not 0 to 180 degrees"},
        {2, 18, "-35.8581", "the element set's right ascension, \"-35.8581\", is not 0 to 360"},
        {2, 53, " 0.00000000", "the element set's mean motion, \" 0.00000000\", is no orbit's"},
        {2, 27, "9000000",
         "the element set's perigee lies inside the earth: mean motion \"14.11526826\" and "
         "eccentricity 0.9000000"},
        {1, 54, " 2x778-3", "the element set's drag term is no number"},
        {2, 9, " 98.0096",
         "the element set's second line fails its checksum: its columns add up to 2, column 69 "
         "says \"3\"",
         false},
    };
    for (const Case& c : cases) {
        std::string one = line1;
        std::string two = kLine2;
        std::string& changed = c.line == 1 ? one : two;
        changed.replace(c.column - 1, c.field.size(), c.field);
        // With the sum put right, the checksum cannot be what refuses the set, and the field
        // itself must be.
        if (c.checksum)
            changed = test::WithChecksum(changed);
        try {
            ParseElementSet(one, two);
            ADD_FAILURE() << "taken: " << c.field;
        } catch (const ElementSetRefused& refused) {
            // Only as much of the message as the case gives is compared, so a case may stop before
            // the quoted field.
            EXPECT_EQ(std::string(refused.what()).substr(0, std::strlen(c.why)), c.why) << c.field;
        }
    }
    EXPECT_THROW(ParseElementSet(line1, kLine2.substr(0, 68)), ElementSetRefused);
    EXPECT_NO_THROW(ParseElementSet(line1, kLine2 + "   trailing"));
}

// A set that cannot be read is passed over, named by its lines, for the nearest sound one; with
// none sound, the first that could not be read is the reason.
TEST(ElementFile, PassesOverASetItCannotRead)
{
    const std::string far = Line1At("12284.35271227");
    const std::string near = Line1At("11284.35271227");
    const double pass = EpochMs(ParseElementSet(Line1At("11284.85271227"), kLine2));
    const std::string text = "NOAA 18\n" + far + "\n" + kLine2.substr(0, 60) + "\nNOAA 18\n" +
                             near + "\n" + kLine2 + "\n";
    const ChosenElementSet chosen = ChooseElementSet(text, 28654, pass);
    EXPECT_DOUBLE_EQ(chosen.elements.epochDay, 284.35271227);
    // Lines are counted from 1 with the name line included, so the first set is 2-3.
    EXPECT_EQ(chosen.skipped, std::vector<std::string>{"lines 2-3: the element set's second line "
                                                       "is shorter than 69 characters"});
    try {
        // The search starts at index 1 to pass the name at the very start; what is kept holds the
        // broken set alone.
        ChooseElementSet(text.substr(0, text.find("NOAA 18", 1)), 28654, pass);
        ADD_FAILURE() << "a set that cannot be read was taken";
    } catch (const ElementSetRefused& refused) {
        EXPECT_STREQ(refused.what(),
                     "lines 2-3: the element set's second line is shorter than 69 characters");
    }
}

TEST(ElementFile, CatalogNumbersOfTheSpacecraft)
{
    EXPECT_EQ(CatalogNumberOf("NOAA-19"), 33591);
    EXPECT_EQ(CatalogNumberOf("MetOp-A"), 29499);
    // A name without a known number gives 0, not an exception.
    EXPECT_EQ(CatalogNumberOf("NOAA-14"), 0);
    EXPECT_EQ(CatalogNumberOf(""), 0);
}

} // namespace
} // namespace orbanex
