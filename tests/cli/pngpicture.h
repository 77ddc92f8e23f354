#pragma once

#include "rgbpicture.h"

#include <string>

namespace orbanex::test {

// The PNG's size and colour type (0 grey, 2 RGB) from its header: "512x250 type 2".
std::string PngShape(const std::string& png);

// The pixels of one of our RGB PNGs, whose rows are all written unfiltered. Nothing when the PNG
// does not inflate to the size its header gives.
RgbPicture DecodeRgbPng(const std::string& png);

} // namespace orbanex::test
