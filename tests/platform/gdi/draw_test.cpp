/*
 * Draws on small canvases and compares the result with a picture in characters: # is black, .
 * white, o grey 0x808080, g its inverse 0x7F7F7F and r red. Pen, brush, raster mode, clip and
 * origin are state of the device context, so they are set before the drawing call they affect, and
 * each test makes its own canvas or surface to start afresh. MoveTo sets the point from which the
 * next LineTo begins.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/gdi/gdi.h"
#include "outline.h"
#include "pixels.h"

namespace brevan::gdi {
namespace {

using testing::Canvas;
using testing::DrawOutline;

TEST(Lines, LeaveOutTheirEndPoint) {
  struct Case {
    POINT from, to;
    const char* picture;
  } cases[] = {
      {{0, 1}, {5, 1}, "......\n#####.\n......\n"},
      {{5, 1}, {0, 1}, "......\n.#####\n......\n"},
      {{1, 0}, {1, 3}, ".#....\n.#....\n.#....\n"},
      {{0, 0}, {3, 3}, "#.....\n.#....\n..#...\n"},
      {{0, 0}, {6, 2}, "##....\n..###.\n.....#\n"},
  };
  // Only the first two cases have their end point on the 6 x 3 canvas, so they are the ones that
  // show it left white. The last case shows the rounding: y is x/3 to the nearest row, so x 0 and
  // 1 stay on row 0, 2 to 4 on row 1, and 5 falls on row 2.
  for (const Case& c : cases) {
    Canvas canvas(6, 3);
    MoveTo(canvas.dc, c.from.x, c.from.y);
    LineTo(canvas.dc, c.to.x, c.to.y);
    EXPECT_EQ(canvas.Picture(), c.picture) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    // The position moves to the end point although that pixel is not painted, so a following
    // LineTo starts there and paints it.
    EXPECT_EQ(GetCurrentPosition(canvas.dc), c.to);
  }
}

TEST(Lines, PolylinePaintsEachJointOnce) {
  // With an xor pen a joint painted twice would vanish.
  Canvas canvas(5, 4);
  SetROP2(canvas.dc, R2_NOT);
  POINT path[] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
  Polyline(canvas.dc, path, 4);
  // Each segment leaves its end to the next one: (3,0) is painted by the second and (3,3) by the
  // third. No segment follows the last point, so (0,3) stays white.
  EXPECT_EQ(canvas.Picture(), "####.\n...#.\n...#.\n.###.\n");
}

TEST(Lines, WidePenPaintsSquaresMergedOnce) {
  Canvas canvas(8, 5);
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
  SelectObject(canvas.dc, pen);
  SetROP2(canvas.dc, R2_NOT);
  MoveTo(canvas.dc, 2, 2);
  LineTo(canvas.dc, 6, 2);
  // The line visits x 2 to 5 and each point stands for a 3 x 3 square, which together cover
  // columns 1 to 6 and rows 1 to 3. Neighbouring squares overlap, so inverting them one by one
  // would leave stripes.
  EXPECT_EQ(canvas.Picture(), "........\n.######.\n.######.\n.######.\n........\n");
  DeleteObject(pen);
}

TEST(Shapes, RectangleOutlinesWithPenAndFillsWithBrush) {
  Canvas canvas(6, 5);
  SelectObject(canvas.dc, GetStockObject(GRAY_BRUSH));
  Rectangle(canvas.dc, 1, 0, 5, 4);
  EXPECT_EQ(canvas.Picture(), ".####.\n.#oo#.\n.#oo#.\n.####.\n......\n");
}

TEST(Shapes, RectangleWithNullPenFillsOneLess) {
  Canvas canvas(5, 4);
  SelectObject(canvas.dc, GetStockObject(NULL_PEN));
  SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
  Rectangle(canvas.dc, 0, 0, 4, 3);
  // With no outline the right column and bottom row of the shape are left unpainted: a 4 x 3
  // rectangle fills 3 x 2 pixels.
  EXPECT_EQ(canvas.Picture(), "###..\n###..\n.....\n.....\n");
}

TEST(Shapes, InvertedOutlineDrawnTwiceRestoresThePixels) {
  Canvas canvas(12, 12);
  SelectObject(canvas.dc, GetStockObject(GRAY_BRUSH));
  SelectObject(canvas.dc, GetStockObject(NULL_PEN));
  // One column and one row larger than the area wanted, because the null pen leaves those out:
  // columns 0 to 5 turn grey over the full height.
  Rectangle(canvas.dc, 0, 0, 7, 13);  // a grey half under the outline
  std::string before = canvas.Picture();
  DrawOutline(canvas.dc, {2, 2, 10, 10});
  // The outline is a band three pixels wide, centred on columns and rows 2 and 9, the outermost
  // pixels of the rectangle. Inside it white becomes # and grey becomes g; the 4 x 4 hole keeps
  // its pixels.
  EXPECT_EQ(canvas.Picture(),
            "oooooo......\n"
            "oggggg#####.\n"
            "oggggg#####.\n"
            "oggggg#####.\n"
            "ogggoo..###.\n"
            "ogggoo..###.\n"
            "ogggoo..###.\n"
            "ogggoo..###.\n"
            "oggggg#####.\n"
            "oggggg#####.\n"
            "oggggg#####.\n"
            "oooooo......\n");
  // Inversion undoes itself, 0x80 to 0x7F and back to 0x80, but only if both passes touch exactly
  // the same pixels once.
  DrawOutline(canvas.dc, {2, 2, 10, 10});
  EXPECT_EQ(canvas.Picture(), before);
}

TEST(Shapes, PolygonFillsAlternateAndOutlines) {
  Canvas canvas(7, 6);
  SelectObject(canvas.dc, GetStockObject(GRAY_BRUSH));
  // The left end of an index-card tab: a slanted edge up to a flat top.
  POINT tab[] = {{0, 5}, {5, 0}, {6, 0}, {6, 5}};
  // Polygon closes the shape itself: the bottom edge from (6,5) back to (0,5) is not in the list,
  // yet it is drawn.
  Polygon(canvas.dc, tab, 4);
  EXPECT_EQ(canvas.Picture(),
            ".....##\n"
            "....#o#\n"
            "...#oo#\n"
            "..#ooo#\n"
            ".#oooo#\n"
            "#######\n");
  // Alternate fill: the middle of a doubled square stays empty.
  Canvas ring(6, 6);
  SelectObject(ring.dc, GetStockObject(BLACK_BRUSH));
  SelectObject(ring.dc, GetStockObject(NULL_PEN));
  POINT twice[] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}};
  // A row through the middle crosses edges at x 0, 2, 4 and 6, and alternate fill paints between
  // the first and second and between the third and fourth. The link from (0,0) to (2,2) is walked
  // both ways, so its two crossings coincide and add nothing.
  Polygon(ring.dc, twice, 10);
  EXPECT_EQ(ring.Picture(), "######\n######\n##..##\n##..##\n######\n######\n");
}

TEST(Shapes, EllipseIsSymmetric) {
  Canvas canvas(9, 7);
  SelectObject(canvas.dc, GetStockObject(NULL_BRUSH));
  Ellipse(canvas.dc, 0, 0, 9, 7);
  std::string p = canvas.Picture();
  // A row of the picture is nine characters and a line break, hence the step of 10. Column x
  // mirrors to 8 - x and row y to 6 - y.
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) {
      EXPECT_EQ(p[y * 10 + x], p[y * 10 + (8 - x)]) << x << "," << y;
      EXPECT_EQ(p[y * 10 + x], p[(6 - y) * 10 + x]) << x << "," << y;
    }
  EXPECT_EQ(p.substr(0, 10), "..#####..\n");
  EXPECT_EQ(p.substr(30, 10), "#.......#\n");
}

TEST(Fills, FillFrameAndInvertRectLeaveOutRightAndBottom) {
  Canvas canvas(5, 4);
  RECT r{1, 1, 4, 3};
  FillRect(canvas.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.Picture(), ".....\n.###.\n.###.\n.....\n");
  RECT all{0, 0, 5, 4};
  InvertRect(canvas.dc, &all);
  EXPECT_EQ(canvas.Picture(), "#####\n#...#\n#...#\n#####\n");
  RECT frame{0, 0, 4, 3};
  // The frame is one pixel wide, painted with the given brush rather than the selected pen. Its
  // inside keeps what was there, here the white left by the inversion.
  FrameRect(canvas.dc, &frame, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  EXPECT_EQ(canvas.Picture(), "oooo#\no..o#\noooo#\n#####\n");
}

TEST(Fills, PatBltOperations) {
  struct Case {
    DWORD rop;
    const char* picture;
  } cases[] = {
      {PATCOPY, "oo\noo\n"},
      {BLACKNESS, "##\n##\n"},
      {WHITENESS, "..\n..\n"},
      {DSTINVERT, "#.\n#.\n"},
      {PATINVERT, "go\ngo\n"},
  };
  // The left column starts white and the right one black, so one picture shows how an operation
  // treats both. PATINVERT xors them with the grey brush: 0xFFFFFF gives 0x7F7F7F (g) and 0x000000
  // gives 0x808080 (o).
  for (const Case& c : cases) {
    Canvas canvas(2, 2);
    RECT half{1, 0, 2, 2};
    FillRect(canvas.dc, &half, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectObject(canvas.dc, GetStockObject(GRAY_BRUSH));
    PatBlt(canvas.dc, 0, 0, 2, 2, c.rop);
    EXPECT_EQ(canvas.Picture(), c.picture) << std::hex << c.rop;
  }
}

TEST(Fills, HatchBrushTransparentKeepsTheBackground) {
  Canvas canvas(8, 8);
  HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, RGB(0, 0, 0));
  SetBkMode(canvas.dc, TRANSPARENT);
  SetBkColor(canvas.dc, RGB(255, 0, 0));
  RECT r{0, 0, 8, 8};
  FillRect(canvas.dc, &r, hatch);
  EXPECT_EQ(canvas.Picture(0, 6, 8, 8), "........\n########\n");
  // The background mode decides what happens between the hatch lines: TRANSPARENT skips those
  // pixels, OPAQUE paints them in the background colour. The lines themselves look the same in
  // both.
  SetBkMode(canvas.dc, OPAQUE);
  FillRect(canvas.dc, &r, hatch);
  EXPECT_EQ(canvas.Picture(0, 6, 8, 8), "rrrrrrrr\n########\n");
  DeleteObject(hatch);
}

TEST(State, RasterModesOnAPixel) {
  // Destination grey 0x808080 with a red pen 0xFF0000.
  struct Case {
    int rop;
    uint32_t expected;
  } cases[] = {
      {R2_BLACK, 0x000000},   {R2_NOTMERGEPEN, 0x007F7F}, {R2_MASKNOTPEN, 0x008080}, {R2_NOTCOPYPEN, 0x00FFFF},
      {R2_MASKPENNOT, 0x7F0000}, {R2_NOT, 0x7F7F7F},      {R2_XORPEN, 0x7F8080},     {R2_NOTMASKPEN, 0x7FFFFF},
      {R2_MASKPEN, 0x800000}, {R2_NOTXORPEN, 0x807F7F},   {R2_NOP, 0x808080},        {R2_MERGENOTPEN, 0x80FFFF},
      {R2_COPYPEN, 0xFF0000}, {R2_MERGEPENNOT, 0xFF7F7F}, {R2_MERGEPEN, 0xFF8080},   {R2_WHITE, 0xFFFFFF},
  };
  // These two colours bring together all four pairings of pen and destination bits, so the 16
  // modes give 16 different results. For example R2_MASKPENNOT is pen and not destination,
  // 0xFF0000 & 0x7F7F7F = 0x7F0000, and R2_MERGENOTPEN is not pen or destination, 0x00FFFF |
  // 0x808080 = 0x80FFFF.
  for (const Case& c : cases) {
    Canvas canvas(2, 1);
    canvas.surface.Fill(0x808080);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(canvas.dc, pen);
    SetROP2(canvas.dc, c.rop);
    MoveTo(canvas.dc, 0, 0);
    LineTo(canvas.dc, 1, 0);
    EXPECT_EQ(canvas.surface.At(0, 0), c.expected) << "R2 mode " << c.rop;
    EXPECT_EQ(canvas.surface.At(1, 0), 0x808080u);
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
  }
}

TEST(State, OriginsClipsAndSaveRestore) {
  Surface surface(10, 10);
  surface.Fill(0xFFFFFF);
  // A window whose client area starts at (2, 3) of its surface, with a
  // child covering (4..6, 0..10) of the surface left out.
  Region visible(RECT{2, 3, 10, 10});
  visible.Subtract(RECT{4, 0, 6, 10});
  HDC dc = CreateSurfaceDC(&surface, {2, 3}, visible);
  RECT all{-5, -5, 20, 20};
  int saved = SaveDC(dc);
  IntersectClipRect(dc, 0, 0, 6, 5);
  // The clip was set before the origin moves and stays where it was on the surface, at (2,3) to
  // (8,8). Measured from the new origin (3,3) it begins at x -1, which is what GetClipBox reports
  // below.
  SetViewportOrg(dc, 1, 0);
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(testing::Picture(surface, 0, 2, 10, 9),
            "..........\n"
            "..##..##..\n"
            "..##..##..\n"
            "..##..##..\n"
            "..##..##..\n"
            "..##..##..\n"
            "..........\n");
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  EXPECT_EQ(box, (RECT{-1, 0, 5, 5}));
  // Brings back both the origin and the wider clip. The box is then the visible region less (2,3),
  // and still complex because the child splits it in two.
  RestoreDC(dc, saved);
  EXPECT_EQ(GetViewportOrg(dc), (POINT{0, 0}));
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  EXPECT_EQ(box, (RECT{0, 0, 8, 7}));
  EXPECT_EQ(SetPixel(dc, 2, 0, RGB(0, 0, 255)), CLR_INVALID);  // under the child
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
  DeleteDC(dc);
}

TEST(State, StaleHandlesFailQuietly) {
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(GetObjectType(pen), 0);
  Canvas canvas(3, 1);
  EXPECT_EQ(SelectObject(canvas.dc, pen), 0u);
  // A deleted pen still selected draws as the black stock pen.
  HPEN other = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  SelectObject(canvas.dc, other);
  DeleteObject(other);
  MoveTo(canvas.dc, 0, 0);
  EXPECT_TRUE(LineTo(canvas.dc, 2, 0));
  EXPECT_EQ(canvas.Picture(), "##.\n");
  EXPECT_FALSE(LineTo(0xDEAD, 1, 1));
  // Deleting a stock object reports success but does nothing, so the handle stays valid for
  // everyone else who uses it.
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), OBJ_BRUSH);
}

TEST(Limits, FarCoordinatesCostOnlyWhatIsSeen) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  Canvas canvas(6, 3);
  // A line from far away still paints its visible pixels, at once.
  MoveTo(canvas.dc, -100000000, 1);
  LineTo(canvas.dc, 100000000, 1);
  EXPECT_EQ(canvas.Picture(), "......\n######\n......\n");
  SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
  EXPECT_TRUE(Ellipse(canvas.dc, -100000000, -100000000, 100000000, 100000000));
  EXPECT_EQ(canvas.Picture(), "######\n######\n######\n");
  RECT everything{kMin, kMin, kMax, kMax};
  // The width of this rectangle, 4294967295, does not fit in an int, yet the call must succeed.
  EXPECT_TRUE(Rectangle(canvas.dc, kMin, kMin, kMax, kMax));
  EXPECT_EQ(canvas.Picture(), "######\n######\n######\n");
  FillRect(canvas.dc, &everything, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(canvas.Picture(), "......\n......\n......\n");
  // Beyond what any sum can hold, shapes are refused and nothing changes.
  MoveTo(canvas.dc, 0, 0);
  EXPECT_FALSE(LineTo(canvas.dc, kMax, kMax));
  POINT far[] = {{kMin, 0}, {kMax, 0}, {0, kMax}};
  EXPECT_FALSE(Polygon(canvas.dc, far, 3));
  EXPECT_FALSE(Polyline(canvas.dc, far, 3));
  EXPECT_FALSE(RoundRect(canvas.dc, kMin, kMin, kMax, kMax, 5, 5));
  EXPECT_FALSE(PatBlt(canvas.dc, kMin, 0, kMax, 2, BLACKNESS));
  EXPECT_FALSE(PatBlt(canvas.dc, 0, 0, kMin, kMin, BLACKNESS));  // mirrored sizes too
  // Text and the rectangle below lie wholly out of view, which counts as success with nothing
  // painted, unlike the refused shapes above.
  EXPECT_TRUE(TextOut(canvas.dc, kMax, kMax, "x"));
  SetViewportOrg(canvas.dc, kMax, kMin);
  EXPECT_TRUE(Rectangle(canvas.dc, 0, 0, 3, 3));
  EXPECT_EQ(canvas.Picture(), "......\n......\n......\n");
  // A blit as wide as can be maps only the visible columns.
  SetViewportOrg(canvas.dc, 0, 0);
  // The right edge is -100000000 + 120000000 = 20000000, far past the canvas, so all six columns
  // of row 0 are covered.
  EXPECT_TRUE(PatBlt(canvas.dc, -100000000, 0, 120000000, 1, BLACKNESS));
  EXPECT_EQ(canvas.Picture(), "######\n......\n......\n");
  // Text centred in the largest rectangle lands about the origin.
  RECT huge{kMin, kMin, kMax, kMax};
  EXPECT_GT(DrawText(canvas.dc, "x", &huge, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 0);
}

TEST(Limits, DashesKeepTheirPlaceWhenClipped) {
  HPEN dotted = CreatePen(PS_DASHDOT, 1, RGB(0, 0, 0));
  Canvas whole(40, 1), part(40, 1);
  for (Canvas* c : {&whole, &part}) {
    SelectObject(c->dc, dotted);
    SetBkMode(c->dc, TRANSPARENT);
  }
  // The pattern must be counted from the start of the line, not from the clip edge: column 25 is
  // step 55 of a line begun at -30 in both canvases.
  IntersectClipRect(part.dc, 25, 0, 40, 1);
  MoveTo(whole.dc, -30, 0);
  LineTo(whole.dc, 40, 0);
  MoveTo(part.dc, -30, 0);
  LineTo(part.dc, 40, 0);
  EXPECT_EQ(part.Picture(25, 0, 40, 1), whole.Picture(25, 0, 40, 1));
  // Makes sure the pen really leaves gaps; a solid line would pass the comparison above whatever
  // its phase.
  EXPECT_NE(whole.Picture(), std::string(40, '#') + "\n");
  for (Canvas* c : {&whole, &part}) SelectObject(c->dc, GetStockObject(BLACK_PEN));
  DeleteObject(dotted);
}

}  // namespace
}  // namespace brevan::gdi
