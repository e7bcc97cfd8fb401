/*
 * Turns surfaces into .BMP and .ICO files in memory, and finds where the pixels begin in an
 * existing DIB. Both encoders have AppendDib write the header, colour table and rows at the depth
 * PaletteFor finds by scanning the pixels. They put the file header in front afterwards, since it
 * holds the finished length. Numbers are written low byte first.
 */
#include "platform/graphics/imagefiles.h"

#include <algorithm>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dib.h"

namespace brevan {

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
// words, so 12 bytes.
size_t RowBytes(int width, int bits) { return (static_cast<size_t>(width) * bits + 31) / 32 * 4; }

// The palette the pixels fit in (black and white, or the 16 standard
// colours), or none for 24 bits.
std::vector<uint32_t> PaletteFor(const Surface& pixels) {
  bool blackAndWhite = true, standard = true;
  std::vector<uint32_t> colours16;
  for (win::COLORREF c : gdi::kStandardPalette16) colours16.push_back(ColorToPixel(c));
  for (int y = 0; y < pixels.Height() && standard; ++y) {
    const uint32_t* row = pixels.Row(y);
    for (int x = 0; x < pixels.Width(); ++x) {
      const uint32_t p = row[x] & 0xFFFFFF;
      if (p != 0 && p != 0xFFFFFF) blackAndWhite = false;
      if (std::find(colours16.begin(), colours16.end(), p) == colours16.end()) {
        // One pixel outside the 16 colours settles the depth at 24 bits, so both loops stop; being
        // neither black nor white, it has already cleared blackAndWhite.
        standard = false;
        break;
      }
    }
  }
  if (blackAndWhite) return {0x000000, 0xFFFFFF};
  if (standard) return colours16;
  return {};
}

int BitsFor(const std::vector<uint32_t>& palette) {
  return palette.empty() ? 24 : palette.size() == 2 ? 1 : 4;
}

// BITMAPINFOHEADER, colour table and bottom-up rows; height is the header's
// (twice the image's for an icon, whose mask follows).
void AppendDib(std::vector<uint8_t>& out, const Surface& pixels, int headerHeight) {
  const std::vector<uint32_t> palette = PaletteFor(pixels);
  const int bits = BitsFor(palette);
  const int w = pixels.Width(), h = pixels.Height();
  const size_t rowBytes = RowBytes(w, bits);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(w));
  Put32(out, static_cast<uint32_t>(headerHeight));
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(bits));
  Put32(out, 0);  // uncompressed
  Put32(out, static_cast<uint32_t>(rowBytes * h));
  Put32(out, 0);
  Put32(out, 0);
  // A count of 0 colours used means a full table for the depth; DibBitsOffset reads it the same
  // way.
  Put32(out, 0);
  Put32(out, 0);
  for (uint32_t c : palette) Put32(out, c);  // blue, green, red, 0: the pixel's byte order
  for (int y = h - 1; y >= 0; --y) {
    const uint32_t* row = pixels.Row(y);
    std::vector<uint8_t> bytes(rowBytes, 0);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x] & 0xFFFFFF;
      if (bits == 24) {
        bytes[x * 3] = static_cast<uint8_t>(p);
        bytes[x * 3 + 1] = static_cast<uint8_t>(p >> 8);
        bytes[x * 3 + 2] = static_cast<uint8_t>(p >> 16);
        continue;
      }
      const auto index = static_cast<uint8_t>(std::find(palette.begin(), palette.end(), p) - palette.begin());
      // The leftmost pixel takes the highest bits: at 1 bit, x = 10 is bit 5 of byte 1; at 4 bits,
      // x = 3 is the low half of byte 1.
      if (bits == 1)
        bytes[x / 8] |= static_cast<uint8_t>(index << (7 - x % 8));
      else
        bytes[x / 2] |= static_cast<uint8_t>(x % 2 ? index : index << 4);
    }
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
}

}  // namespace

std::vector<uint8_t> EncodeBitmapFile(const Surface& pixels) {
  std::vector<uint8_t> dib;
  AppendDib(dib, pixels, pixels.Height());
  // With the 14-byte file header in front, the pixels of a 1-bit image start at 14 + 40 + 8 = 62,
  // those of a 24-bit one at 54.
  const uint32_t offset = 14 + DibBitsOffset(dib.data(), dib.size());
  std::vector<uint8_t> out{'B', 'M'};
  Put32(out, static_cast<uint32_t>(14 + dib.size()));
  Put32(out, 0);
  Put32(out, offset);
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

std::vector<uint8_t> EncodeIconFile(const Surface& image, const Surface& mask) {
  std::vector<uint8_t> dib;
  AppendDib(dib, image, image.Height() * 2);
  const int w = image.Width(), h = image.Height();
  const size_t maskRow = RowBytes(w, 1);
  for (int y = h - 1; y >= 0; --y) {
    // Bits start at 0, so image pixels beyond a smaller mask count as opaque.
    std::vector<uint8_t> bytes(maskRow, 0);
    for (int x = 0; x < w && y < mask.Height() && x < mask.Width(); ++x)
      if (mask.At(x, y) & 0xFFFFFF) bytes[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    dib.insert(dib.end(), bytes.begin(), bytes.end());
  }
  const int bits = gdi::Le16(dib.data() + 14);
  std::vector<uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);  // icon
  Put16(out, 1);  // one image
  // One byte cannot hold 256, so 0 stands for that size.
  out.push_back(static_cast<uint8_t>(w >= 256 ? 0 : w));
  out.push_back(static_cast<uint8_t>(h >= 256 ? 0 : h));
  out.push_back(static_cast<uint8_t>(bits == 1 ? 2 : bits == 4 ? 16 : 0));
  out.push_back(0);
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(bits));
  Put32(out, static_cast<uint32_t>(dib.size()));
  // The image follows the 6-byte file header and its single 16-byte entry.
  Put32(out, 22);
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

uint32_t DibBitsOffset(const uint8_t* header, size_t size) {
  if (size < 12) return 0;
  const uint32_t headerSize = gdi::Le32(header);
  if (headerSize == 12) {
    const int bits = gdi::Le16(header + 10);
    // The 12-byte header is followed by colours of three bytes: at 4 bits, 12 + (3 << 4) = 60.
    return 12 + (bits <= 8 ? 3u << bits : 0u);
  }
  if (headerSize < 40 || size < 40) return 0;
  const int bits = gdi::Le16(header + 14);
  const uint32_t compression = gdi::Le32(header + 16);
  uint32_t colours = gdi::Le32(header + 32);
  // At 8 bits a count of 0 becomes 256 colours, giving 40 + 1024 = 1064; a stored count of 20
  // gives 40 + 80 = 120.
  if (colours == 0 && bits <= 8) colours = 1u << bits;
  if (colours > 256) return 0;
  return headerSize + colours * 4 + (compression == 3 ? 12 : 0);
}

}  // namespace brevan
