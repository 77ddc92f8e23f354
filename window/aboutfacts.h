#pragma once

namespace orbanex {

// What the About window says, whichever toolkit draws it; the program's name is also the main
// window's caption and its message boxes' title.
inline constexpr const char* kAboutCaption = "ProgDetails";
inline constexpr const char* kProgramName = "Orbanex";
inline constexpr const char* kVersionText = "Version " ORBANEX_VERSION;
inline constexpr const char* kDateText = "June 24, 2012";
inline constexpr const char* kCreditLine = "\xc2\xa9 The Orbanex developers, MIT licence";
inline constexpr const char* kContactLine = "Report problems on the project's issue tracker";

// Where the About window stands once made: centred on a screen, by its outer size, halves
// truncated.
struct ScreenPoint {
    int left = 0;
    int top = 0;
};
constexpr ScreenPoint CentredOn(int screenWidth, int screenHeight, int width, int height)
{
    return {(screenWidth - width) / 2, (screenHeight - height) / 2};
}

} // namespace orbanex
