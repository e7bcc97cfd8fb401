#pragma once
// Icons and cursors from ICO/CUR data: a colour image with an AND mask.
#include <cstddef>

#include "platform/display/backend.h"
#include "platform/gdi/dc.h"

namespace brevan::gdi {

// A whole .ICO or .CUR file: the entry that is 32 x 32 (or else the first) is
// used. Returns 0 for damaged data.
HICON CreateIconFromFile(const void* data, size_t size);
HCURSOR CreateCursorFromFile(const void* data, size_t size);
// One image as a resource stores it (BITMAPINFOHEADER, XOR bits, AND bits);
// for a cursor the data starts with the 2 hot-spot words.
HICON CreateIconFromResource(const void* data, size_t size, BOOL icon);
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);

// Screen pixels are ANDed with the mask and XORed with the image, so white
// mask bits with black image pixels keep the screen and white image pixels
// on a white mask invert it.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
SIZE GetIconSize(HICON icon);
POINT GetIconHotSpot(HICON icon);
// The image as the display takes it for a custom cursor.
bool IconToCursorImage(HICON icon, CursorImage& image);

}  // namespace brevan::gdi
