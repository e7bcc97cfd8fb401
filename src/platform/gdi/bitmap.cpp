#include "platform/gdi/bitmap.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/dib.h"
#include "platform/gdi/gdi_objects.h"

namespace brevan::gdi {

const COLORREF kStandardPalette16[16] = {
    RGB(0, 0, 0),     RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),   RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0), RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),   RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

namespace {

HBITMAP NewBitmap(int width, int height, bool monochrome) {
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
      static_cast<long long>(width) * height > kMaxBitmapPixels)
    return 0;
  auto bitmap = std::make_unique<BitmapObject>();
  bitmap->surface.Resize(width, height);
  bitmap->monochrome = monochrome;
  return AddObject(std::move(bitmap));
}

// The raster operation's result bit for each (pattern, source, destination)
// combination is bit (p << 2 | s << 1 | d) of its index byte.
uint32_t ApplyRop3(uint8_t index, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(index & (1 << i))) continue;
    r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r & 0xFFFFFF;
}

bool UsesSource(uint8_t index) { return ((index >> 2) & 0x33) != (index & 0x33); }
bool UsesPattern(uint8_t index) { return ((index >> 4) & 0x0F) != (index & 0x0F); }

// An operation on pattern and destination only is one of the sixteen pen modes.
int Rop2FromRop3(uint8_t index) {
  int truth = 0;
  for (int p = 0; p < 2; ++p)
    for (int d = 0; d < 2; ++d) truth |= ((index >> (p << 2 | d)) & 1) << (p << 1 | d);
  return truth + 1;
}

bool IsMonochromeDC(DCObject& dc) {
  if (!dc.memory) return false;
  auto* bitmap = Find<BitmapObject>(dc.state.bitmap);
  return bitmap && bitmap->monochrome;
}

// Reads source pixels as the destination sees them: monochrome into colour
// takes the destination's text colour for black and background for white;
// colour into monochrome makes the source's background colour white.
struct SourceReader {
  SourceReader(DCObject& dest, DCObject& src) {
    bool destMono = IsMonochromeDC(dest), srcMono = IsMonochromeDC(src);
    if (srcMono && !destMono) {
      mode = MonoToColor;
      zero = ColorToPixel(dest.state.textColor);
      one = ColorToPixel(dest.state.bkColor);
    } else if (!srcMono && destMono) {
      mode = ColorToMono;
      key = ColorToPixel(src.state.bkColor);
    }
  }
  enum { Plain, MonoToColor, ColorToMono } mode = Plain;
  uint32_t zero = 0, one = 0, key = 0;
  uint32_t operator()(uint32_t s) const {
    switch (mode) {
      case MonoToColor: return s == 0xFFFFFF ? one : zero;
      case ColorToMono: return s == key ? 0xFFFFFF : 0;
      default: return s;
    }
  }
};

// One blit after the geometry is settled: destination rectangle in surface
// coordinates and, per destination pixel, the source pixel to use.
struct Blit {
  DCObject& dest;
  DCObject* src;
  uint8_t rop;
  RECT target;             // destination, surface coordinates
  std::vector<int> srcX;   // per destination column: source surface x, or -1 outside the source
  std::vector<int> srcY;   // per destination row
};

