#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/gdi.h"
#include "pixels.h"

namespace brevan::gdi {
namespace {

using testing::Canvas;

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A BITMAPINFOHEADER, its colour table and rows of pixel values (palette
// indexes, or 0xRRGGBB for 24 bits), stored bottom-up unless topDown.
std::vector<uint8_t> Dib(int bits, const std::vector<uint32_t>& palette, const std::vector<std::vector<uint32_t>>& rows,
                         bool topDown = false, int heightFactor = 1) {
  int width = static_cast<int>(rows[0].size()), height = static_cast<int>(rows.size());
  std::vector<uint8_t> out;
  Put32(out, 40);
  Put32(out, width);
  Put32(out, static_cast<uint32_t>(topDown ? -height * heightFactor : height * heightFactor));
  Put16(out, 1);
  Put16(out, bits);
  Put32(out, 0);
  for (int i = 0; i < 5; ++i) Put32(out, i == 3 ? static_cast<uint32_t>(palette.size()) : 0);
  for (uint32_t c : palette) {
    out.push_back(c & 0xFF);
    out.push_back((c >> 8) & 0xFF);
    out.push_back((c >> 16) & 0xFF);
    out.push_back(0);
  }
  size_t rowBytes = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
  for (int r = 0; r < height; ++r) {
    const auto& row = rows[topDown ? r : height - 1 - r];
    std::vector<uint8_t> bytes(rowBytes, 0);
    for (int x = 0; x < width; ++x) {
      uint32_t v = row[x];
      switch (bits) {
        case 1: bytes[x / 8] |= (v & 1) << (7 - x % 8); break;
        case 4: bytes[x / 2] |= (v & 15) << (x % 2 ? 0 : 4); break;
        case 8: bytes[x] = v & 0xFF; break;
        default:
          bytes[x * 3] = v & 0xFF;
          bytes[x * 3 + 1] = (v >> 8) & 0xFF;
          bytes[x * 3 + 2] = (v >> 16) & 0xFF;
      }
    }
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

std::vector<uint8_t> BmpFile(const std::vector<uint8_t>& dib, size_t paletteBytes) {
  std::vector<uint8_t> out{'B', 'M'};
  Put32(out, static_cast<uint32_t>(dib.size() + 14));
  Put32(out, 0);
  Put32(out, static_cast<uint32_t>(14 + 40 + paletteBytes));
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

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
  EXPECT_EQ(damaged(14 + 14, 7), 0u);          // bits per pixel
  EXPECT_EQ(damaged(14 + 16, 9), 0u);          // compression
  EXPECT_EQ(damaged(14 + 32, 100000), 0u);     // colours used
  EXPECT_EQ(damaged(10, 0xFFFFFF), 0u);        // bits offset
  EXPECT_EQ(LoadBitmapFromDIB(nullptr, 10), 0u);
}

TEST(Blits, CopiesStretchesAndConvertsMonochrome) {
  std::vector<uint8_t> dib = Dib(8, kGreys, {{0, 1}, {2, 3}});
  HBITMAP bitmap = LoadBitmapFromDIB(dib.data(), dib.size());
  Canvas canvas(6, 4);
  HDC memory = CreateCompatibleDC(canvas.dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  ASSERT_NE(old, 0u);
  EXPECT_FALSE(DeleteObject(bitmap));  // still selected
  BitBlt(canvas.dc, 0, 0, 2, 2, memory, 0, 0, SRCCOPY);
  StretchBlt(canvas.dc, 2, 0, 4, 4, memory, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(canvas.Picture(), "#.##..\nol##..\n..ooll\n..ooll\n");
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

TEST(Blits, OverlappingCopyWithinOneSurface) {
  Canvas canvas(5, 1);
  SetPixel(canvas.dc, 0, 0, RGB(0, 0, 0));
  SetPixel(canvas.dc, 1, 0, RGB(128, 128, 128));
  BitBlt(canvas.dc, 1, 0, 4, 1, canvas.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(canvas.Picture(), "##o..\n");
}

// An icon file: one 4 x 4 image at 4 bits, its AND mask after it.
std::vector<uint8_t> IconFile(const std::vector<std::vector<uint32_t>>& image, const std::vector<std::vector<uint32_t>>& mask) {
  std::vector<uint32_t> palette16(kStandardPalette16, kStandardPalette16 + 16);
  for (uint32_t& c : palette16) c = ColorToPixel(c);
  std::vector<uint8_t> dib = Dib(4, palette16, image, false, 2);
  std::vector<uint8_t> maskBits = Dib(1, {}, mask);
  dib.insert(dib.end(), maskBits.begin() + 40, maskBits.end());
  std::vector<uint8_t> file;
  Put16(file, 0);
  Put16(file, 1);
  Put16(file, 1);
  file.insert(file.end(), {4, 4, 16, 0});
  Put16(file, 1);
  Put16(file, 4);
  Put32(file, static_cast<uint32_t>(dib.size()));
  Put32(file, 22);
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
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
  for (size_t n = 0; n < file.size(); n += 7) {
    HICON cut = CreateIconFromFile(file.data(), n);
    EXPECT_EQ(cut, 0u) << n;
  }
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
}

}  // namespace
}  // namespace brevan::gdi
