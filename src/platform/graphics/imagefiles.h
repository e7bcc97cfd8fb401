#pragma once
// Writing pixels in the classic file forms: device-independent bitmaps
// (.BMP) and icons (.ICO). The depth is the smallest that keeps every pixel:
// 1 bit for black and white, 4 bits for the 16 standard colours, 24 otherwise.
#include <cstdint>
#include <vector>

#include "platform/display/surface.h"

namespace brevan {

// A .BMP file, bottom-up and uncompressed.
std::vector<uint8_t> EncodeBitmapFile(const Surface& pixels);
// A .ICO file of one image; mask pixels of 0xFFFFFF keep the screen.
std::vector<uint8_t> EncodeIconFile(const Surface& image, const Surface& mask);
// The offset of the pixels from the start of a DIB header and its colour
// table, for giving a file header to a resource's bitmap; 0 when the header
// is damaged.
uint32_t DibBitsOffset(const uint8_t* header, size_t size);

}  // namespace brevan
