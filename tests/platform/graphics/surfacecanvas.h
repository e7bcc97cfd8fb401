#pragma once
// A canvas over a white surface of its own, and its pixels as text pictures.
#include <map>
#include <string>

#include "platform/display/surface.h"
#include "platform/gdi/gdi.h"
#include "platform/graphics/canvas.h"

namespace brevan::testing {

struct SurfaceCanvas {
  SurfaceCanvas(int width, int height) : surface(width, height) {
    surface.Fill(0xFFFFFF);
    dc = gdi::CreateSurfaceDC(&surface, {0, 0}, gdi::Region(win::RECT{0, 0, width, height}));
    canvas.SetHandle(dc);
  }
  ~SurfaceCanvas() {
    canvas.SetHandle(0);
    gdi::DeleteDC(dc);
  }
  // '.' white, '#' black, 'r' red, 'b' blue, 'o' grey, 'l' silver, '?' anything else.
  std::string Picture(int left, int top, int right, int bottom) const {
    static const std::map<uint32_t, char> names = {{0xFFFFFF, '.'}, {0x000000, '#'}, {0xFF0000, 'r'},
                                                   {0x0000FF, 'b'}, {0x808080, 'o'}, {0xC0C0C0, 'l'}};
    std::string out;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        auto it = names.find(surface.At(x, y));
        out += it == names.end() ? '?' : it->second;
      }
      out += '\n';
    }
    return out;
  }
  std::string Picture() const { return Picture(0, 0, surface.Width(), surface.Height()); }

  Surface surface;
  win::HDC dc = 0;
  TCanvas canvas;
};

}  // namespace brevan::testing
