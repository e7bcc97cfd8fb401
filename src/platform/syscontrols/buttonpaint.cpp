// How each kind of button looks, plain or in the grey 3D look.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/syscolors.h"
#include "platform/gdi/text.h"
#include "platform/syscontrols/button.h"
#include "platform/syscontrols/common.h"
#include "platform/syscontrols/controls.h"
#include "platform/user/user.h"

namespace brevan::win {

namespace {

// Draws a button in one pass, straight from its state and style, and keeps nothing between calls.
// PaintButton sets up the font, colours and background brush in the device context, picks a
// painter by button type and restores the context afterwards. The painters for push buttons and
// for check or radio buttons draw their shape first and then call DrawLabel, whose returned extent
// places the focus rectangle. Each shape has a plain and a 3D form, and both are built from filled
// rectangles in system colours, down to single pixels.
constexpr int CheckSize = 13;
constexpr int RadioSize = 12;
constexpr int TextGap = 4;      // between a check box's box and its text
constexpr int GroupIndent = 8;  // a group box's caption from its left edge

using gdi::GetSysColor;
using gdi::GetSysColorBrush;

void Fill(HDC dc, const RECT& r, int color) { gdi::FillRect(dc, &r, GetSysColorBrush(color)); }
void Dot(HDC dc, int x, int y, int color) { Fill(dc, RECT{x, y, x + 1, y + 1}, color); }

// Hands back the text along with its place, so that callers can fit the focus rectangle without
// asking for or measuring the text again.
struct Label {
  std::string text;
  RECT extent;  // where the text lands
};

// Draws the text inside area as format places it; "&" underlines the next letter.
Label DrawLabel(HDC dc, HWND hwnd, RECT area, UINT format, COLORREF color) {
  Label label{GetWindowText(hwnd), {}};
  // DT_CALCRECT only measures. The extent is then worked out with the same placing as the real
  // drawing below: text 30 wide centred in an area from 10 to 90 starts at (10 + 90 - 30) / 2 = 35
  // and ends at 65. Text wider than the area gives an extent that reaches past it.
  RECT calc{0, 0, 0, 0};
  gdi::DrawText(dc, label.text, &calc, gdi::DT_CALCRECT | gdi::DT_SINGLELINE);
  const int x = (format & gdi::DT_CENTER) ? (area.left + area.right - calc.Width()) / 2 : area.left;
  const int y = (area.top + area.bottom - calc.Height()) / 2;
  label.extent = RECT{x, y, x + calc.Width(), y + calc.Height()};
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::SetTextColor(dc, color);
  gdi::DrawText(dc, label.text, &area, format | gdi::DT_SINGLELINE | gdi::DT_VCENTER);
  return label;
}

RECT Inset(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right - dx, r.bottom - dy}; }

// The frame of a plain push button leaves its corner pixels out.
void RoundedFrame(HDC dc, const RECT& r) {
  // The top and bottom strips start one pixel in and the side strips one pixel down, so no strip
  // covers a corner and the background filled earlier shows there.
  Fill(dc, RECT{r.left + 1, r.top, r.right - 1, r.top + 1}, gdi::COLOR_WINDOWFRAME);
  Fill(dc, RECT{r.left + 1, r.bottom - 1, r.right - 1, r.bottom}, gdi::COLOR_WINDOWFRAME);
  Fill(dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, gdi::COLOR_WINDOWFRAME);
  Fill(dc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, gdi::COLOR_WINDOWFRAME);
}

// Two pixels of light at the top and left, two of shadow at the bottom and right.
void PlainBevel(HDC dc, const RECT& f) {
  // The second round draws one pixel further in. Light stops one pixel short of the right and
  // bottom ends, which leaves the top right and bottom left corners to the shadow. On a face 20
  // wide and 10 high, the first round lights x 0 to 18 of the top row and shades column 19 from
  // top to bottom.
  for (int i = 0; i < 2; ++i) {
    Fill(dc, RECT{f.left + i, f.top + i, f.right - 1 - i, f.top + i + 1}, gdi::COLOR_BTNHIGHLIGHT);
    Fill(dc, RECT{f.left + i, f.top + i, f.left + i + 1, f.bottom - 1 - i}, gdi::COLOR_BTNHIGHLIGHT);
    Fill(dc, RECT{f.left + i, f.bottom - 1 - i, f.right - i, f.bottom - i}, gdi::COLOR_BTNSHADOW);
    Fill(dc, RECT{f.right - 1 - i, f.top + i, f.right - i, f.bottom - i}, gdi::COLOR_BTNSHADOW);
  }
}

void PaintPushButton(HWND hwnd, HDC dc, const ButtonState& s, bool look3d, bool enabled) {
  RECT r;
  GetClientRect(hwnd, &r);
  const bool isDefault = ButtonType(hwnd) == BS_DEFPUSHBUTTON;
  RECT face;
  if (look3d) {
    RECT edge = r;
    // The default button's extra frame takes a pixel from each side, so all that follows sits one
    // pixel further in. With a client area of 75 by 23 the 3D face is 2,2,73,21 for an ordinary
    // button and 3,3,72,20 for the default one.
    if (isDefault) {
      gdi::FrameRect(dc, &edge, GetSysColorBrush(gdi::COLOR_WINDOWFRAME));
      edge = Inset(edge, 1, 1);
    }
    Fill(dc, edge, gdi::COLOR_BTNFACE);
    if (s.pushed) gdi::FrameRect(dc, &edge, GetSysColorBrush(gdi::COLOR_BTNSHADOW));
    else gdi::DrawEdge(dc, &edge, gdi::EDGE_RAISED, gdi::BF_RECT);
    face = Inset(edge, 2, 2);
  } else {
    RoundedFrame(dc, r);
    face = Inset(r, 1, 1);
    if (isDefault) {
      gdi::FrameRect(dc, &face, GetSysColorBrush(gdi::COLOR_WINDOWFRAME));
      face = Inset(face, 1, 1);
    }
    Fill(dc, face, gdi::COLOR_BTNFACE);
    // A pressed plain button has a single line of shadow at the top and left in place of the
    // bevel, but the face below is still inset by two, so the label's base position is the same in
    // both states.
    if (s.pushed) {
      Fill(dc, RECT{face.left, face.top, face.right, face.top + 1}, gdi::COLOR_BTNSHADOW);
      Fill(dc, RECT{face.left, face.top, face.left + 1, face.bottom}, gdi::COLOR_BTNSHADOW);
    } else {
      PlainBevel(dc, face);
    }
    face = Inset(face, 2, 2);
  }
  RECT area = face;
  // Both edges move by one, so the label shifts right and down without changing size; face itself
  // stays put for the focus limits below.
  if (s.pushed) area = RECT{area.left + 1, area.top + 1, area.right + 1, area.bottom + 1};
  const Label label =
      DrawLabel(dc, hwnd, area, gdi::DT_CENTER, GetSysColor(enabled ? gdi::COLOR_BTNTEXT : gdi::COLOR_GRAYTEXT));
  if (!s.focused) return;
  // The focus rectangle goes around the text, or just inside the face when there is none. The
  // limits keep a long label's rectangle within one pixel of the face, so it does not run over the
  // button's frame.
  RECT focus = label.text.empty() ? Inset(face, 1, 1) : Inset(label.extent, -2, -1);
  focus = RECT{std::max(focus.left, face.left - 1), std::max(focus.top, face.top - 1),
               std::min(focus.right, face.right + 1), std::min(focus.bottom, face.bottom + 1)};
  DrawFocusRect(dc, &focus);
}

// The 3D look's check mark, seven pixels square.
constexpr const char* CheckMark[7] = {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."};

void PaintCheckBox(HDC dc, RECT box, const ButtonState& s, bool look3d, bool enabled) {
  // The third state is drawn as a check in shadow colour on a face-coloured ground, which tells it
  // from a plain check.
  const bool grey = s.check == BST_INDETERMINATE;
  const int ink = !enabled || grey ? gdi::COLOR_BTNSHADOW : gdi::COLOR_WINDOWTEXT;
  const int paper = s.pushed || grey || !enabled ? gdi::COLOR_BTNFACE : gdi::COLOR_WINDOW;
  if (look3d) {
    // BF_ADJUST shrinks box to what lies inside the edge: 13 pixels less 2 on each side leaves 9,
    // so the 7 pixel mark starting at 1 has a pixel free all round.
    gdi::DrawEdge(dc, &box, gdi::EDGE_SUNKEN, gdi::BF_RECT | gdi::BF_ADJUST);
    Fill(dc, box, paper);
    if (!s.check) return;
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 7; ++x)
        if (CheckMark[y][x] == '#') Dot(dc, box.left + 1 + x, box.top + 1 + y, ink);
    return;
  }
  gdi::FrameRect(dc, &box, GetSysColorBrush(enabled ? gdi::COLOR_WINDOWFRAME : gdi::COLOR_GRAYTEXT));
  box = Inset(box, 1, 1);
  // A pressed box gets a second frame inside the first, which brings the 11 pixel inside down to
  // 9.
  if (s.pushed) {
    gdi::FrameRect(dc, &box, GetSysColorBrush(gdi::COLOR_WINDOWFRAME));
    box = Inset(box, 1, 1);
  }
  Fill(dc, box, s.pushed ? gdi::COLOR_WINDOW : paper);
  if (!s.check) return;
  // The cross is widened back over the second frame, so it is 11 pixels in either state. Both
  // diagonals step by the width alone, so box must be square; at i = 5 they meet in the middle
  // pixel.
  const RECT cross = s.pushed ? Inset(box, -1, -1) : box;
  for (int i = 0; i < cross.Width(); ++i) {
    Dot(dc, cross.left + i, cross.top + i, ink);
    Dot(dc, cross.right - 1 - i, cross.top + i, ink);
  }
}

// Rings by distance from the centre; in the 3D look the upper left half of
// each ring is shaded and the lower right half lit.
void PaintRadio(HDC dc, int left, int top, const ButtonState& s, bool look3d, bool enabled) {
  const double centre = RadioSize / 2.0;
  for (int y = 0; y < RadioSize; ++y) {
    for (int x = 0; x < RadioSize; ++x) {
      // Distances are taken from pixel centres, with the middle at 6. Pixel (0, 5) lies 5.52 away
      // and falls in the outer ring, (1, 5) at 4.53 in the second, and (5, 5) at 0.71 in the dot.
      // Pixels 6 or more away are skipped and keep the background.
      const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
      const double d = std::sqrt(dx * dx + dy * dy);
      const bool upperLeft = dx + dy < 0;
      int color = -1;
      if (d >= centre) continue;
      if (d >= centre - 1) {
        color = look3d ? (upperLeft ? gdi::COLOR_BTNSHADOW : gdi::COLOR_BTNHIGHLIGHT)
                       : (enabled ? gdi::COLOR_WINDOWFRAME : gdi::COLOR_GRAYTEXT);
      } else if (d >= centre - 2 && (look3d || s.pushed)) {
        color = look3d ? (upperLeft ? gdi::COLOR_3DDKSHADOW : gdi::COLOR_3DLIGHT) : gdi::COLOR_WINDOWFRAME;
      } else if (s.check && d < 2.5) {
        color = enabled ? gdi::COLOR_WINDOWTEXT : gdi::COLOR_BTNSHADOW;
      } else {
        color = (look3d && s.pushed) || !enabled ? gdi::COLOR_BTNFACE : gdi::COLOR_WINDOW;
      }
      Dot(dc, left + x, top + y, color);
    }
  }
}

void PaintCheckOrRadio(HWND hwnd, HDC dc, const ButtonState& s, bool look3d, bool enabled, HBRUSH background) {
  RECT r;
  GetClientRect(hwnd, &r);
  // Read before DrawLabel sets a text colour of its own, while the context still holds the one set
  // up in PaintButton.
  const COLORREF text = gdi::GetTextColor(dc);
  gdi::FillRect(dc, &r, background);
  const DWORD type = ButtonType(hwnd);
  const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
  const int size = radio ? RadioSize : CheckSize;
  const bool leftText = GetWindowLong(hwnd, GWL_STYLE) & BS_LEFTTEXT;
  // BS_LEFTTEXT moves the box to the right end, but the text stays left-aligned in what remains.
  // For a check box in a client area 100 wide, the text runs from 17 to 100 normally and from 0 to
  // 83 with the style.
  const int boxLeft = leftText ? r.right - size : r.left;
  const int boxTop = (r.top + r.bottom - size) / 2;
  if (radio) PaintRadio(dc, boxLeft, boxTop, s, look3d, enabled);
  else PaintCheckBox(dc, RECT{boxLeft, boxTop, boxLeft + size, boxTop + size}, s, look3d, enabled);
  const RECT area = leftText ? RECT{r.left, r.top, r.right - size - TextGap, r.bottom}
                             : RECT{r.left + size + TextGap, r.top, r.right, r.bottom};
  const Label label = DrawLabel(dc, hwnd, area, gdi::DT_LEFT, enabled ? text : GetSysColor(gdi::COLOR_GRAYTEXT));
  if (s.focused && !label.text.empty()) {
    RECT focus = Inset(label.extent, -1, -1);
    DrawFocusRect(dc, &focus);
  }
}

// A frame under the caption's middle; the inside is left to what lies below.
void PaintGroupBox(HWND hwnd, HDC dc, bool look3d, bool enabled, HBRUSH background) {
  RECT r;
  GetClientRect(hwnd, &r);
  const COLORREF text = gdi::GetTextColor(dc);
  const std::string caption = GetWindowText(hwnd);
  RECT calc{0, 0, 0, 0};
  // An empty caption is measured as one letter, so the frame's top line sits at half a text height
  // with or without a caption.
  gdi::DrawText(dc, caption.empty() ? std::string("X") : caption, &calc, gdi::DT_CALCRECT | gdi::DT_SINGLELINE);
  const int line = calc.Height() / 2;
  if (look3d) {
    // Two frames one pixel apart, the light one first, make an etched line: where they overlap the
    // shadow wins.
    RECT shadow{r.left, r.top + line, r.right - 1, r.bottom - 1};
    RECT light{r.left + 1, r.top + line + 1, r.right, r.bottom};
    gdi::FrameRect(dc, &light, GetSysColorBrush(gdi::COLOR_BTNHIGHLIGHT));
    gdi::FrameRect(dc, &shadow, GetSysColorBrush(gdi::COLOR_BTNSHADOW));
  } else {
    RECT frame{r.left, r.top + line, r.right, r.bottom};
    gdi::FrameRect(dc, &frame, GetSysColorBrush(gdi::COLOR_WINDOWFRAME));
  }
  if (caption.empty()) return;
  RECT area{r.left + GroupIndent, r.top, std::min<LONG>(r.left + GroupIndent + calc.Width(), r.right), r.top + calc.Height()};
  // Clears the frame line behind the caption and two pixels to either side. A caption 40 wide lies
  // from 8 to 48 and the gap from 6 to 50, cut off at the right edge.
  const RECT under{area.left - 2, area.top, std::min<LONG>(area.right + 2, r.right), area.bottom};
  gdi::FillRect(dc, &under, background);
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::SetTextColor(dc, enabled ? text : GetSysColor(gdi::COLOR_GRAYTEXT));
  gdi::DrawText(dc, caption, &area, gdi::DT_LEFT | gdi::DT_SINGLELINE);
}

// The parent does all the drawing, background included. item lives on the stack and is good only
// until SendMessage returns; without a parent nothing is drawn.
void PaintOwnerDrawn(HWND hwnd, HDC dc, const ButtonState& s, bool enabled) {
  DRAWITEMSTRUCT item;
  item.CtlType = ODT_BUTTON;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = (s.pushed ? ODS_SELECTED : 0) | (s.focused ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
  item.hwndItem = hwnd;
  item.hDC = dc;
  GetClientRect(hwnd, &item.rcItem);
  if (const HWND parent = GetParent(hwnd))
    SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

void PaintButton(HWND hwnd, HDC dc, const ButtonState& s) {
  const bool look3d = Has3DLook(hwnd);
  const bool enabled = IsWindowEnabled(hwnd);
  // The painters change the font, colours and background mode freely, because RestoreDC at the end
  // undoes it all for the caller. An early return between the two would skip that.
  const int saved = gdi::SaveDC(dc);
  gdi::SelectObject(dc, ControlFont(hwnd));
  const HBRUSH background = ControlColors(hwnd, dc, CTLCOLOR_BTN);
  switch (ButtonType(hwnd)) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: {
      RECT r;
      GetClientRect(hwnd, &r);
      // The background goes in first because the plain frame leaves its corner pixels unpainted.
      gdi::FillRect(dc, &r, background);
      PaintPushButton(hwnd, dc, s, look3d, enabled);
      break;
    }
    case BS_GROUPBOX: PaintGroupBox(hwnd, dc, look3d, enabled, background); break;
    case BS_OWNERDRAW: PaintOwnerDrawn(hwnd, dc, s, enabled); break;
    case BS_USERBUTTON: {
      RECT r;
      GetClientRect(hwnd, &r);
      gdi::FillRect(dc, &r, background);
      break;
    }
    // Takes the check boxes and radio buttons, and also any type value without a case above.
    default: PaintCheckOrRadio(hwnd, dc, s, look3d, enabled, background); break;
  }
  gdi::RestoreDC(dc, saved);
}

}  // namespace brevan::win