void RunBlit(Blit& b) {
  Surface& out = *b.dest.surface;
  const Surface* in = b.src ? b.src->surface : nullptr;
  Paint pattern;
  std::array<uint32_t, 64> tile;
  bool hasPattern = UsesPattern(b.rop) && BrushPaint(b.dest, SelectedBrush(b.dest), pattern, tile);
  if (UsesPattern(b.rop) && !hasPattern) return;  // the null brush paints nothing
  if (!in) {
    SpanPainter(out, b.dest.Clip()).Rect(b.target, pattern, Rop2FromRop3(b.rop));
    return;
  }
  uint32_t solid = pattern.color;
  SourceReader read(b.dest, *b.src);
  // The source may be the destination itself: read it as it was before.
  Surface copy;
  if (in == &out) {
    copy.CopyFrom(out);
    in = &copy;
  }
  bool plainCopy = b.rop == (SRCCOPY >> 16) && read.mode == SourceReader::Plain;
  for (const RECT& c : b.dest.Clip()) {
    RECT r = IntersectRects(c, b.target);
    if (r.IsEmpty()) continue;
    for (int y = r.top; y < r.bottom; ++y) {
      uint32_t* row = out.Row(y);
      int sy = b.srcY[y - b.target.top];
      if (sy < 0) continue;
      const uint32_t* srcRow = in->Row(sy);
      int x0 = r.left, x1 = r.right;
      if (plainCopy) {
        // Straight copies are runs of consecutive source columns.
        int first = b.srcX[x0 - b.target.left];
        bool contiguous = first >= 0 && b.srcX[x1 - 1 - b.target.left] == first + (x1 - 1 - x0);
        if (contiguous) {
          CopyPixels(row + x0, srcRow + first, x1 - x0);
          continue;
        }
      }
      int ty = ((y - pattern.originY) % 8 + 8) % 8;
      for (int x = x0; x < x1; ++x) {
        int sx = b.srcX[x - b.target.left];
        if (sx < 0) continue;
        uint32_t s = read(srcRow[sx]);
        uint32_t p = 0;
        if (hasPattern) {
          if (!pattern.patterned) {
            p = solid;
          } else {
            int tx = ((x - pattern.originX) % 8 + 8) % 8;
            if (!((pattern.mask >> (ty * 8 + tx)) & 1)) continue;
            p = pattern.tile[ty * 8 + tx];
          }
        }
        row[x] = ApplyRop3(b.rop, p, s, row[x]);
      }
    }
  }
}

// Source coordinates for the destination steps first .. first + count - 1
// of a stretch of destLength over srcLength from srcStart (negative lengths
// mirror); -1 outside the source surface.
std::vector<int> MapAxis(int destLength, int srcStart, int srcLength, int srcLimit, int first, int count) {
  std::vector<int> map(count);
  long long n = std::abs(srcLength);
  int step = srcLength >= 0 ? 1 : -1;
  // Source index i * n / destLength, stepped by the whole and the
  // fractional part of n / destLength.
  long long offset = first * n / destLength, remainder = first * n % destLength;
  long long whole = n / destLength, fraction = n % destLength;
  long long s = srcLength >= 0 ? srcStart + offset : srcStart - 1 - offset;
  for (int i = 0; i < count; ++i) {
    map[i] = s >= 0 && s < srcLimit ? static_cast<int>(s) : -1;
    s += step * whole;
    remainder += fraction;
    if (remainder >= destLength) {
      remainder -= destLength;
      s += step;
    }
  }
  return map;
}

