// A fixed scene through the whole drawing path (window system, painting,
// drawing, composing, display) compared with tests/golden/scene.png pixel
// for pixel. BREVAN_UPDATE_GOLDEN=1 writes the image anew instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "dibs.h"
#include "outline.h"
#include "platform/gdi/gdi.h"
#include "support/driver.h"
#include "support/golden.h"

namespace brevan::gdi {
namespace {

using namespace brevan::win;
using testing::DrawOutline;

void DrawTextLine(HDC dc, int x, int y, int height, const char* text) {
  LOGFONT font;
  font.lfHeight = height;
  std::strcpy(font.lfFaceName, "Arial");
  HFONT handle = CreateFontIndirect(font);
  HGDIOBJ old = SelectObject(dc, handle);
  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, x, y, text);
  SelectObject(dc, old);
  DeleteObject(handle);
}

// The 16 colours as a 4-bit bitmap, two rows of eight bars.
HBITMAP SixteenColours() {
  std::vector<std::vector<uint32_t>> rows;
  for (int y = 0; y < 12; ++y) {
    std::vector<uint32_t> row;
    for (int x = 0; x < 48; ++x) row.push_back((y < 6 ? 0 : 8) + x / 6);
    rows.push_back(row);
  }
  std::vector<uint32_t> palette(kStandardPalette16, kStandardPalette16 + 16);
  for (uint32_t& c : palette) c = ColorToPixel(c);
  std::vector<uint8_t> dib = testing::Dib(4, palette, rows);
  return LoadBitmapFromDIB(dib.data(), dib.size());
}

// A 16 x 16 icon: a red diamond with a blue centre, transparent around it,
// and an inverting dot in the corner.
HICON DiamondIcon() {
  std::vector<std::vector<uint32_t>> image(16, std::vector<uint32_t>(16, 0)), mask = image;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      int d = std::abs(x - 7) + std::abs(y - 7);
      bool inside = d <= 7;
      image[y][x] = !inside ? 0 : d <= 2 ? 12 : 9;
      mask[y][x] = inside ? 0 : 1;
    }
  image[0][0] = 15;  // mask 1 and white: inverts the screen
  std::vector<uint8_t> file = testing::IconFile(image, mask);
  return CreateIconFromFile(file.data(), file.size());
}

LRESULT SceneProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  // Lines and a polyline: none of them paints its last point.
  MoveTo(dc, 8, 8);
  LineTo(dc, 60, 8);
  MoveTo(dc, 8, 12);
  LineTo(dc, 60, 30);
  MoveTo(dc, 64, 8);
  LineTo(dc, 64, 40);
  POINT zigzag[] = {{72, 30}, {82, 10}, {92, 30}, {102, 10}, {112, 30}};
  Polyline(dc, zigzag, 5);
  // A tab-like polygon filled with the button shadow, outlined in black.
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ oldBrush = SelectObject(dc, face);
  POINT tab[] = {{120, 40}, {130, 10}, {170, 10}, {180, 40}};
  Polygon(dc, tab, 4);
  SelectObject(dc, oldBrush);
  DeleteObject(face);
  // Inverted outlines: twice in one place (nothing is left), once in another.
  DrawOutline(dc, {8, 44, 60, 70});
  DrawOutline(dc, {8, 44, 60, 70});
  DrawOutline(dc, {66, 44, 118, 70});
  DrawTextLine(dc, 8, 76, -13, "Arial -13: Design Centre \xC4\xE9\xFC");
  DrawTextLine(dc, 8, 94, -12, "Arial -12: the quick brown fox");
  HBITMAP bars = SixteenColours();
  DrawBitmap(dc, 8, 114, bars);
  DeleteObject(bars);
  HICON icon = DiamondIcon();
  DrawIcon(dc, 64, 112, icon);
  DestroyIcon(icon);
  EndPaint(hwnd, &ps);
  return 0;
}

LRESULT ChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  DrawText(dc, "Child", &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  EndPaint(hwnd, &ps);
  return 0;
}


TEST(GoldenScene, MatchesTheStoredImageExactly) {
  brevan::testing::Driver driver(SIZE{320, 240});
  WNDCLASS scene;
  scene.lpfnWndProc = SceneProc;
  scene.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
  scene.lpszClassName = "GoldenScene";
  WNDCLASS child;
  child.lpfnWndProc = ChildProc;
  child.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  child.lpszClassName = "GoldenChild";
  ASSERT_TRUE(RegisterClass(scene));
  ASSERT_TRUE(RegisterClass(child));
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 1, "&Open");
  AppendMenu(bar, MF_POPUP, file, "&File");
  AppendMenu(bar, MF_STRING, 2, "&Edit");
  AppendMenu(bar, MF_STRING, 3, "&Help");
  HWND top = CreateWindow("GoldenScene", "Golden scene", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 4, 4, 300, 228, 0, bar, 0,
                          nullptr);
  ASSERT_NE(top, 0u);
  ASSERT_NE(CreateWindow("GoldenChild", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 190, 96, 90, 50, top, 0, 0, nullptr), 0u);
  driver.RunUntilIdle();
  brevan::testing::ExpectGolden(driver.Frame(), "scene");
  DestroyWindow(top);
  UnregisterClass("GoldenScene", 0);
  UnregisterClass("GoldenChild", 0);
}

}  // namespace
}  // namespace brevan::gdi
