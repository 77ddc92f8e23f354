#include "orbit/elementfile.h"

#include <gtest/gtest.h>

namespace orbanex {
namespace {

const std::string kLine2 = "2 28654  99.0096 235.8581 0014859 135.4286 224.8087 14.11526826329313";

// NOAA-18's line 1 with its epoch, "YYDDD.DDDDDDDD", in columns 19 to 32.
std::string Line1At(const std::string& epoch)
{
    std::string line = "1 28654U 05018A   11284.35271227  .00000478  00000-0  28778-3 0  9246";
    return line.replace(18, 14, epoch);
}

// A weather.txt of three satellites, some sets with a name line, some without, CR LF.
std::string WeatherFile()
{
    return "NOAA 15\r\n"
           "1 25338U 98030A   11284.50000000  .00000100  00000-0  60000-4 0  9990\r\n"
           "2 25338  98.7000 300.0000 0010000  50.0000 310.0000 14.25000000700000\r\n"
           "NOAA 18\r\n" +
           Line1At("11280.50000000") + "\r\n" + kLine2 + "\r\n" + Line1At("11284.35271227") +
           "\r\n" + kLine2 + "\r\n\r\nNOAA 19\r\n" +
           "1 33591U 09005A   11284.60000000  .00000100  00000-0  60000-4 0  9990\r\n"
           "2 33591  99.1000 240.0000 0014000  80.0000 280.0000 14.11000000140000\r\n";
}

TEST(ElementFile, TheSetNearestThePassOfItsSatellite)
{
    const double pass = EpochMs(ParseElementSet(Line1At("11285.35271227"), kLine2));
    const ChosenElementSet chosen = ChooseElementSet(WeatherFile(), 28654, pass);
    EXPECT_EQ(chosen.elements.catalogNumber, 28654);
    EXPECT_DOUBLE_EQ(chosen.elements.epochDay, 284.35271227);
    EXPECT_NEAR(chosen.daysFromPass, 1.0, 1e-6);
    // Before the pass as well as after it.
    const double earlier = EpochMs(ParseElementSet(Line1At("11279.00000000"), kLine2));
    EXPECT_DOUBLE_EQ(ChooseElementSet(WeatherFile(), 28654, earlier).elements.epochDay, 280.5);
}

TEST(ElementFile, RefusedWhenNoneIsNearEnoughOrNoneIsThere)
{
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

TEST(ElementFile, CatalogNumbersOfTheSpacecraft)
{
    EXPECT_EQ(CatalogNumberOf("NOAA-19"), 33591);
    EXPECT_EQ(CatalogNumberOf("MetOp-A"), 29499);
    EXPECT_EQ(CatalogNumberOf("NOAA-14"), 0);
    EXPECT_EQ(CatalogNumberOf(""), 0);
}

} // namespace
} // namespace orbanex