BOOL DoBlit(HDC destHandle, int x, int y, int width, int height, HDC srcHandle, int srcX, int srcY, int srcWidth,
            int srcHeight, DWORD rop) {
  DCObject* dest = FindDC(destHandle);
  if (!dest || !dest->surface) return FALSE;
  uint8_t index = static_cast<uint8_t>(rop >> 16);
  DCObject* src = nullptr;
  if (UsesSource(index)) {
    src = FindDC(srcHandle);
    if (!src || !src->surface) return FALSE;
  }
  // Blits far beyond any surface are refused rather than overflowing, before
  // mirroring and after it.
  if (!Representable({x, y, width, height, srcX, srcY, srcWidth, srcHeight})) return FALSE;
  // A negative destination size mirrors, like a negative source size.
  if (width < 0) {
    x += width;
    width = -width;
    srcX += srcWidth;
    srcWidth = -srcWidth;
  }
  if (height < 0) {
    y += height;
    height = -height;
    srcY += srcHeight;
    srcHeight = -srcHeight;
  }
  if (width == 0 || height == 0) return TRUE;
  if (!Representable({x, y, width, height, srcX, srcY, srcWidth, srcHeight})) return FALSE;
  Blit b{*dest, src, index, {}, {}, {}};
  RECT full = dest->ToSurface(RECT{x, y, x + width, y + height});
  // Only the part of the target that can be drawn is mapped.
  b.target = IntersectRects(full, dest->Clip().Bounds());
  if (b.target.IsEmpty()) return TRUE;
  if (src) {
    int sx = srcX + src->SurfaceDX(), sy = srcY + src->SurfaceDY();
    b.srcX = MapAxis(width, sx, srcWidth, src->surface->Width(), b.target.left - full.left, b.target.Width());
    b.srcY = MapAxis(height, sy, srcHeight, src->surface->Height(), b.target.top - full.top, b.target.Height());
  }
  RunBlit(b);
  return TRUE;
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  bool monochrome = planes * bitsPerPixel == 1;
  if (!monochrome && bitsPerPixel != 32 && bitsPerPixel != 24) return 0;
  HBITMAP handle = NewBitmap(width, height, monochrome);
  if (!handle || !bits) return handle;
  Surface& s = Find<BitmapObject>(handle)->surface;
  const auto* p = static_cast<const uint8_t*>(bits);
  // Device bitmap rows: monochrome padded to 16 bits, colour rows packed.
  size_t rowBytes = monochrome ? (static_cast<size_t>(width) + 15) / 16 * 2 : static_cast<size_t>(width) * bitsPerPixel / 8;
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = p + rowBytes * y;
    uint32_t* row = s.Row(y);
    for (int x = 0; x < width; ++x) {
      if (monochrome) row[x] = (src[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFF : 0;
      else if (bitsPerPixel == 24) row[x] = (uint32_t{src[x * 3 + 2]} << 16) | (uint32_t{src[x * 3 + 1]} << 8) | src[x * 3];
      else row[x] = Le32(src + x * 4) & 0xFFFFFF;
    }
  }
  return handle;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  DCObject* d = FindDC(dc);
  return NewBitmap(width, height, d && IsMonochromeDC(*d));
}

Surface* BitmapSurface(HBITMAP bitmap) {
  auto* object = Find<BitmapObject>(bitmap);
  return object ? &object->surface : nullptr;
}

HBITMAP LoadBitmapFromDIB(const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  if (!p) return 0;
  size_t bitsOffset = 0;
  if (size >= 14 && p[0] == 'B' && p[1] == 'M') {
    uint32_t offset = Le32(p + 10);
    if (offset < 14) return 0;
    bitsOffset = offset - 14;
    p += 14;
    size -= 14;
  }
  DibImage image;
  if (!ReadDib(p, size, bitsOffset, 1, image)) return 0;
  auto bitmap = std::make_unique<BitmapObject>();
  bitmap->surface = std::move(image.pixels);
  bitmap->monochrome = image.blackAndWhite;
  return AddObject(std::move(bitmap));
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  if (UsesSource(static_cast<uint8_t>(rop >> 16))) return FALSE;
  return DoBlit(dc, x, y, width, height, 0, 0, 0, width, height, rop);
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  return DoBlit(dc, x, y, width, height, src, srcX, srcY, width, height, rop);
}

BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth, int srcHeight,
                DWORD rop) {
  return DoBlit(dc, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, rop);
}

BOOL DrawBitmap(HDC dc, int x, int y, HBITMAP bitmap, DWORD rop) {
  Surface* surface = BitmapSurface(bitmap);
  if (!surface) return FALSE;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BOOL ok = old ? BitBlt(dc, x, y, surface->Width(), surface->Height(), memory, 0, 0, rop) : FALSE;
  SelectObject(memory, old);
  DeleteDC(memory);
  return ok;
}

}  // namespace brevan::gdi
