#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/gdi/gdi.h"
#include "dibs.h"
#include "pixels.h"

namespace brevan::gdi {
namespace {

using testing::Canvas;
using testing::BmpFile;
using testing::Dib;
using testing::IconFile;

std::string Show(HBITMAP bitmap) {
  Surface* s = BitmapSurface(bitmap);
  return s ? testing::Picture(*s, 0, 0, s->Width(), s->Height()) : "(none)";
}

const std::vector<uint32_t> kGreys = {0x000000, 0xFFFFFF, 0x808080, 0xC0C0C0};

TEST(Bitmaps, DibsOfEveryDepth) {
  const std::vector<std::vector<uint32_t>> rows = {{0, 1, 2}, {3, 2, 1}};
  const char* expected = "#.o\nlo.\n";
  std::vector<uint32_t> palette16(kStandardPalette16, kStandardPalette16 + 16);
  for (uint32_t& c : palette16) c = ColorToPixel(c);
  struct Case {
    int bits;
    std::vector<uint32_t> palette;
    std::vector<std::vector<uint32_t>> rows;
    const char* picture;
  } cases[] = {
      {1, {0x000000, 0xFFFFFF}, {{0, 1, 1}, {1, 0, 0}}, "#..\n.##\n"},
      {4, palette16, {{0, 15, 8}, {7, 8, 15}}, expected},
      {8, kGreys, rows, expected},
      {24, {}, {{0x000000, 0xFFFFFF, 0x808080}, {0xC0C0C0, 0x808080, 0xFFFFFF}}, expected},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> dib = Dib(c.bits, c.palette, c.rows);
    HBITMAP resource = LoadBitmapFromDIB(dib.data(), dib.size());
    EXPECT_EQ(Show(resource), c.picture) << c.bits << " bits, resource";
    std::vector<uint8_t> file = BmpFile(dib, c.palette.size() * 4);
    HBITMAP fromFile = LoadBitmapFromDIB(file.data(), file.size());
    EXPECT_EQ(Show(fromFile), c.picture) << c.bits << " bits, file";
    DeleteObject(resource);
    DeleteObject(fromFile);
  }
  std::vector<uint8_t> topDown = Dib(8, kGreys, rows, true);
  HBITMAP bitmap = LoadBitmapFromDIB(topDown.data(), topDown.size());
  EXPECT_EQ(Show(bitmap), expected);
  DeleteObject(bitmap);
}

TEST(Bitmaps, RunLengthEncodedDib) {
  std::vector<uint8_t> dib = Dib(8, kGreys, {{0, 0, 0, 0}, {0, 0, 0, 0}});
  dib.resize(40 + 16);
  dib[16] = 1;  // RLE8
  // Bottom row: three 2s then an absolute run of one 1 (padded to a word),
  // end of line; top row: four 0s; end of bitmap.
  for (uint8_t b : {3, 2, 0, 3, 1, 3, 1, 0, 0, 0, 4, 0, 0, 1}) dib.push_back(b);
  HBITMAP bitmap = LoadBitmapFromDIB(dib.data(), dib.size());
  EXPECT_EQ(Show(bitmap), "####\nooo.\n");
  DeleteObject(bitmap);
}

TEST(Bitmaps, DamagedDataIsRefused) {
  std::vector<uint8_t> good = BmpFile(Dib(8, kGreys, {{0, 1, 2, 3}, {3, 2, 1, 0}}), 16);
  ASSERT_NE(LoadBitmapFromDIB(good.data(), good.size()), 0u);
  // Every cut of a good file is refused or read without reading past its end.
  for (size_t n = 0; n < good.size(); ++n) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + n);
    HBITMAP b = LoadBitmapFromDIB(cut.data(), cut.size());
    EXPECT_EQ(b, 0u) << n;
  }
  auto damaged = [&](size_t offset, uint32_t value) {
    std::vector<uint8_t> bad = good;
    for (int i = 0; i < 4; ++i) bad[offset + i] = (value >> (8 * i)) & 0xFF;
    return LoadBitmapFromDIB(bad.data(), bad.size());
  };
  EXPECT_EQ(damaged(14 + 4, 0x7FFFFFFF), 0u);  // width
  EXPECT_EQ(damaged(14 + 8, 0), 0u);           // height
  // Large sizes with little data behind them are refused before anything is allocated.
  std::vector<uint8_t> large = good;
  for (uint32_t side : {16000u, 8000u}) {
    for (int i = 0; i < 4; ++i) large[14 + 4 + i] = large[14 + 8 + i] = (side >> (8 * i)) & 0xFF;
    EXPECT_EQ(LoadBitmapFromDIB(large.data(), large.size()), 0u) << side;
  }
  EXPECT_EQ(damaged(14 + 14, 7), 0u);          // bits per pixel
  EXPECT_EQ(damaged(14 + 16, 9), 0u);          // compression
  EXPECT_EQ(damaged(14 + 32, 100000), 0u);     // colours used
  EXPECT_EQ(damaged(10, 0xFFFFFF), 0u);        // bits offset
  EXPECT_EQ(LoadBitmapFromDIB(nullptr, 10), 0u);
}

