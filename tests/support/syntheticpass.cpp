/*
 * Writes whole pass files as byte strings from one description, in three layouts: level 1b
 * records, HRPT frames and SMIS records. Line times come from TimeOf, which rests on
 * PeriodsBefore; pixel counts come from a computed spiral or, for the first two layouts, from
 * tracing the orbit over a land mask. Those two write a line's sound fields first and then lay its
 * faults over them, so that order matters. Garbage comes from a hash, so the same description
 * gives the same bytes.
 */
#include "syntheticpass.h"

#include "landmask.h"
#include "orbit/avhrrscan.h"
#include "passfile/bytefields.h"
#include "passfile/utctime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace orbanex::test {

namespace {

constexpr std::int64_t kLevel1bRecord = 15872;
constexpr std::int64_t kFrameRecord = 13864;

// Bits that look random but are the same on every run: a hash of the line.
std::uint32_t Garbled(std::int32_t line)
{
    // Unsigned arithmetic wraps modulo 2^32, so the products are the same on every system.
    auto bits = static_cast<std::uint32_t>(line) * 0x9E3779B1u;
    bits ^= bits >> 15;
    bits *= 0x85EBCA77u;
    return bits ^ bits >> 13;
}
constexpr std::size_t kEarthViewAt = 1264;
constexpr int kPixels = 2048;

// Pads with zeros but never cuts: 7 at width 3 gives "007", while 1234 at width 3 stays four
// characters and would run on into the next field.
std::string Digits(std::int64_t value, int width)
{
    char text[24];
    std::snprintf(text, sizeof text, "%0*lld", width, static_cast<long long>(value));
    return text;
}

// Cuts the seconds off without rounding: 12:00:59 gives "1200".
std::string HhMm(std::int64_t ms)
{
    const DayOfYearTime time = DayOfYearOf(ms);
    return Digits(time.msOfDay / 3'600'000, 2) + Digits(time.msOfDay / 60'000 % 60, 2);
}

// "NSS.HRPT.NP.D12176.S1200.E1201.B1234567.GC": NOAA-19 HRPT, received at Gilmore Creek.
std::string DataSetName(std::int64_t first, std::int64_t last)
{
    // The day is the first line's even when the pass ends after midnight. The name is 42
    // characters long, which the level 1b header relies on when it replaces 42 bytes by it.
    const DayOfYearTime day = DayOfYearOf(first);
    return "NSS.HRPT.NP.D" + Digits(day.year % 100, 2) + Digits(day.dayOfYear, 3) + ".S" +
           HhMm(first) + ".E" + HhMm(last) + ".B1234567.GC";
}

// Fills twelve bytes from `at`, with the date stated twice: as days since 1950, and as year and
// day of year.
void PutTime(std::string& bytes, std::size_t at, std::int64_t ms)
{
    const DayOfYearTime time = DayOfYearOf(ms);
    PutU32BE(bytes, at, static_cast<std::uint32_t>(DaysSince1950(ms)));
    PutU16BE(bytes, at + 4, static_cast<std::uint32_t>(time.year));
    PutU16BE(bytes, at + 6, static_cast<std::uint32_t>(time.dayOfYear));
    PutU32BE(bytes, at + 8, static_cast<std::uint32_t>(time.msOfDay));
}

std::string ArchiveHeader(const SyntheticPass& pass)
{
    std::string ars(512, ' ');
    // Writes over the spaces in place, so the header keeps its 512 bytes as long as the text ends
    // within them.
    const auto put = [&ars](std::size_t at, const std::string& text) {
        ars.replace(at, text.size(), text);
    };
    const std::int64_t first = pass.TimeOf(1);
    const std::int64_t last = pass.TimeOf(pass.lines);
    const DayOfYearTime start = DayOfYearOf(first);
    put(0, "123456");
    put(30, DataSetName(first, last));
    put(74, "T");
    put(89, Digits(start.msOfDay / 3'600'000, 2));
    put(91, Digits(start.msOfDay / 60'000 % 60, 2));
    // Counts the clock minutes touched, both ends included: 12:00:50 to 12:01:10 gives 2, though
    // it lasts 20 seconds.
    put(93, Digits(last / 60'000 - first / 60'000 + 1, 3));
    put(97, "YYYYYNNNNNNNNNNNNNNN");
    put(117, "10");
    put(146, "D");
    put(161, "NOAA Level 1b       ");
    put(181, Digits(kLevel1bRecord, 6));
    put(187, Digits(pass.lines + pass.headerRecords, 6));
    return ars;
}

// Writes the low ten bits of `value` from bit `bit` on, counting from the highest bit of the first
// byte. A word at bit 10 takes the last six bits of byte 1 and the first four of byte 2. Zeros are
// written as well as ones, so a word can replace an earlier one.
void PutWord10(std::string& bytes, std::size_t bit, std::uint32_t value)
{
    for (int i = 0; i < 10; ++i) {
        const std::size_t at = bit + static_cast<std::size_t>(i);
        const auto mask = static_cast<unsigned char>(0x80 >> (at % 8));
        auto& byte = reinterpret_cast<unsigned char&>(bytes[at / 8]);
        if (value >> (9 - i) & 1)
            byte |= mask;
        else
            byte &= static_cast<unsigned char>(~mask);
    }
}

std::string Partial(const SyntheticPass& pass)
{
    return std::string(static_cast<std::size_t>(pass.partialBytes), '\x5a');
}

bool Among(const std::vector<std::int32_t>& lines, std::int32_t line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Each line of the set has 69 columns, so the newline is at index 69 and the second line starts at
// 70. An empty orbit makes the second substr throw std::out_of_range.
ElementSet OrbitOf(const SyntheticPass& pass)
{
    return ParseElementSet(pass.orbit.substr(0, 69), pass.orbit.substr(70, 69));
}

// The counts of a picture of land and sea: where each pixel of a line looks, from the pass's
// orbit, on land or not.
class LandSeaPicture {
public:
    explicit LandSeaPicture(const SyntheticPass& pass)
        : pass_(pass)
        , scan_(OrbitOf(pass), Pixels())
        , mask_(MaskFor(pass, scan_))
    {
    }

    // Channel counts of every pixel of `line`, five to a pixel.
    std::uint32_t Count(std::int32_t line, int pixel)
    {
        // Tracing a line is costly and its pixels are asked for one after another, so the last
        // line's answers are kept. Lines count from 1, so the initial 0 matches none.
        if (line != line_) {
            line_ = line;
            std::vector<GroundPoint> places(kPixels);
            scan_.Trace(static_cast<double>(pass_.TimeOf(line)), places);
            for (int at = 0; at < kPixels; ++at)
                land_[static_cast<std::size_t>(at)] =
                    mask_.IsLand(places[static_cast<std::size_t>(at)]);
        }
        // All five channels get the same count, so land and sea stand apart whichever channel a
        // picture shows.
        return land_[static_cast<std::size_t>(pixel)] ? 800 : 200;
    }

private:
    static std::vector<double> Pixels()
    {
        // The scan numbers pixels from 1, so entry 0 of a traced line is pixel 1, in step with
        // Count's pixels from 0.
        std::vector<double> pixels;
        for (int pixel = 1; pixel <= kPixels; ++pixel)
            pixels.push_back(pixel);
        return pixels;
    }

    // The land and sea of the box the pass's scans cover, a cell every 0.01 degree.
    static LandMask MaskFor(const SyntheticPass& pass, const AvhrrScan& scan)
    {
        // The box starts inside out, so the first place traced sets all four sides.
        double south = 90;
        double north = -90;
        double west = 180;
        double east = -180;
        std::vector<GroundPoint> places(kPixels);
        for (std::int32_t line = 1; line <= pass.lines; line += std::max(1, pass.lines / 64)) {
            scan.Trace(static_cast<double>(pass.TimeOf(line)), places);
            for (const GroundPoint& place : places) {
                south = std::min(south, place.latitude);
                north = std::max(north, place.latitude);
                west = std::min(west, place.longitude);
                east = std::max(east, place.longitude);
            }
        }
        // Only about one line in 64th parts of the pass was traced; the margin of one degree takes
        // in the lines between. For 3600 lines the step is 56 lines, some 62 km at 1.1 km a line,
        // or little over half a degree.
        return LandMask(south - 1, west - 1, north + 1, east + 1, 0.01);
    }

    // Held by reference, so the pass must outlive this object.
    const SyntheticPass& pass_;
    // Must stay declared before the mask, which is worked out from it during construction.
    AvhrrScan scan_;
    LandMask mask_;
    std::int32_t line_ = 0;
    std::array<bool, kPixels> land_{};
};

// The count of channel `channel` at `pixel` of `line`: land and sea, or the spiral.
std::uint32_t CountOf(const SyntheticPass& pass, std::optional<LandSeaPicture>& landSea,
                      std::int32_t line, int pixel, int channel)
{
    if (pass.landSea) {
        // Building the mask is slow, so it is made at the first count asked for and kept by the
        // caller for the whole file.
        if (!landSea)
            landSea.emplace(pass);
        return landSea->Count(line, pixel);
    }
    return SyntheticPass::Sample(line, pixel, channel);
}

} // namespace

std::int64_t SyntheticPass::PeriodsBefore(std::int32_t line) const
{
    std::int64_t index = line - 1 + (gapAfter > 0 && line > gapAfter ? gapLines : 0);
    for (const auto& [after, missing] : lost)
        if (line > after)
            index += missing;
    return index;
}

std::int64_t SyntheticPass::TimeOf(std::int32_t line) const
{
    // The time is worked out afresh from the count of periods, so rounding does not pile up:
    // periods 1, 2 and 3 fall at 167, 333 and 500 ms.
    const std::int64_t index = PeriodsBefore(line);
    const std::int64_t stepped = clockStepAfter > 0 && line > clockStepAfter ? clockStepMs : 0;
    return startMs + stepped + (index * 1000 + 3) / 6; // whole milliseconds, 166 or 167 apart
}

std::uint32_t SyntheticPass::Sample(std::int32_t line, std::int32_t pixel, int channel)
{
    // A spiral of cloud over a textured ground, so that a picture of it looks like one.
    const double dx = pixel - 1100.0;
    const double dy = (line % 2400) * 1.5 - 1500.0;
    const double radius = std::hypot(dx, dy);
    // Twice the angle gives two arms and hides the jump of atan2 from pi to -pi, a whole number of
    // turns of the sine.
    const double spiral =
        std::sin(radius / 70.0 - 2.0 * std::atan2(dy, dx)) * std::exp(-radius / 900.0);
    const int texture = (pixel * (7 + channel * 6) + line * 3) % 41;
    const double level = 380.0 + 420.0 * spiral + texture + channel * 37;
    // The lower limit is needed: 380 - 420 falls below 0, which an unsigned count cannot hold. The
    // highest level, 380 + 420 + 40 + 4 * 37 = 988, fits in ten bits.
    return static_cast<std::uint32_t>(std::clamp(level, 0.0, 1023.0));
}

// Works with unit vectors: the point below the satellite is turned towards the east by the tie
// point's angle, then read back as degrees. Doing so keeps longitudes within -180 to 180 and holds
// beyond a pole too.
std::pair<double, double> SyntheticPass::TiePoint(std::int32_t line, int k) const
{
    constexpr double kRadians = 3.14159265358979323846 / 180;
    constexpr double kEarthRadius = 6371.0;
    // Along the meridian's great circle, from the equator at `longitude` towards the north.
    const double step = 1.1 / kEarthRadius * (northbound ? 1 : -1);
    const double along = latitude * kRadians + step * (line - 1);
    const double nadir[3] = {std::cos(along) * std::cos(longitude * kRadians),
                             std::cos(along) * std::sin(longitude * kRadians), std::sin(along)};
    // East of the meridian, which is the right of the flight going north.
    const double east[3] = {-std::sin(longitude * kRadians), std::cos(longitude * kRadians), 0};
    // Tie point 25 is the middle one and the others lie 58 km apart, so point 0 is 1450 km to the
    // right of the flight. The sign turns with the direction, as the right is west when going
    // south.
    const double across = (25 - k) * (2900.0 / 50) / kEarthRadius * (northbound ? 1 : -1);
    double v[3];
    for (int i = 0; i < 3; ++i)
        v[i] = std::cos(across) * nadir[i] + std::sin(across) * east[i];
    return {std::asin(v[2]) / kRadians, std::atan2(v[1], v[0]) / kRadians};
}

std::string MakeLevel1bPass(const SyntheticPass& pass)
{
    // The header fills whole records, so line records stay aligned behind it; the 512 bytes of an
    // archive header, if wanted, go before it.
    std::string header(static_cast<std::size_t>(kLevel1bRecord * pass.headerRecords), '\0');
    const std::int64_t first = pass.TimeOf(1);
    const std::int64_t last = pass.TimeOf(pass.lines);
    header.replace(0, 3, "NSS");
    PutU16BE(header, 4, 2);    // format version
    PutU16BE(header, 6, 2000); // format version year and day
    PutU16BE(header, 8, 200);
    PutU16BE(header, 14, static_cast<std::uint32_t>(pass.headerRecords));
    header.replace(22, 42, DataSetName(first, last));
    PutU16BE(header, 72, 8); // NOAA-19
    PutU16BE(header, 76, 1); // LAC
    PutTime(header, 80, first);
    PutTime(header, 92, last);
    PutU16BE(header, 128, static_cast<std::uint32_t>(pass.lines));

    std::string bytes = pass.archiveHeader ? ArchiveHeader(pass) + header : header;
    std::optional<AvhrrScan> scan;
    std::optional<AvhrrScan> nadir;
    if (pass.places && !pass.orbit.empty()) {
        std::vector<double> pixels;
        // The 51 tie points are pixels 25, 65 and so on to 2025. The middle one is pixel 1025,
        // which the nadir scan below follows.
        for (int k = 0; k < 51; ++k)
            pixels.push_back(25 + 40 * k);
        scan.emplace(ParseElementSet(pass.orbit.substr(0, 69), pass.orbit.substr(70, 69)), pixels);
        nadir.emplace(ParseElementSet(pass.orbit.substr(0, 69), pass.orbit.substr(70, 69)),
                      std::vector<double>{1025});
    }
    // From an orbit, each line states the way the satellite goes then.
    const auto northbound = [&](std::int32_t line) {
        if (!nadir)
            return pass.northbound;
        GroundPoint now;
        GroundPoint later;
        // Compares the latitude below the satellite with that a second later, so the direction can
        // change within a pass that goes over its highest latitude.
        const auto time = static_cast<double>(pass.TimeOf(line));
        if (!nadir->Trace(time, {&now, 1}) || !nadir->Trace(time + 1000, {&later, 1}))
            throw std::runtime_error("the synthetic orbit's scan misses the earth");
        return later.latitude > now.latitude;
    };
    std::array<GroundPoint, 51> traced;
    std::optional<LandSeaPicture> landSea;
    for (std::int32_t line = 1; line <= pass.lines; ++line) {
        std::string record(static_cast<std::size_t>(kLevel1bRecord), '\0');
        const DayOfYearTime time = DayOfYearOf(pass.TimeOf(line));
        // The number steps over the gap, while lines lost in `lost` show in the times alone.
        const std::int32_t number =
            line + (pass.gapAfter > 0 && line > pass.gapAfter ? pass.gapLines : 0);
        PutU16BE(record, 0, static_cast<std::uint32_t>(number));
        PutU16BE(record, 2, static_cast<std::uint32_t>(time.year));
        PutU16BE(record, 4, static_cast<std::uint32_t>(time.dayOfYear));
        PutU32BE(record, 8, static_cast<std::uint32_t>(time.msOfDay));
        PutU16BE(record, 12, northbound(line) ? 0 : 0x8000);
        const bool flagged =
            std::find(pass.doNotUse.begin(), pass.doNotUse.end(), line) != pass.doNotUse.end();
        PutU32BE(record, 24, flagged ? 0x80000000u : 0u);
        if (scan && !scan->Trace(static_cast<double>(pass.TimeOf(line)), traced))
            throw std::runtime_error("the synthetic orbit's scan misses the earth");
        for (int k = 0; pass.places && k < 51; ++k) {
            const auto [latitude, longitude] =
                scan ? std::pair{traced[static_cast<std::size_t>(k)].latitude,
                                 traced[static_cast<std::size_t>(k)].longitude}
                     : pass.TiePoint(line, k);
            const auto at = static_cast<std::size_t>(640 + 8 * k);
            // Places are stored in ten-thousandths of a degree, negative ones as two's complement:
            // -45.5 becomes -455000.
            PutU32BE(record, at, static_cast<std::uint32_t>(std::lround(latitude * 1e4)));
            PutU32BE(record, at + 4, static_cast<std::uint32_t>(std::lround(longitude * 1e4)));
        }
        const bool unflaggedNoise = Among(pass.unflaggedNoise, line);
        // Replaces the sound time written above. The remainder keeps it within a day, so the date
        // still holds and only the time of day is wrong.
        if (pass.Noisy(line) || unflaggedNoise)
            PutU32BE(record, 8, Garbled(line) % 86'400'000u);
        // Replaces the whole quality word, with any flag set above. Unflagged noise keeps the word
        // it had and shows only in its time and places.
        if (pass.Noisy(line))
            PutU32BE(record, 24, 0x40000000u); // time sequence error
        // Places worked out from a garbled time are anywhere on the earth.
        const bool garbledPlaces =
            pass.Noisy(line) || unflaggedNoise || Among(pass.wrongPlaces, line);
        for (int k = 0; pass.places && garbledPlaces && k < 51; ++k) {
            // There are fewer than 64 tie points, so each pair of line and point has its own
            // number to hash.
            const std::uint32_t garbled = Garbled(line * 64 + k);
            const auto at = static_cast<std::size_t>(640 + 8 * k);
            // Gives -900000 to 900000, that is -90 to 90 degrees, so a garbled latitude is still a
            // possible one; the longitude likewise stays within 180 degrees either way.
            PutU32BE(record, at,
                     static_cast<std::uint32_t>(static_cast<std::int32_t>(garbled % 1'800'001) -
                                                900'000));
            PutU32BE(record, at + 4,
                     static_cast<std::uint32_t>(static_cast<std::int32_t>(garbled / 7 % 3'600'001) -
                                                1'800'000));
        }
        // Only the time is changed here: the places and the quality word stay as the line had
        // them.
        if (Among(pass.wrongTimes, line))
            PutU32BE(record, 8, Garbled(line) % 86'400'000u);
        // A level-1b processor flags the frames it could not trust.
        if (Among(pass.wrongAddresses, line) || Among(pass.wrongCounts, line))
            PutU32BE(record, 24, 0x80000000u);
        for (int word = 0; word < 3414; ++word) {
            std::uint32_t value = 0;
            for (int slot = 0; slot < 3; ++slot) {
                // Samples run through the five channels of a pixel before the next pixel, three to
                // a 32-bit word, the first in the highest place. Sample 7 is channel 2 of pixel 1,
                // both from 0, and goes into the middle slot of word 2. The words have room for
                // 10242 samples, so the last two slots stay 0.
                const int sample = word * 3 + slot;
                const std::uint32_t count =
                    sample < kPixels * 5 && pass.picture
                        ? CountOf(pass, landSea, line, sample / 5, sample % 5)
                        : 0;
                value |= count << (20 - 10 * slot);
            }
            PutU32BE(record, kEarthViewAt + 4 * static_cast<std::size_t>(word), value);
        }
        bytes += record;
    }
    return bytes + Partial(pass);
}

bool SyntheticPass::Noisy(std::int32_t line) const
{
    return Among(noisy, line);
}

std::string MakeFramePass(const SyntheticPass& pass)
{
    std::string bytes = pass.frameHeader ? std::string(kFrameRecord, 'H') : std::string();
    std::optional<LandSeaPicture> landSea;
    for (std::int32_t line = 1; line <= pass.lines; ++line) {
        std::string frame(static_cast<std::size_t>(kFrameRecord), '\0');
        const std::uint32_t sync[6] = {0x284, 0x16F, 0x35C, 0x19D, 0x20F, 0x095};
        for (int word = 0; word < 6; ++word)
            PutWord10(frame, static_cast<std::size_t>(word) * 10, sync[word]);
        // Minor frames count 1, 2, 3 across lost lines too; another spacecraft differs in one bit.
        auto minorFrame = static_cast<std::uint32_t>(pass.PeriodsBefore(line) % 3 + 1);
        // Moves on to the next count in the cycle, so the value is still one of 1 to 3 but out of
        // turn: 1 becomes 2, and 3 becomes 1.
        if (Among(pass.wrongCounts, line))
            minorFrame = minorFrame % 3 + 1;
        const std::uint32_t address =
            Among(pass.wrongAddresses, line) ? pass.frameAddress ^ 8u : pass.frameAddress;
        // The count lies just above four bits of address, so addresses must stay below 16;
        // flipping bit 8 keeps them there, as 3 becomes 11. Count 2 with address 3 gives 256 + 24
        // = 280.
        PutWord10(frame, 60, minorFrame << 7 | address << 3);
        const DayOfYearTime time = DayOfYearOf(pass.TimeOf(line));
        auto ms = static_cast<std::uint32_t>(time.msOfDay);
        if (Among(pass.wrongTimes, line))
            ms = Garbled(line) % 86'400'000u;
        PutWord10(frame, 80, static_cast<std::uint32_t>(time.dayOfYear) << 1);
        // The milliseconds of a day need 27 bits, split 7, 10 and 10 over three words. Noon,
        // 43,200,000, goes in as 41, 203 and 512.
        PutWord10(frame, 90, 0x280 | (ms >> 20 & 0x7f));
        PutWord10(frame, 100, ms >> 10 & 0x3ff);
        PutWord10(frame, 110, ms & 0x3ff);
        if (pass.Noisy(line)) {
            // Bit errors spread over the frame's first 120 bits, as a weak signal gives them, at
            // least one of them in the sync.
            const std::uint32_t errors = Garbled(line);
            // Taken after all header fields are written and before the flips, to tell whether the
            // sync was hit.
            const std::string clean = frame.substr(0, 8);
            const auto flip = [&frame](std::size_t at) {
                frame[at / 8] = static_cast<char>(frame[at / 8] ^ (0x80 >> (at % 8)));
            };
            for (int bit = 0; bit < 6; ++bit)
                flip((errors >> (bit * 5) & 31) * 4 + static_cast<std::size_t>(bit));
            // The flips may all fall behind the sync, or two may meet on one bit and undo each
            // other. The sync is 60 bits, seven bytes and the upper half of the eighth; if it came
            // through unchanged, one of its bits is flipped here.
            if (frame.compare(0, 7, clean, 0, 7) == 0 && (frame[7] ^ clean[7]) >> 4 == 0)
                flip(errors % 60);
        }
        // The picture starts at word 750, behind the bits the noise can reach, so even a noisy
        // frame keeps sound pixels.
        for (int sample = 0; sample < kPixels * 5 && pass.picture; ++sample)
            PutWord10(frame, static_cast<std::size_t>(750 + sample) * 10,
                      CountOf(pass, landSea, line, sample / 5, sample % 5));
        bytes += frame;
    }
    return bytes + Partial(pass);
}

// Takes only the lines, their times and the partial record from the description; its picture is
// always the spiral, and the lists of faults are not used.
std::string MakeSmisPass(const SyntheticPass& pass)
{
    constexpr std::size_t kRecord = 13798;
    // The line header is followed by the frame from its seventh word on, without the six sync
    // words. Fields therefore lie 60 bits earlier than in an HRPT frame: the day at 20 instead of
    // 80, the picture at 7440 instead of 7500. The picture's end is the record's end: 544 + 7440 +
    // 102400 bits are 13798 bytes.
    constexpr std::size_t kLineHeaderBits = 68 * 8;
    std::string bytes(kRecord, '\0');
    // The first record is a header that begins with the record's size, low byte first.
    bytes[0] = static_cast<char>(kRecord & 0xff);
    bytes[1] = static_cast<char>(kRecord >> 8);
    bytes[2] = '\x12';
    bytes[3] = '\x02';
    for (std::int32_t line = 1; line <= pass.lines; ++line) {
        std::string record(kRecord, '\0');
        PutWord10(record, kLineHeaderBits, 15u << 3); // word 7: NOAA-19
        const DayOfYearTime time = DayOfYearOf(pass.TimeOf(line));
        const auto ms = static_cast<std::uint32_t>(time.msOfDay);
        PutWord10(record, kLineHeaderBits + 20, static_cast<std::uint32_t>(time.dayOfYear) << 1);
        PutWord10(record, kLineHeaderBits + 30, 0x280 | (ms >> 20 & 0x7f));
        PutWord10(record, kLineHeaderBits + 40, ms >> 10 & 0x3ff);
        PutWord10(record, kLineHeaderBits + 50, ms & 0x3ff);
        for (int sample = 0; sample < kPixels * 5; ++sample)
            PutWord10(record, kLineHeaderBits + 7440 + static_cast<std::size_t>(sample) * 10,
                      SyntheticPass::Sample(line, sample / 5, sample % 5));
        bytes += record;
    }
    return bytes + Partial(pass);
}

} // namespace orbanex::test
