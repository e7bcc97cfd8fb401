#include "platform/gdi/syscolors.h"

#include <array>

#include "platform/gdi/gdi_objects.h"

namespace brevan::gdi {

namespace {

// The classic default colour scheme.
constexpr std::array<COLORREF, COLOR_COUNT> kDefaultScheme = {
    RGB(192, 192, 192),  // scroll bar
    RGB(192, 192, 192),  // desktop background
    RGB(0, 0, 128),      // active caption
    RGB(255, 255, 255),  // inactive caption
    RGB(255, 255, 255),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(192, 192, 192),  // active border
    RGB(192, 192, 192),  // inactive border
    RGB(255, 255, 255),  // application workspace
    RGB(0, 0, 128),      // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(192, 192, 192),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(0, 0, 0),        // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(0, 0, 0),        // 3-D dark shadow
    RGB(192, 192, 192),  // 3-D light
    RGB(0, 0, 0),        // tooltip text
    RGB(255, 255, 225),  // tooltip background
};

struct Scheme {
  std::array<COLORREF, COLOR_COUNT> colors = kDefaultScheme;
  std::array<HBRUSH, COLOR_COUNT> brushes{};
};

Scheme& TheScheme() {
  static Scheme scheme;
  return scheme;
}

SIZE& ScreenSize() {
  static SIZE size{640, 480};
  return size;
}

}  // namespace

COLORREF GetSysColor(int index) {
  if (index < 0 || index >= COLOR_COUNT) return 0;
  return TheScheme().colors[index];
}

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= COLOR_COUNT) return 0;
  Scheme& s = TheScheme();
  if (!Find<BrushObject>(s.brushes[index])) {
    auto brush = std::make_unique<BrushObject>();
    brush->stock = true;
    brush->log.lbColor = s.colors[index];
    s.brushes[index] = AddObject(std::move(brush));
  }
  return s.brushes[index];
}

void SetSysColors(int count, const int* indexes, const COLORREF* colors) {
  Scheme& s = TheScheme();
  for (int i = 0; i < count; ++i) {
    int index = indexes[i];
    if (index < 0 || index >= COLOR_COUNT) continue;
    s.colors[index] = colors[i] & 0xFFFFFF;
    if (auto* brush = Find<BrushObject>(s.brushes[index])) brush->log.lbColor = s.colors[index];
  }
}

void SetScreenSize(SIZE size) { ScreenSize() = size; }

int GetSystemMetrics(int index) {
  // The 16-bit VGA figures: 17-pixel scroll arrows, 20-pixel captions, 4-pixel frames.
  switch (index) {
    case SM_CXSCREEN: return ScreenSize().cx;
    case SM_CYSCREEN: return ScreenSize().cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 4;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 18;
    case SM_CXFULLSCREEN: return ScreenSize().cx;
    case SM_CYFULLSCREEN: return ScreenSize().cy - 20;
    case SM_MOUSEPRESENT: return 1;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 100;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 72;
    default: return 0;
  }
}

}  // namespace brevan::gdi
