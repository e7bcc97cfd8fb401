#pragma once
// Reading device-independent bitmaps (BMP data) into surfaces.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/display/surface.h"

namespace brevan::gdi {

// Larger bitmaps are refused: no form or resource has them, and damaged
// headers must not make us allocate gigabytes.
constexpr int kMaxBitmapSide = 16384;
constexpr long long kMaxBitmapPixels = 1LL << 26;

struct DibImage {
  Surface pixels;
  int bitsPerPixel = 0;
  bool blackAndWhite = false;  // 1 bit with a black and a white entry
};

// header points at a BITMAPINFOHEADER (or the older 12-byte core header);
// size counts everything from there on. The pixels follow the colour table,
// or start at bitsOffset (from header) when it is not 0. bitsBytes limits how
// far they may reach. heightDivisor is 2 for icons, whose height counts the mask.
bool ReadDib(const uint8_t* header, size_t size, size_t bitsOffset, int heightDivisor, DibImage& image,
             std::string* error = nullptr);

// Reads the 1-bit mask that follows an icon's colour bits: rows of width bits
// padded to 32, bottom-up. Set bits keep the screen.
bool ReadIconMask(const uint8_t* bits, size_t size, int width, int height, Surface& mask);

// Little-endian fields.
inline uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

}  // namespace brevan::gdi
