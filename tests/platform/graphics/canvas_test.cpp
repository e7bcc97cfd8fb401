/*
 * Checks how TCanvas carries its pen, brush and font into a device context, and what its drawing
 * calls then leave in the pixels. Setting a property does not bring the new value into the context
 * by itself: the next Handle() or drawing call selects the objects and sets the colours and modes.
 * The state tests therefore call Handle() before they ask GDI. SurfaceCanvas ties a surface, a
 * context and a canvas together, so the drawing tests can read the result back as letters or raw
 * pixels.
 */
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/exceptions.h"
#include "surfacecanvas.h"

namespace brevan {
namespace {

using testing::SurfaceCanvas;

TEST(CanvasState, TheBrushLeavesItsColourAndModeAsTheBackground) {
  SurfaceCanvas s(4, 4);
  struct Case {
    int32_t color;
    TBrushStyle style;
    win::COLORREF bk;
    int mode;
  } cases[] = {
      {clRed, bsSolid, win::RGB(255, 0, 0), gdi::OPAQUE},
      {clHighlight, bsSolid, gdi::GetSysColor(gdi::COLOR_HIGHLIGHT), gdi::OPAQUE},
      {clWindow, bsClear, gdi::GetSysColor(gdi::COLOR_WINDOW), gdi::TRANSPARENT},
      {clBlue, bsDiagCross, win::RGB(0, 0, 255), gdi::TRANSPARENT},
  };
  for (const Case& c : cases) {
    // The colour goes first because setting it makes a clear brush solid, which would undo the
    // style.
    s.canvas.Brush()->SetColor(c.color);
    s.canvas.Brush()->SetStyle(c.style);
    const win::HDC dc = s.canvas.Handle();
    // System colours such as clHighlight must arrive as the real RGB value, and the colour is set
    // even when the mode is transparent.
    EXPECT_EQ(gdi::GetBkColor(dc), c.bk) << ColorToString(c.color);
    EXPECT_EQ(gdi::GetBkMode(dc), c.mode) << ColorToString(c.color);
    EXPECT_EQ(gdi::GetCurrentObject(dc, gdi::OBJ_BRUSH), s.canvas.Brush()->Handle());
  }
}

TEST(CanvasState, TheFontLeavesItsColourAsTheTextColourAndThePenItsMode) {
  SurfaceCanvas s(4, 4);
  s.canvas.Font()->SetColor(clBtnShadow);
  s.canvas.Pen()->SetMode(pmNot);
  const win::HDC dc = s.canvas.Handle();
  EXPECT_EQ(gdi::GetTextColor(dc), gdi::GetSysColor(gdi::COLOR_BTNSHADOW));
  EXPECT_EQ(gdi::GetROP2(dc), gdi::R2_NOT);
  EXPECT_EQ(gdi::GetCurrentObject(dc, gdi::OBJ_FONT), s.canvas.Font()->Handle());
  s.canvas.Font()->SetColor(clRed);
  s.canvas.Pen()->SetMode(pmXor);
  // Handle() is called again because that is what brings the new font colour and pen mode into the
  // context.
  EXPECT_EQ(gdi::GetTextColor(s.canvas.Handle()), win::RGB(255, 0, 0));
  EXPECT_EQ(gdi::GetROP2(s.canvas.Handle()), gdi::R2_XORPEN);
}

TEST(CanvasState, ObjectsThatChangeAreSelectedAgainBeforeTheNextDrawing) {
  SurfaceCanvas s(5, 3);
  s.canvas.Pen()->SetColor(clRed);
  s.canvas.MoveTo(0, 0);
  s.canvas.LineTo(5, 0);
  s.canvas.Pen()->SetColor(clBlue);
  // The line runs from (5, 0) down column 5, just off the 5-pixel-wide surface, so no blue
  // appears. Had the position been lost, a line from another point could cross the picture.
  s.canvas.LineTo(5, 2);  // pen position kept from the first line
  s.canvas.Brush()->SetColor(clBlack);
  s.canvas.FillRect(Rect(0, 2, 2, 3));
  EXPECT_EQ(s.Picture(), "rrrrr\n.....\n##...\n");
}

TEST(CanvasState, LetsGoOfTheContextLeavingTheStockObjects) {
  SurfaceCanvas s(4, 4);
  s.canvas.Pen()->SetColor(clRed);
  s.canvas.Handle();
  // Zero detaches the canvas, but the context itself lives on in s.dc and can still be asked what
  // is selected.
  s.canvas.SetHandle(0);
  EXPECT_FALSE(s.canvas.HandleAllocated());
  EXPECT_EQ(gdi::GetCurrentObject(s.dc, gdi::OBJ_PEN), gdi::GetStockObject(gdi::BLACK_PEN));
  EXPECT_EQ(gdi::GetCurrentObject(s.dc, gdi::OBJ_BRUSH), gdi::GetStockObject(gdi::WHITE_BRUSH));
  EXPECT_EQ(gdi::GetCurrentObject(s.dc, gdi::OBJ_FONT), gdi::GetStockObject(gdi::SYSTEM_FONT));
  // A changed pen is taken out at once, so its old handle is never left selected.
  s.canvas.SetHandle(s.dc);
  s.canvas.Handle();
  s.canvas.Pen()->SetWidth(2);
  EXPECT_EQ(gdi::GetCurrentObject(s.dc, gdi::OBJ_PEN), gdi::GetStockObject(gdi::BLACK_PEN));
}

TEST(CanvasState, WithoutAContextDrawingIsRefused) {
  TCanvas canvas;
  try {
    canvas.Rectangle(0, 0, 5, 5);
    ADD_FAILURE();
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message, "Canvas does not allow drawing");
  }
  EXPECT_THROW(canvas.Handle(), EInvalidOperation);
  // Measuring text needs a context as much as drawing does.
  EXPECT_THROW(canvas.TextWidth("x"), EInvalidOperation);
}

TEST(CanvasDrawing, AnInvertingOutlineDrawnTwiceRestoresTheScreen) {
  SurfaceCanvas s(9, 9);
  s.canvas.Brush()->SetColor(clGray);
  s.canvas.FillRect(Rect(0, 0, 9, 9));
  const std::string before = s.Picture();
  s.canvas.Pen()->SetMode(pmNot);
  s.canvas.Pen()->SetWidth(3);
  s.canvas.Brush()->SetStyle(bsClear);
  // The edge lies on pixels 1 and 7. Three pixels centred there cover 0 to 2 and 6 to 8, which
  // leaves 3 to 5 untouched.
  s.canvas.Rectangle(1, 1, 8, 8);
  // The 3-pixel pen is centred on the rectangle's edge; the inside stays grey.
  EXPECT_EQ(s.Picture(),
            "?????????\n"
            "?????????\n"
            "?????????\n"
            "???ooo???\n"
            "???ooo???\n"
            "???ooo???\n"
            "?????????\n"
            "?????????\n"
            "?????????\n");
  // Inverted grey has no letter in the picture, so its value is checked here: 0x80 in each channel
  // becomes 0x7F.
  EXPECT_EQ(s.surface.At(0, 0), 0x7F7F7Fu);
  s.canvas.Rectangle(1, 1, 8, 8);
  EXPECT_EQ(s.Picture(), before);
}

TEST(CanvasDrawing, PolygonsFillWithTheBrushAndOutlineWithThePen) {
  SurfaceCanvas s(6, 4);
  s.canvas.Brush()->SetColor(clBlue);
  s.canvas.Pen()->SetColor(clRed);
  // The last side, from (0, 3) back to the start, is drawn without being listed. The corner points
  // themselves are painted, so the outline fills all 6 columns and 4 rows.
  s.canvas.Polygon({{0, 0}, {5, 0}, {5, 3}, {0, 3}});
  EXPECT_EQ(s.Picture(), "rrrrrr\nrbbbbr\nrbbbbr\nrrrrrr\n");
  s.canvas.Pen()->SetColor(clBlack);
  // A polyline leaves out its final point, so (3, 3) stays red while (3, 2) turns black.
  s.canvas.Polyline({{0, 1}, {3, 1}, {3, 3}});
  EXPECT_EQ(s.Picture(), "rrrrrr\n####br\nrbb#br\nrrrrrr\n");
}

TEST(CanvasDrawing, TextRectClipsToItsRectangleAndFillsItUnlessTheBrushIsClear) {
  SurfaceCanvas s(40, 24);
  s.canvas.Font()->SetName("Arial");
  s.canvas.Font()->SetHeight(-16);
  s.canvas.Brush()->SetColor(clRed);
  const win::RECT r = Rect(4, 4, 14, 12);
  // The text starts at y 2, above the rectangle's top at 4, and is far wider than its 10 pixels,
  // so it has to be cut at the top and on the right.
  s.canvas.TextRect(r, 6, 2, "WWWWWWWW");
  bool blackInside = false;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 40; ++x) {
      const uint32_t p = s.surface.At(x, y);
      if (!r.Contains({x, y})) {
        EXPECT_EQ(p, 0xFFFFFFu) << x << "," << y;
      } else {
        EXPECT_TRUE(p == 0xFF0000u || p == 0) << x << "," << y;
        blackInside |= p == 0;
      }
    }
  }
  // Shows that some ink was drawn, since a plain red fill would also pass the loop.
  EXPECT_TRUE(blackInside);
  s.canvas.Brush()->SetStyle(bsClear);
  s.canvas.TextRect(Rect(20, 4, 30, 12), 22, 2, "WWWWWWWW");
  // This corner lies left of the text's start at x 22, so only a background fill could have
  // coloured it.
  EXPECT_EQ(s.surface.At(20, 4), 0xFFFFFFu);
}

