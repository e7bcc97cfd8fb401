/*
 * Builds icons and cursors from ICO, CUR and resource data, then draws, measures and converts
 * them. FromFile picks a directory entry and CreateIconFromResource takes off a cursor's hot spot;
 * both hand a single image to MakeIcon, which stores the finished IconObject in the object table.
 * The other functions look the handle up on every call and return FALSE, false or an empty value
 * when it names no icon.
 */
#include "platform/gdi/icon.h"

#include "platform/gdi/dib.h"
#include "platform/gdi/gdi_objects.h"

namespace brevan::gdi {

namespace {

HICON MakeIcon(const uint8_t* p, size_t size, POINT hotSpot, bool cursor) {
  DibImage image;
  if (!ReadDib(p, size, 0, 2, image)) return 0;
  int width = image.pixels.Width(), height = image.pixels.Height();
  // The mask follows the colour bits.
  uint32_t headerSize = Le32(p);
  int bits = image.bitsPerPixel;
  size_t palette = 0;
  // A 4-bit image of 32 x 32 with a 40-byte header and no colour count has 16 * 4 = 64 palette
  // bytes and 32 rows of 16 bytes, so the mask starts at 40 + 64 + 512 = 616.
  if (bits <= 8) {
    uint32_t used = headerSize >= 40 ? Le32(p + 32) : 0;
    palette = (used ? used : 1u << bits) * (headerSize == 12 ? 3 : 4);
  }
  size_t colorBytes = (static_cast<size_t>(width) * bits + 31) / 32 * 4 * height;
  size_t maskStart = headerSize + palette + colorBytes;
  if (maskStart > size) return 0;
  auto icon = std::make_unique<IconObject>();
  if (!ReadIconMask(p + maskStart, size - maskStart, width, height, icon->mask)) return 0;
  icon->image = std::move(image.pixels);
  icon->hotSpot = hotSpot;
  icon->cursor = cursor;
  return AddObject(std::move(icon));
}

HICON FromFile(const void* data, size_t size, bool cursor) {
  const auto* p = static_cast<const uint8_t*>(data);
  if (!p || size < 6 || Le16(p) != 0 || Le16(p + 2) != (cursor ? 2 : 1)) return 0;
  int count = Le16(p + 4);
  if (count < 1 || 6 + static_cast<size_t>(count) * 16 > size) return 0;
  int chosen = 0;
  for (int i = 0; i < count; ++i) {
    const uint8_t* e = p + 6 + i * 16;
    if (e[0] == 32 && e[1] == 32) {
      chosen = i;
      break;
    }
  }
  const uint8_t* e = p + 6 + chosen * 16;
  uint32_t bytes = Le32(e + 8), offset = Le32(e + 12);
  // Compared by subtraction, after offset is known to fit, so that a huge offset and length cannot
  // wrap round to a small sum.
  if (offset > size || bytes > size - offset) return 0;
  // In an icon's entry these two words mean something else, so its hot spot stays at the default.
  POINT hotSpot = cursor ? POINT{Le16(e + 4), Le16(e + 6)} : POINT{};
  return MakeIcon(p + offset, bytes, hotSpot, cursor);
}

}  // namespace

HICON CreateIconFromFile(const void* data, size_t size) { return FromFile(data, size, false); }
HCURSOR CreateCursorFromFile(const void* data, size_t size) { return FromFile(data, size, true); }

HICON CreateIconFromResource(const void* data, size_t size, BOOL icon) {
  const auto* p = static_cast<const uint8_t*>(data);
  if (!p) return 0;
  POINT hotSpot;
  if (!icon) {
    if (size < 4) return 0;
    hotSpot = {Le16(p), Le16(p + 2)};
    p += 4;
    size -= 4;
  }
  return MakeIcon(p, size, hotSpot, !icon);
}

// RemoveObject does not look at the kind of an object, so the typed lookup goes first.
BOOL DestroyIcon(HICON icon) { return Find<IconObject>(icon) && RemoveObject(icon) ? TRUE : FALSE; }
BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }

BOOL DrawIcon(HDC handle, int x, int y, HICON iconHandle) {
  DCObject* dc = FindDC(handle);
  auto* icon = Find<IconObject>(iconHandle);
  if (!dc || !dc->surface || !icon) return FALSE;
  POINT at = dc->ToSurface(POINT{x, y});
  RECT box{at.x, at.y, at.x + icon->image.Width(), at.y + icon->image.Height()};
  for (const RECT& c : dc->Clip()) {
    // The overlap with the box keeps py - at.y and px - at.x inside the image and the mask.
    RECT r = IntersectRects(c, box);
    for (int py = r.top; py < r.bottom; ++py) {
      uint32_t* row = dc->surface->Row(py);
      const uint32_t* image = icon->image.Row(py - at.y);
      const uint32_t* mask = icon->mask.Row(py - at.y);
      for (int px = r.left; px < r.right; ++px) row[px] = (row[px] & mask[px - at.x]) ^ image[px - at.x];
    }
  }
  return TRUE;
}

SIZE GetIconSize(HICON iconHandle) {
  auto* icon = Find<IconObject>(iconHandle);
  return icon ? SIZE{icon->image.Width(), icon->image.Height()} : SIZE{};
}

POINT GetIconHotSpot(HICON iconHandle) {
  auto* icon = Find<IconObject>(iconHandle);
  return icon ? icon->hotSpot : POINT{};
}

bool IconToCursorImage(HICON iconHandle, CursorImage& cursor) {
  auto* icon = Find<IconObject>(iconHandle);
  if (!icon) return false;
  int w = icon->image.Width(), h = icon->image.Height();
  cursor.width = w;
  cursor.height = h;
  cursor.hotSpot = icon->hotSpot;
  // Zero is fully transparent, which is what pixels with a set mask and a black image keep.
  cursor.argb.assign(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t image = icon->image.At(x, y), mask = icon->mask.At(x, y);
      // Screen-inverting pixels cannot be shown by the desktop's cursors; black stands in.
      if (mask == 0) cursor.argb[y * w + x] = 0xFF000000u | image;
      else if (image != 0) cursor.argb[y * w + x] = 0xFF000000u;
    }
  return true;
}

}  // namespace brevan::gdi
