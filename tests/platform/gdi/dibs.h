#pragma once
// BMP and ICO bytes made in tests, as the files and resources store them.
#include <cstdint>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace brevan::gdi::testing {

inline void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A BITMAPINFOHEADER, its colour table and rows of pixel values (palette
// indexes, or 0xRRGGBB for 24 bits), stored bottom-up unless topDown.
inline std::vector<uint8_t> Dib(int bits, const std::vector<uint32_t>& palette, const std::vector<std::vector<uint32_t>>& rows,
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

inline std::vector<uint8_t> BmpFile(const std::vector<uint8_t>& dib, size_t paletteBytes) {
  std::vector<uint8_t> out{'B', 'M'};
  Put32(out, static_cast<uint32_t>(dib.size() + 14));
  Put32(out, 0);
  Put32(out, static_cast<uint32_t>(14 + 40 + paletteBytes));
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

// An icon file holding one image at 4 bits per pixel (palette indexes of
// the standard 16 colours), its AND mask (1 keeps the screen) after it.
inline std::vector<uint8_t> IconFile(const std::vector<std::vector<uint32_t>>& image, const std::vector<std::vector<uint32_t>>& mask) {
  std::vector<uint32_t> palette16(kStandardPalette16, kStandardPalette16 + 16);
  for (uint32_t& c : palette16) c = ColorToPixel(c);
  std::vector<uint8_t> dib = Dib(4, palette16, image, false, 2);
  std::vector<uint8_t> maskBits = Dib(1, {}, mask);
  dib.insert(dib.end(), maskBits.begin() + 40, maskBits.end());
  std::vector<uint8_t> file;
  Put16(file, 0);
  Put16(file, 1);
  Put16(file, 1);
  file.insert(file.end(), {static_cast<uint8_t>(image[0].size()), static_cast<uint8_t>(image.size()), 16, 0});
  Put16(file, 1);
  Put16(file, 4);
  Put32(file, static_cast<uint32_t>(dib.size()));
  Put32(file, 22);
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

}  // namespace brevan::gdi::testing