TEST(Bitmaps, DamagedFilesNeverReadOutside) {
  // Good files with bytes changed at random: each is read or refused, and
  // the sanitizers see no access outside the data.
  std::vector<std::vector<uint8_t>> seeds = {
      BmpFile(Dib(4, std::vector<uint32_t>(16, 0x808080), {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}}), 64),
      BmpFile(Dib(1, {0, 0xFFFFFF}, {{1, 0, 1, 0, 1, 0, 1, 0, 1}}), 8),
      BmpFile(Dib(24, {}, {{0x123456, 0x654321}, {0xABCDEF, 0xFEDCBA}}), 0),
      IconFile({{12, 0}, {0, 12}}, {{0, 1}, {1, 0}}),
  };
  std::vector<uint8_t> rle = Dib(8, kGreys, {{0, 0, 0, 0}, {0, 0, 0, 0}});
  rle.resize(56);
  rle[16] = 1;
  rle.insert(rle.end(), {3, 2, 0, 3, 1, 3, 1, 0, 0, 0, 4, 0, 0, 2, 5, 1, 0, 1});
  seeds.push_back(rle);
  std::mt19937 random(11);
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> data = seeds[round % seeds.size()];
    int changes = 1 + static_cast<int>(random() % 4);
    for (int c = 0; c < changes; ++c) data[random() % data.size()] = static_cast<uint8_t>(random());
    if (round % 7 == 0) data.resize(random() % data.size());
    // Exactly as long as the data: anything read past it is caught.
    auto exact = std::make_unique<uint8_t[]>(data.size() + 1);
    std::copy(data.begin(), data.end(), exact.get());
    if (HBITMAP b = LoadBitmapFromDIB(exact.get(), data.size())) DeleteObject(b);
    if (HICON i = CreateIconFromFile(exact.get(), data.size())) DestroyIcon(i);
    if (HICON i = CreateIconFromResource(exact.get(), data.size(), TRUE)) DestroyIcon(i);
  }
}

