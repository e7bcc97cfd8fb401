#pragma once
// Pixel pictures for drawing tests: a surface area as rows of characters.
#include <map>
#include <string>

#include "platform/display/surface.h"
#include "platform/gdi/gdi.h"

namespace brevan::gdi::testing {

// '.' white, '#' black, 'o' grey (128), 'g' inverted grey, 'l' light grey, 'r' red, 'b' blue,
// '?' anything else; rows end with '\n'.
inline std::string Picture(const Surface& s, int left, int top, int right, int bottom) {
  static const std::map<uint32_t, char> names = {{0xFFFFFF, '.'}, {0x000000, '#'}, {0x808080, 'o'},
                                                 {0xC0C0C0, 'l'}, {0x7F7F7F, 'g'}, {0xFF0000, 'r'}, {0x0000FF, 'b'}};
  std::string out;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      auto it = names.find(s.At(x, y));
      out += it == names.end() ? '?' : it->second;
    }
    out += '\n';
  }
  return out;
}

// A white surface with a DC over all of it.
struct Canvas {
  explicit Canvas(int width, int height) : surface(width, height) {
    surface.Fill(0xFFFFFF);
    dc = CreateSurfaceDC(&surface, {0, 0}, Region(RECT{0, 0, width, height}));
  }
  ~Canvas() { DeleteDC(dc); }
  std::string Picture() const { return testing::Picture(surface, 0, 0, surface.Width(), surface.Height()); }
  std::string Picture(int left, int top, int right, int bottom) const {
    return testing::Picture(surface, left, top, right, bottom);
  }
  Surface surface;
  HDC dc;
};

}  // namespace brevan::gdi::testing