TEST(CanvasDrawing, TextOutMovesThePenToTheTextsEnd) {
  SurfaceCanvas s(80, 20);
  s.canvas.Font()->SetName("Arial");
  s.canvas.TextOut(3, 2, "Caption");
  const int width = s.canvas.TextWidth("Caption");
  EXPECT_GT(width, 10);
  EXPECT_EQ(s.canvas.PenPos(), Point(3 + width, 2));
  // The height comes from the font and not from the characters, so even an empty string has it.
  EXPECT_EQ(s.canvas.TextHeight("Caption"), s.canvas.TextExtent("").cy);
  s.canvas.Font()->SetHeight(-30);
  EXPECT_GT(s.canvas.TextWidth("Caption"), width);
}

TEST(CanvasDrawing, PixelsReadAndWriteColours) {
  SurfaceCanvas s(3, 3);
  s.canvas.SetPixels(1, 1, clRed);
  s.canvas.SetPixels(2, 2, clBtnShadow);
  EXPECT_EQ(int32_t(s.canvas.Pixels(1, 1)), clRed);
  // The pixel gives back the RGB value that was drawn, not the system colour constant that was
  // passed in.
  EXPECT_EQ(uint32_t(int32_t(s.canvas.Pixels(2, 2))), gdi::GetSysColor(gdi::COLOR_BTNSHADOW));
  EXPECT_EQ(int32_t(s.canvas.Pixels(0, 0)), clWhite);
  // Reading outside the surface gives -1, which no real colour has.
  EXPECT_EQ(int32_t(s.canvas.Pixels(7, 7)), -1);
}

TEST(CanvasDrawing, CopyRectStretchesThroughTheCopyMode) {
  SurfaceCanvas from(2, 2), to(4, 4);
  from.canvas.SetPixels(0, 0, clBlack);
  // Each source pixel becomes a 2 by 2 block, so the one black pixel fills the top left quarter.
  to.canvas.CopyRect(Rect(0, 0, 4, 4), &from.canvas, Rect(0, 0, 2, 2));
  EXPECT_EQ(to.Picture(), "##..\n##..\n....\n....\n");
  to.canvas.CopyMode = gdi::NOTSRCCOPY;
  // The source is inverted on the way: its black pixel comes out white and its three white ones
  // black. Only the top left quarter is overwritten.
  to.canvas.CopyRect(Rect(0, 0, 2, 2), &from.canvas, Rect(0, 0, 2, 2));
  EXPECT_EQ(to.Picture(), ".#..\n##..\n....\n....\n");
}

}  // namespace
}  // namespace brevan
