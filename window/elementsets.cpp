#include "elementsets.h"

#include "errortext.h"
#include "fileio/folders.h"
#include "fileio/smallfile.h"
#include "orbit/elementfile.h"
#include "passfile/asciicase.h"
#include "passfile/filekind.h"
#include "places/passplaces.h"

#include <algorithm>

namespace orbanex {

namespace {

// Ended here: a text ending in ")" is shown without the "." the error box adds.
constexpr const char* kHowToChoose = "choose a file of them with View > Element Sets... (Ctrl+E).";

// The text of a file of element sets; nothing where it is no small regular file. Throws FileError.
std::optional<std::string> ElementFileText(const std::string& path)
{
    return SmallFileText(path, kLargestElementFile);
}

// Whether the file holds a set of any spacecraft this program knows the orbit of.
bool HoldsAnyKnownSet(const ElementFile& file)
{
    std::vector<int> known;
    for (const std::string& spacecraft : KnownSpacecraft())
        known.push_back(CatalogNumberOf(spacecraft));
    return file.Holds(known);
}

// The files beside a pass that may hold element sets, in the order they are looked at.
std::vector<std::string> CandidatesIn(const std::string& folder)
{
    std::vector<std::string> names;
    try {
        names = ListFolder(folder, EntryKind::File);
    } catch (const std::exception&) {
        return {};
    }
    const auto rank = [](const std::string& name) {
        const std::string lower = AsciiLower(name);
        if (lower == "weather.txt")
            return 0;
        if (lower == "noaa.txt")
            return 1;
        return lower.size() > 4 && lower.ends_with(".tle") ? 2 : 3;
    };
    std::erase_if(names, [&](const std::string& name) { return rank(name) == 3; });
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return std::pair(rank(a), AsciiLower(a)) < std::pair(rank(b), AsciiLower(b));
    });
    return names;
}

// The offsets the kept file's later lines give: "clock-offset SPACECRAFT=MS" and
// "attitude SPACECRAFT=ROLL,PITCH,YAW", blank lines and those starting with "#" passed over. Throws
// Notice naming the line that cannot be read.
OffsetsBySpacecraft OffsetsOf(const std::vector<std::string>& lines)
{
    std::vector<std::string> clocks;
    std::vector<std::string> attitudes;
    std::vector<std::size_t> clockLines;
    std::vector<std::size_t> attitudeLines;
    const std::string where = std::string(kElementSetsFileName) + " line ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t number = i + 2;
        if (line.find_first_not_of(" \t") == std::string::npos || line.front() == '#')
            continue;
        const std::size_t space = line.find(' ');
        const std::string word = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (word == "clock-offset") {
            clocks.push_back(value);
            clockLines.push_back(number);
        } else if (word == "attitude") {
            attitudes.push_back(value);
            attitudeLines.push_back(number);
        } else {
            throw Notice(where + std::to_string(number) +
                         " is neither clock-offset SPACECRAFT=MS nor attitude "
                         "SPACECRAFT=ROLL,PITCH,YAW");
        }
    }
    OffsetsBySpacecraft offsets;
    // Each line's value taken with those before it, so that a refusal names its line.
    const auto add = [&](auto adder, const std::vector<std::string>& texts,
                         const std::vector<std::size_t>& numbers) {
        for (std::size_t k = 0; k < texts.size(); ++k) {
            OffsetsBySpacecraft upToHere;
            try {
                adder(upToHere, std::vector<std::string>(texts.begin(), texts.begin() + k + 1));
            } catch (const OffsetRefused& refused) {
                throw Notice(where + std::to_string(numbers[k]) + ": " +
                             (refused.Value() ? "'" + *refused.Value() + "'" : "") +
                             refused.what());
            }
        }
        adder(offsets, texts);
    };
    add(AddClockOffsets, clocks, clockLines);
    add(AddAttitudes, attitudes, attitudeLines);
    return offsets;
}

} // namespace

void ElementSetsChoice::Load(const std::string& settingsFolder)
{
    // A choice that cannot be read is no choice.
    try {
        setting_ = LoadElementSetsSetting(settingsFolder + kElementSetsFileName)
                       .value_or(ElementSetsSetting{});
    } catch (const std::exception&) {
        setting_ = {};
    }
    ReadChosen();
}

// The file chosen is read once, here, for every pass after.
void ElementSetsChoice::ReadChosen()
{
    chosen_.reset();
    chosenRefusal_.clear();
    if (setting_.path.empty())
        return;
    try {
        const auto text = ElementFileText(setting_.path);
        if (text)
            chosen_ = std::make_shared<const ElementFile>(*text);
        else
            chosenRefusal_ = "the element sets chosen, " + setting_.path +
                             ", are no file of 64 MiB or less; " + kHowToChoose;
    } catch (const std::exception& error) {
        chosenRefusal_ =
            "the element sets chosen, " + setting_.path + ", cannot be read: " + error.what();
    }
}

void ElementSetsChoice::Choose(const std::string& settingsFolder, const std::string& path)
{
    const auto text = ElementFileText(path);
    auto file = text ? std::make_shared<const ElementFile>(*text) : nullptr;
    if (!file || !HoldsAnyKnownSet(*file))
        throw Notice("No element sets: " + path +
                     " holds no two-line element set of a NOAA or MetOp spacecraft.");
    ElementSetsSetting setting = setting_;
    setting.path = path;
    SaveElementSetsSetting(settingsFolder + kElementSetsFileName, setting);
    setting_ = std::move(setting);
    chosen_ = std::move(file);
    chosenRefusal_.clear();
}

OrbitSource ElementSetsChoice::For(const PassDescription& pass) const
{
    OrbitSource source;
    try {
        source.offsets = OffsetsOf(setting_.lines);
    } catch (const Notice& refused) {
        source.refusal = refused.what();
        return source;
    }
    if (!setting_.path.empty()) {
        source.file = setting_.path;
        source.elementSets = chosen_;
        source.refusal = chosenRefusal_;
        return source;
    }
    const int catalogNumber = CatalogNumberOf(pass.spacecraft);
    for (const std::string& name : CandidatesIn(pass.folder)) {
        try {
            const auto text = ElementFileText(pass.folder + name);
            auto file = text ? std::make_shared<const ElementFile>(*text) : nullptr;
            if (file && file->Holds({catalogNumber})) {
                source.file = pass.folder + name;
                source.elementSets = std::move(file);
                return source;
            }
        } catch (const std::exception&) {
            // One that cannot be read is passed over, as one without a set for the spacecraft.
        }
    }
    if (catalogNumber != 0)
        source.refusal = "no element sets are chosen, and none beside the pass (" +
                         std::string(kElementSetsBesidePasses) + ") holds a set of " +
                         pass.spacecraft + " (catalogue number " + std::to_string(catalogNumber) +
                         "); " + kHowToChoose;
    return source;
}

void ReadLineFactsAndPlacesBy(const ElementSetsChoice& elementSets, PassDescription& pass,
                              const std::function<bool()>& keepGoing, const Region* region)
{
    ReadLineFactsAndPlaces(pass, keepGoing, region);
    if (!PlacesOf(pass).track && !HasLevel1bRecords(pass.kind) && (!keepGoing || keepGoing()))
        PlaceByOrbit(pass, elementSets.For(pass), region, keepGoing);
}

} // namespace orbanex
