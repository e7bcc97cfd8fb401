#pragma once
// Bitmaps, device-independent bitmaps from BMP data, and block transfers.
#include <cstddef>
#include <cstdint>

#include "platform/gdi/dc.h"

namespace brevan::gdi {

struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 1;
  WORD bmBitsPixel = 32;
  void* bmBits = nullptr;
};

// Ternary raster operations: the classic codes of the common ones.
enum : DWORD {
  SRCCOPY = 0x00CC0020,      // S
  SRCPAINT = 0x00EE0086,     // S | D
  SRCAND = 0x008800C6,       // S & D
  SRCINVERT = 0x00660046,    // S ^ D
  SRCERASE = 0x00440328,     // S & ~D
  NOTSRCCOPY = 0x00330008,   // ~S
  NOTSRCERASE = 0x001100A6,  // ~(S | D)
  MERGECOPY = 0x00C000CA,    // P & S
  MERGEPAINT = 0x00BB0226,   // ~S | D
  PATCOPY = 0x00F00021,      // P
  PATPAINT = 0x00FB0A09,     // P | ~S | D
  PATINVERT = 0x005A0049,    // P ^ D
  DSTINVERT = 0x00550009,    // ~D
  BLACKNESS = 0x00000042,    // 0
  WHITENESS = 0x00FF0062,    // 1
};

// Every bitmap holds 32-bit pixels; a monochrome one (bitsPerPixel 1) keeps
// only black and white, and blits from it to colour use the destination's
// text colour for 0 bits and background colour for 1 bits.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// The surface behind a bitmap; nullptr for a bad handle.
Surface* BitmapSurface(HBITMAP bitmap);

// The 16-colour palette of the default colour scheme and of 4-bit bitmaps.
extern const COLORREF kStandardPalette16[16];

// A device-independent bitmap read from BMP data: a whole .BMP file (with its
// 14-byte file header) or a resource's bitmap (header onward). 1, 4, 8 and
// 24 bits per pixel, bottom-up or top-down, uncompressed or RLE4/RLE8.
// Returns 0 for damaged or unsupported data.
HBITMAP LoadBitmapFromDIB(const void* data, size_t size);

// dc's pixels from the rectangle (x, y, w, h) combined with the source's pixels
// from (srcX, srcY) and the brush through rop.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
// Nearest-pixel scaling; negative sizes mirror.
BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop);
// Draws a bitmap at (x, y) through a temporary memory DC.
BOOL DrawBitmap(HDC dc, int x, int y, HBITMAP bitmap, DWORD rop = SRCCOPY);

}  // namespace brevan::gdi
