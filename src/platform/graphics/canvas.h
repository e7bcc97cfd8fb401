#pragma once
// TCanvas: drawing with a pen, a brush and a font on a device context.
// The objects are selected into the context only when a drawing operation
// needs them, and again after they change; selecting the brush also sets
// the context's background colour and mode, selecting the font its text
// colour, so code that reads them from Handle() sees what the canvas set.
#include <initializer_list>
#include <memory>
#include <string_view>

#include "platform/graphics/graphicsobjects.h"

namespace brevan {

class TBitmap;
class TGraphic;

inline win::RECT Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
inline win::POINT Point(int x, int y) { return {x, y}; }

enum TCanvasState : uint8_t { csHandleValid, csFontValid, csPenValid, csBrushValid };
using TCanvasStates = TSet<TCanvasState>;

class TCanvas : public TPersistent {
  BREVAN_CLASS(TCanvas, TPersistent)
  TCanvas();
  ~TCanvas() override;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The device context with pen, brush and font selected. A canvas without
  // one asks CreateHandle; raises EInvalidOperation "Canvas does not allow
  // drawing" when there is still none.
  win::HDC Handle();
  // Another device context (0: none). The objects are taken out of the old
  // one, which stays the caller's.
  void SetHandle(win::HDC dc);
  bool HandleAllocated() const { return handle_ != 0; }

  TPen* Pen() const { return pen_.get(); }
  TBrush* Brush() const { return brush_.get(); }
  TFont* Font() const { return font_.get(); }
  // Copies the values, as assigning the properties does.
  void SetPen(const TPen* pen) { pen_->Assign(pen); }
  void SetBrush(const TBrush* brush) { brush_->Assign(brush); }
  void SetFont(const TFont* font) { font_->Assign(font); }

  // Raster operation of CopyRect.
  win::DWORD CopyMode;

  TColor Pixels(int x, int y);
  void SetPixels(int x, int y, TColor color);
  win::POINT PenPos();
  void SetPenPos(win::POINT p) { MoveTo(p.x, p.y); }

  void MoveTo(int x, int y);
  // Leaves out the end point, which becomes the pen position.
  void LineTo(int x, int y);
  void Polyline(const win::POINT* points, int count);
  void Polyline(std::initializer_list<win::POINT> points);
  // Filled with the brush, outlined with the pen.
  void Polygon(const win::POINT* points, int count);
  void Polygon(std::initializer_list<win::POINT> points);
  void Rectangle(int left, int top, int right, int bottom);
  void Rectangle(const win::RECT& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
  void RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
  void Ellipse(int left, int top, int right, int bottom);
  void Ellipse(const win::RECT& r) { Ellipse(r.left, r.top, r.right, r.bottom); }
  // With the brush alone, whatever the pen.
  void FillRect(const win::RECT& rect);
  void FrameRect(const win::RECT& rect);

  // Text with its cell's top-left corner at (x, y); the pen moves to its end.
  void TextOut(int x, int y, std::string_view text);
  // The same, clipped to rect, which a brush that is not clear fills first.
  void TextRect(const win::RECT& rect, int x, int y, std::string_view text);
  win::SIZE TextExtent(std::string_view text);
  int TextWidth(std::string_view text) { return TextExtent(text).cx; }
  int TextHeight(std::string_view text) { return TextExtent(text).cy; }

  // A graphic at its own size, or stretched to rect; empty graphics draw nothing.
  void Draw(int x, int y, TGraphic* graphic);
  void StretchDraw(const win::RECT& rect, TGraphic* graphic);
  // Pixels of source on canvas, stretched to dest, through CopyMode.
  void CopyRect(const win::RECT& dest, TCanvas* canvas, const win::RECT& source);
  // The same from a bitmap, with its pixels of the colour color replaced by
  // the brush: how glyphs are drawn with their background left out.
  void BrushCopy(const win::RECT& dest, TBitmap* bitmap, const win::RECT& source, TColor color);

  // What can be drawn on, in logical coordinates.
  win::RECT ClipRect();
  // Takes the objects out of the device context; the next drawing selects
  // them again (after the context was changed behind the canvas's back).
  void Refresh();

 protected:
  // Called when a handle is needed and there is none: a canvas of a window or
  // a bitmap gets its device context here (through SetHandle).
  virtual void CreateHandle() {}
  void RequiredState(TCanvasStates required);
  TCanvasStates State() const { return state_; }

 private:
  void SelectFont();
  void SelectPen();
  void SelectBrush();
  void Deselect(TCanvasStates objects);
  void ObjectChanged(TCanvasState object);

  win::HDC handle_ = 0;
  TCanvasStates state_;
  std::unique_ptr<TPen> pen_;
  std::unique_ptr<TBrush> brush_;
  std::unique_ptr<TFont> font_;
};

}  // namespace brevan
