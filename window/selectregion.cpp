// View > Select Region: the bars on the lines whose scans cross a region.
#include "errortext.h"
#include "mainwindow.h"
#include "places/passplaces.h"
#include "settings/decimaltext.h"

#include <algorithm>

namespace orbanex {

namespace {

MainView::RegionTexts TextsOf(const std::optional<RegionBox>& region)
{
    if (!region)
        return {};
    return {DegreesText(region->south), DegreesText(region->west), DegreesText(region->north),
            DegreesText(region->east)};
}

// A field's number of degrees, spaces about it allowed.
double FieldDegrees(std::string text, const char* side)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    const std::optional<double> degrees = DecimalOf(text);
    if (!degrees)
        throw Notice(std::string("No region: the ") + side + " is not a number of degrees.");
    return *degrees;
}

} // namespace

void MainWindow::LoadRegionChoice()
{
    // A region file that cannot be read is a region not remembered.
    try {
        region_ = LoadRegion(settingsFolder_ + kRegionFileName);
    } catch (const std::exception&) {
        region_.reset();
    }
}

void MainWindow::SelectRegionClick()
{
    Handle([this] {
        if (cropping_)
            return;
        if (state_.SelectedName.empty())
            throw Notice("No region: no pass file is selected.");
        const auto texts = view_.AskForRegion(TextsOf(region_));
        if (!texts)
            return;
        const RegionBox box{FieldDegrees(texts->south, "south"), FieldDegrees(texts->west, "west"),
                            FieldDegrees(texts->north, "north"), FieldDegrees(texts->east, "east")};
        std::optional<Region> region;
        try {
            region = Region::Box(box.south, box.west, box.north, box.east);
        } catch (const RegionOutOfRange&) {
            throw Notice("No region: latitudes lie within 90 degrees of the equator and "
                         "longitudes within 180 of Greenwich.");
        } catch (const RegionRefused& refused) {
            throw Notice(std::string("No region: ") + refused.what() + ".");
        }
        region_ = box;
        SaveRegion(settingsFolder_ + kRegionFileName, box);
        if (quickLook_)
            quickLook_->SetRegion(region);
        SelectRegion(*region);
    });
}

// The lines' places are read again with the region, off the window's thread; the end bar goes
// to its end first, so that the start can take its place, as for the clean part.
void MainWindow::SelectRegion(const Region& region)
{
    PassDescription read = pass_;
    // Its own copy of the choice: another may be made while this one is read.
    const ElementSetsChoice elementSets = elementSets_;
    view_.RunInBackground([&] { ReadLineFactsAndPlacesBy(elementSets, read, {}, &region); }, [] {});
    // Another pass was chosen meanwhile.
    if (read.Path() != pass_.Path())
        return;
    if (!PlacesOf(read).track)
        throw Notice("No region: " + NoPlacesText(read));
    const auto& crossing = PlacesOf(read).track->crossing;
    if (!crossing)
        throw Notice("No region: no scan of this pass crosses the region.");
    MoveBar(MainView::Bar::End, endBar_.SetPosition(endBar_.Highest()));
    MoveBar(MainView::Bar::Start, startBar_.SetPosition(crossing->start));
    MoveBar(MainView::Bar::End, endBar_.SetPosition(std::min(crossing->end, endBar_.Highest())));
}

} // namespace orbanex
