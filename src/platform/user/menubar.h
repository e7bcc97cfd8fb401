#pragma once
// A window's menu bar: laying its items out in lines, drawing it, and
// finding the item under a point.
#include "platform/user/windowobject.h"

namespace brevan::win {

// Lays the bar out at its place (window coordinates) and answers its height
// (its lines and the line below).
int MenuBarHeight(Window* w, POINT topLeft, int width);
void PaintMenuBar(Window* w, HDC dc, const RECT& bar);
// Index of the bar item at a point in window coordinates, or -1.
int MenuBarItemAt(Window* w, POINT windowPoint);
// A DC for measuring menu texts in the menu font (release with gdi::DeleteDC).
HDC MenuMeasureDC();
// Width of a menu text as drawn (without the "&" marks).
int MenuTextWidth(HDC dc, const std::string& text);

}  // namespace brevan::win