TEST(Blits, CopiesStretchesAndConvertsMonochrome) {
  std::vector<uint8_t> dib = Dib(8, kGreys, {{0, 1}, {2, 3}});
  HBITMAP bitmap = LoadBitmapFromDIB(dib.data(), dib.size());
  Canvas canvas(6, 4);
  HDC memory = CreateCompatibleDC(canvas.dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  ASSERT_NE(old, 0u);
  EXPECT_FALSE(DeleteObject(bitmap));  // still selected
  HDC second = CreateCompatibleDC(canvas.dc);
  EXPECT_EQ(SelectObject(second, bitmap), 0u);  // a bitmap lives in one DC at a time
  DeleteDC(second);
  BitBlt(canvas.dc, 0, 0, 2, 2, memory, 0, 0, SRCCOPY);
  StretchBlt(canvas.dc, 2, 0, 4, 4, memory, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(canvas.Picture(), "#.##..\nol##..\n..ooll\n..ooll\n");
  // Shrunk: every other pixel of the doubled copy.
  StretchBlt(canvas.dc, 0, 2, 2, 2, canvas.dc, 2, 0, 4, 4, SRCCOPY);
  EXPECT_EQ(canvas.Picture(0, 2, 2, 4), "#.\nol\n");
  // Mirrored by a negative width.
  StretchBlt(canvas.dc, 0, 2, 2, 2, memory, 2, 0, -2, 2, SRCCOPY);
  EXPECT_EQ(canvas.Picture(0, 2, 2, 4), ".#\nlo\n");
  SelectObject(memory, old);
  EXPECT_TRUE(DeleteObject(bitmap));

  // Monochrome into colour: black bits take the text colour, white the background.
  uint8_t bits[] = {0x40, 0, 0x80, 0};  // rows ".#" and "#." in words
  HBITMAP mono = CreateBitmap(2, 2, 1, 1, bits);
  old = SelectObject(memory, mono);
  SetTextColor(canvas.dc, RGB(255, 0, 0));
  SetBkColor(canvas.dc, RGB(0, 0, 255));
  BitBlt(canvas.dc, 0, 0, 2, 2, memory, 0, 0, SRCCOPY);
  EXPECT_EQ(canvas.Picture(0, 0, 2, 2), "rb\nbr\n");
  SelectObject(memory, old);
  DeleteObject(mono);
  DeleteDC(memory);
}

TEST(Blits, MonochromeBitmapsKeepOnlyBlackAndWhite) {
  // A mask drawn in colours: light ones become white, dark ones black.
  HDC memory = CreateCompatibleDC(0);
  HBITMAP mask = CreateBitmap(3, 1, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(memory, mask);
  SetPixel(memory, 0, 0, RGB(255, 255, 0));
  SetPixel(memory, 1, 0, RGB(0, 0, 255));
  RECT last{2, 0, 3, 1};
  FillRect(memory, &last, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  EXPECT_EQ(testing::Picture(*BitmapSurface(mask), 0, 0, 3, 1), ".#.\n");
  SelectObject(memory, old);
  DeleteObject(mask);
  DeleteDC(memory);
}

TEST(Blits, OverlappingCopyWithinOneSurface) {
  Canvas canvas(5, 1);
  SetPixel(canvas.dc, 0, 0, RGB(0, 0, 0));
  SetPixel(canvas.dc, 1, 0, RGB(128, 128, 128));
  BitBlt(canvas.dc, 1, 0, 4, 1, canvas.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(canvas.Picture(), "##o..\n");
}

TEST(Icons, MaskKeepsOrInvertsTheScreen) {
  // Image indexes: 0 black, 15 white, 12 blue. Mask 1 keeps the screen.
  std::vector<uint8_t> file = IconFile({{12, 12, 0, 15}, {12, 12, 0, 15}, {0, 0, 0, 0}, {0, 0, 0, 0}},
                                       {{0, 0, 1, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
  HICON icon = CreateIconFromFile(file.data(), file.size());
  ASSERT_NE(icon, 0u);
  EXPECT_EQ(GetIconSize(icon), (SIZE{4, 4}));
  Canvas canvas(5, 4);
  RECT grey{0, 0, 5, 4};
  FillRect(canvas.dc, &grey, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  DrawIcon(canvas.dc, 1, 0, icon);
  EXPECT_EQ(canvas.Picture(), "obbog\nobbog\nooooo\nooooo\n");
  // The same image as a resource stores it, without the file's directory.
  HICON resource = CreateIconFromResource(file.data() + 22, file.size() - 22, TRUE);
  Canvas again(5, 4);
  FillRect(again.dc, &grey, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  DrawIcon(again.dc, 1, 0, resource);
  EXPECT_EQ(again.Picture(), canvas.Picture());
  DestroyIcon(resource);
  for (size_t n = 0; n < file.size(); n += 7) {
    HICON cut = CreateIconFromFile(file.data(), n);
    EXPECT_EQ(cut, 0u) << n;
  }
  // The same image as a cursor keeps its hot spot, and as the desktop's
  // cursor image its transparent and inverting pixels.
  std::vector<uint8_t> cursorFile = file;
  cursorFile[2] = 2;  // a cursor file
  cursorFile[6 + 4] = 1;  // hot spot (1, 2)
  cursorFile[6 + 6] = 2;
  HCURSOR cursor = CreateCursorFromFile(cursorFile.data(), cursorFile.size());
  ASSERT_NE(cursor, 0u);
  EXPECT_EQ(GetIconHotSpot(cursor), (POINT{1, 2}));
  CursorImage image;
  ASSERT_TRUE(IconToCursorImage(cursor, image));
  EXPECT_EQ(image.argb[0], 0xFF0000FFu);             // opaque blue
  EXPECT_EQ(image.argb[2], 0u);                       // transparent
  EXPECT_EQ(image.argb[3], 0xFF000000u);              // inverting, shown black
  EXPECT_EQ(image.hotSpot, (POINT{1, 2}));
  EXPECT_EQ(CreateIconFromFile(cursorFile.data(), cursorFile.size()), 0u);  // not an icon file
  EXPECT_TRUE(DestroyCursor(cursor));
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
}

}  // namespace
}  // namespace brevan::gdi
