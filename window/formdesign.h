#pragma once

#include "extcolour.h"

namespace orbanex::design {

// The windows as designed, for every front end to build its controls from: a change to a box, a
// caption, a hint or a colour is made here and shows on every system.

// Where a control stands in its parent's client area, in pixels.
struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// `box`, which lies in `parent`, in the client area `parent` lies in.
constexpr Box Within(const Box& parent, Box box)
{
    box.left += parent.left;
    box.top += parent.top;
    return box;
}

enum class Align { Left, Centre, Right };

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kMaroon{128, 0, 0};
inline constexpr Rgb kNavy{0, 0, 128};
inline constexpr Rgb kLightYellow{255, 255, 223};
inline constexpr Rgb kLightGreen{223, 255, 223};
inline constexpr Rgb kLightBlue{223, 223, 255};

// A control under its design name: where it stands, what it says and what its hint says, its
// text's weight, colour and alignment, and the colour of a list's field once the lists are
// coloured.
struct Control {
    const char* name = "";
    Box box{};
    const char* caption = "";
    const char* hint = "";
    bool bold = false;
    Rgb text = kBlack;
    Align align = Align::Left;
    Rgb colouredField = kWhite;
};

// A menu command and the letter that, with Ctrl, gives it from the keyboard (none when 0).
struct Command {
    const char* name = "";
    const char* caption = "";
    char controlKey = 0;
};

// The main window: the file browser in Panel1, the trim range in Panel3's GroupBox1.
namespace mainform {

inline constexpr int kClientWidth = 602;
inline constexpr int kClientHeight = 437;
inline constexpr int kLeft = 337;
inline constexpr int kTop = 150;
// Arial, in pixels.
inline constexpr int kFontHeight = 13;
// A list's row, and a click in a range bar's trough moves it this many lines.
inline constexpr int kItemHeight = 16;
inline constexpr int kTroughStep = 60;

// In the client area.
inline constexpr Control kPanel1{"Panel1", {4, 3, 593, 286}};
inline constexpr Control kPanel3{"Panel3", {4, 296, 593, 137}};

// In Panel1. File001 is the hidden source of the names under FileList.
inline constexpr Control kFile001{"File001", {280, 24, 33, 25}, "", "Click on a file to select it"};
inline constexpr Control kDir001{"Dir001", {8, 34, 233, 212}, "",         "", false,
                                 kBlack,   Align::Left,       kLightGreen};
inline constexpr Control kDrive001{"Drive001", {8, 8, 233, 22}, "",          "",
                                   false,      kBlack,          Align::Left, kLightGreen};
inline constexpr Control kFtype{"Ftype", {8, 252, 233, 24}, "",        "", false,
                                kBlack,  Align::Left,       kLightBlue};
inline constexpr Control kFileList{"FileList", {248, 8, 337, 270}, "",          "", false,
                                   kBlack,     Align::Left,        kLightYellow};

// In Panel3.
inline constexpr Control kGroupBox1{"GroupBox1", {8, 8, 577, 121}, "Trim Range", "", true};

// In GroupBox1.
inline constexpr Control kLabel1{"Label1", {8, 34, 57, 17}, "Start line", "", true};
inline constexpr Control kLabel2{"Label2", {8, 58, 57, 17}, "End line", "", true};
inline constexpr Control kLabel3{"Label3", {480, 15, 43, 16}, "Lines",      "",
                                 false,    kMaroon,           Align::Centre};
inline constexpr Control kLabel4{"Label4", {525, 15, 48, 16}, "(mm:ss)",    "",
                                 false,    kMaroon,           Align::Centre};
inline constexpr Control kScrollBar1{
    "ScrollBar1", {80, 34, 392, 16}, "", "Select starting telemetry line"};
inline constexpr Control kScrollBar2{
    "ScrollBar2", {80, 58, 392, 16}, "", "Select final telemetry line"};
inline constexpr Control kCrop{"Crop", {520, 88, 41, 25}, "Crop"};
inline constexpr Control kProgress{"Progress", {8, 94, 505, 16}};
// The number fields: single border, white, their text on the right, empty at start.
inline constexpr Control kStart001{"start001", {480, 34, 41, 18}, "", "", false,
                                   kBlack,     Align::Right};
inline constexpr Control kEnd001{"end001", {480, 58, 41, 18}, "", "", false, kBlack, Align::Right};
inline constexpr Control kStart002{"start002", {530, 34, 38, 18}, "", "", false,
                                   kBlack,     Align::Right};
inline constexpr Control kEnd002{"end002", {530, 58, 38, 18}, "", "", false, kBlack, Align::Right};

// The menus, each a control of its own with its commands.
inline constexpr Control kMainMenu1{"MainMenu1"};
inline constexpr Control kFile1{"File1", {}, "File          "};
inline constexpr Command kExit1{"Exit1", "E&xit"};
inline constexpr Control kView1{"View1", {}, " View          "};
inline constexpr Command kQuickLook1{"QuickLook1", "Quick Look", 'L'};
inline constexpr Command kSelectCleanPart1{"SelectCleanPart1", "Select Clean Part", 'K'};
inline constexpr Command kSelectRegion1{"SelectRegion1", "Select Region...", 'R'};
// The file of two-line element sets that places passes whose records carry no places.
inline constexpr Command kElementSets1{"ElementSets1", "Element Sets...", 'E'};
// What the dialog for it asks for, and the names it lists.
inline constexpr const char* kElementSetsCaption = "Element Sets";
inline constexpr const char* kElementSetsFilter = "Two-line element sets (*.txt *.tle)";
// Checked: the quick look draws the coasts and the grid over the picture.
inline constexpr Command kCoastlines1{"Coastlines1", "Coastlines and Grid"};
inline constexpr Control kAbout1{"About1", {}, " Help          "};
inline constexpr Command kAbout{"About", "About"};
inline constexpr Command kProgramHelp{"ProgramHelp", "Program Help"};

} // namespace mainform

// The About window: its texts are in aboutfacts.h.
namespace about {

inline constexpr int kClientWidth = 292;
inline constexpr int kClientHeight = 173;
// Its outer size on the desktop it was designed for, which the centring uses.
inline constexpr int kOuterWidth = 300;
inline constexpr int kOuterHeight = 200;
// MS Sans Serif, in pixels; the contact line is Arial italic.
inline constexpr int kFontHeight = 11;
inline constexpr int kContactFontHeight = 12;

// In the client area.
inline constexpr Control kPanel1{"Panel1", {7, 7, 282, 130}};
inline constexpr Control kButton1{"Button1", {128, 146, 40, 22}, "&Close"};
// In Panel1, each centred.
inline constexpr Control kImage1{"Image1", {7, 7, 64, 64}};
inline constexpr Control kProgname{"progname", {80, 8, 193, 20}, "",           "",
                                   true,       kBlack,           Align::Centre};
inline constexpr Control kVersion{"Version", {80, 28, 193, 17}, "", "", false,
                                  kBlack,    Align::Centre};
inline constexpr Control kDate{"Date", {80, 48, 193, 14}, "", "", false, kBlack, Align::Centre};
inline constexpr Control kLabel3{"Label3", {7, 83, 266, 13}, "", "", false, kBlack, Align::Centre};
inline constexpr Control kLabel4{"Label4", {4, 102, 269, 14}, "", "", false, kNavy, Align::Centre};

} // namespace about

// The quick look: its choices above the picture, the text under it. Each front end lays them out
// as its window grows.
namespace quicklook {

inline constexpr int kWidth = 560;
inline constexpr int kHeight = 640;
// Narrowed to fit beside the main window, down to this width: its choices in two rows, its
// picture some 300 pixels wide.
inline constexpr int kLeastWidth = 320;
inline constexpr const char* kCaption = "Orbanex - Quick look";
inline constexpr Control kChannel{"Channel"};
inline constexpr Control kZoom{"Zoom"};
inline constexpr Control kNorthUp{"NorthUp", {}, "North up"};
inline constexpr Control kCoasts{"Coasts", {}, "Coasts"};
inline constexpr Control kPicture{"Picture"};
inline constexpr Control kInfo{"Info"};

} // namespace quicklook

// View > Select Region: its four fields of degrees, each with its label before it, and its two
// buttons. Each front end lays them out in a column.
namespace region {

inline constexpr const char* kCaption = "Select Region";
inline constexpr const char* kHint =
    "Degrees north and east; a west beyond the east crosses the date line.";
inline constexpr Control kSouth{"South", {}, "South"};
inline constexpr Control kWest{"West", {}, "West"};
inline constexpr Control kNorth{"North", {}, "North"};
inline constexpr Control kEast{"East", {}, "East"};
inline constexpr Control kOk{"RegionOk", {}, "OK"};
inline constexpr Control kCancel{"RegionCancel", {}, "Cancel"};

} // namespace region

} // namespace orbanex::design
