#pragma once
// Pixel maps: small text pictures for bitmaps and icons, and their BMP/ICO bytes.
//
//   # comment
//   palette
//   .  transparent        (icons only: shows what lies beneath)
//   k  000000             one character, then a colour as RRGGBB
//   y  FFFF00
//   pixels
//   ..kkkk..
//   .kyyyyk.
//
// Every row has the same width; the rows are the picture from top to bottom.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brevan::rescomp {

struct PixelMap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> colours;  // 0xRRGGBB, in palette order
  std::vector<int> pixels;        // row-major from the top; an index into colours, -1 transparent
  bool HasTransparency() const;
};

// Raises std::runtime_error with the line of the first fault.
PixelMap ParsePixelMap(std::string_view text);
// A device-independent bitmap without the 14-byte file header, as bitmap
// resources hold it: 4 bits per pixel up to 16 colours, else 8.
std::vector<uint8_t> BitmapResource(const PixelMap& map);
// The bytes of an icon file with one image and its AND mask; a 32x32 map with
// up to 16 colours gives the classic 766 bytes.
std::vector<uint8_t> IconResource(const PixelMap& map);

}  // namespace brevan::rescomp
