#pragma once
// Small pictures for the graphic tests: surfaces from rows of characters and
// the file forms made from them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/surface.h"

namespace brevan::testing {

// '.' white, '#' black, 'r' red, 'b' blue, 'o' grey, 'y' yellow; rows end with '\n'.
inline uint32_t PixelOf(char c) {
  switch (c) {
    case '#': return 0x000000;
    case 'r': return 0xFF0000;
    case 'b': return 0x0000FF;
    case 'o': return 0x808080;
    case 'y': return 0xFFFF00;
    default: return 0xFFFFFF;
  }
}

inline Surface SurfaceOf(const std::string& rows) {
  int width = static_cast<int>(rows.find('\n'));
  int height = static_cast<int>(rows.size()) / (width + 1);
  Surface s(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) s.Row(y)[x] = PixelOf(rows[static_cast<size_t>(y) * (width + 1) + x]);
  return s;
}

inline std::string RowsOf(const Surface& s) {
  std::string out;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      char c = '?';
      for (char k : std::string(".#rboy"))
        if (PixelOf(k) == (s.At(x, y) & 0xFFFFFF)) c = k;
      out += c;
    }
    out += '\n';
  }
  return out;
}

// An 8-bit .BMP file of the pixels (a depth this project never writes),
// with the colours in the order they first appear.
inline std::vector<uint8_t> EightBitFile(const Surface& s) {
  std::vector<uint32_t> palette;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      bool known = false;
      for (uint32_t p : palette) known |= p == s.At(x, y);
      if (!known) palette.push_back(s.At(x, y));
    }
  const uint32_t rowBytes = (static_cast<uint32_t>(s.Width()) + 3) / 4 * 4;
  const uint32_t offset = 14 + 40 + 4 * static_cast<uint32_t>(palette.size());
  std::vector<uint8_t> out;
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  out.push_back('B');
  out.push_back('M');
  put(offset + rowBytes * s.Height(), 4);
  put(0, 4);
  put(offset, 4);
  put(40, 4);
  put(s.Width(), 4);
  put(s.Height(), 4);
  put(1, 2);
  put(8, 2);
  put(0, 4);
  put(rowBytes * s.Height(), 4);
  put(0, 4);
  put(0, 4);
  put(static_cast<uint32_t>(palette.size()), 4);
  put(0, 4);
  for (uint32_t p : palette) put(p, 4);
  for (int y = s.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < s.Width(); ++x) {
      uint8_t index = 0;
      while (palette[index] != s.At(x, y)) ++index;
      out.push_back(index);
    }
    for (uint32_t x = s.Width(); x < rowBytes; ++x) out.push_back(0);
  }
  return out;
}

}  // namespace brevan::testing
