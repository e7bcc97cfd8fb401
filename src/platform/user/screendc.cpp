#include "platform/user/screendc.h"

#include <algorithm>

#include "platform/gdi/dc.h"

namespace brevan::win {

namespace {

std::vector<HDC>& OpenScreenDCs() {
  static std::vector<HDC> dcs;
  return dcs;
}

gdi::Region WholeScreen(SIZE size) { return gdi::Region(RECT{0, 0, size.cx, size.cy}); }

// All the DC can draw on (its device origin is the screen's) is shown
// again, and no more.
void ShowWhatItMayHaveDrawn(gdi::Compositor& screen, HDC dc) {
  RECT box;
  if (gdi::GetClipBox(dc, &box) == 0) return;
  POINT corners[2] = {{box.left, box.top}, {box.right, box.bottom}};
  gdi::LPtoDP(dc, corners, 2);
  screen.FrameDrawn(RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y});
}

}  // namespace

HDC OpenScreenDC() {
  // The frame is brought up to date first: inverting drawing must act on
  // what the display is about to show, not on what windows painted since.
  gdi::Compositor* screen = ScreenCompositor();
  if (!screen) return 0;
  screen->UpdateFrame(DesktopLayers());
  Surface& frame = screen->DrawableFrame();
  const HDC dc = gdi::CreateSurfaceDC(&frame, POINT{0, 0}, WholeScreen(SIZE{frame.Width(), frame.Height()}));
  if (dc) OpenScreenDCs().push_back(dc);
  return dc;
}

bool ReleaseScreenDC(HDC dc) {
  auto& dcs = OpenScreenDCs();
  auto it = std::find(dcs.begin(), dcs.end(), dc);
  if (it == dcs.end()) return false;
  if (gdi::Compositor* screen = ScreenCompositor()) ShowWhatItMayHaveDrawn(*screen, dc);
  gdi::DeleteDC(dc);
  dcs.erase(it);
  return true;
}

void ShowScreenDrawing() {
  if (OpenScreenDCs().empty()) return;
  gdi::Compositor* screen = ScreenCompositor();
  if (!screen) return;
  for (HDC dc : OpenScreenDCs()) ShowWhatItMayHaveDrawn(*screen, dc);
}

void ScreenDCsResized(SIZE size) {
  for (HDC dc : OpenScreenDCs()) gdi::SetDCClip(dc, WholeScreen(size));
}

void CloseScreenDCs() {
  for (HDC dc : OpenScreenDCs()) gdi::DeleteDC(dc);
  OpenScreenDCs().clear();
}

}  // namespace brevan::win
