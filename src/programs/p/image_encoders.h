#pragma once
// A page image as the bytes that make a terminal show it at the cursor: sixel (a DCS
// string of six-pixel bands over a fixed palette) or the kitty graphics protocol (PNG data
// in base64 chunks).

#include <string>

#include "typeset/page_image.h"

namespace atrel::p {

// `colourRegisters`: how many the terminal has (0: not known, taken as enough for colour).
std::string EncodeSixel(const typeset::RgbImage& image, int colourRegisters = 0);
std::string EncodeKitty(const typeset::RgbImage& image);
// Removes every image the kitty protocol placed.
std::string KittyDeleteAll();

}  // namespace atrel::p
