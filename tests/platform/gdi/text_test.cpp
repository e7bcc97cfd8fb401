/*
 * Covers the path from a font description to pixels: which file a face maps to, how heights and
 * widths are measured, and what the text calls draw. Font() fills a description,
 * CreateFontIndirect makes a handle from it, and the handle must be selected into a DC before
 * measuring or drawing. Before deleting a font the tests select the stock SYSTEM_FONT again, since
 * GDI does not delete a font that is still selected. Most expected sizes are taken from
 * GetTextMetrics and GetTextExtent, so measuring and drawing are checked against each other.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "platform/display/png.h"
#include "platform/gdi/gdi.h"
#include "pixels.h"

namespace brevan::gdi {
namespace {

using testing::Canvas;

// The copy stops at LF_FACESIZE - 1 characters, so a longer face name is cut. The sign of height
// matters: negative asks for the character height, positive for the whole cell.
LOGFONT Font(const char* face, int height, int weight = FW_NORMAL, bool italic = false) {
  LOGFONT f;
  f.lfHeight = height;
  f.lfWeight = weight;
  f.lfItalic = italic;
  std::strncpy(f.lfFaceName, face, LF_FACESIZE - 1);
  return f;
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path comes back.
std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

TEST(Fonts, ClassicFacesFindTheirStandIns) {
  struct Case {
    LOGFONT font;
    const char* file;
  } cases[] = {
      {Font("Arial", -13), "LiberationSans-Regular.ttf"},
      {Font("Arial", -13, FW_BOLD), "LiberationSans-Bold.ttf"},
      {Font("MS Sans Serif", -11), "LiberationSans-Regular.ttf"},
      {Font("System", 16, FW_BOLD), "LiberationSans-Bold.ttf"},
      {Font("Times New Roman", -12, FW_NORMAL, true), "LiberationSerif-Italic.ttf"},
      {Font("Courier New", -12), "LiberationMono-Regular.ttf"},
      {Font("No Such Face", -12), "LiberationSans-Regular.ttf"},
  };
  // Only the file name is compared, so the fonts may sit in any directory. The unknown face falls
  // back to the same file as Arial.
  for (const Case& c : cases) EXPECT_EQ(FileName(FontFileFor(c.font)), c.file) << c.font.lfFaceName;
}

TEST(Fonts, NegativeHeightIsTheCharacterAndPositiveTheCell) {
  Canvas canvas(10, 10);
  TEXTMETRIC tm;
  HFONT em = CreateFontIndirect(Font("Arial", -13));
  SelectObject(canvas.dc, em);
  GetTextMetrics(canvas.dc, &tm);
  // Cell height less internal leading is the character height, so -13 must come out as exactly 13.
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 13);
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
  HFONT cell = CreateFontIndirect(Font("Arial", 16));
  SelectObject(canvas.dc, cell);
  GetTextMetrics(canvas.dc, &tm);
  // A positive 16 covers the internal leading too, so the character part has to be smaller than
  // 16. The cell itself may miss by one pixel.
  EXPECT_NEAR(tm.tmHeight, 16, 1);
  EXPECT_LT(tm.tmHeight - tm.tmInternalLeading, 16);
  SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(em);
  DeleteObject(cell);
}

TEST(Fonts, HeightsFromDamagedFilesAreHeldToASaneSize) {
  Canvas canvas(10, 10);
  // The smallest LONG is in the list because its negation does not fit in a LONG, so merely
  // flipping the sign would overflow.
  for (LONG height : {std::numeric_limits<LONG>::min(), -100000, 100000, std::numeric_limits<LONG>::max()}) {
    HFONT font = CreateFontIndirect(Font("Arial", height));
    SelectObject(canvas.dc, font);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(canvas.dc, &tm));
    EXPECT_GT(tm.tmHeight, 0) << height;
    EXPECT_LE(tm.tmHeight, 1500) << height;
    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
}

// Sizes of one font file share its face: a glyph first drawn after another
// size was made or drawn still comes out at its own size.
TEST(Fonts, SizesOfOneFileKeepTheirOwnSize) {
  Canvas canvas(10, 10);
  HFONT big = CreateFontIndirect(Font("Arial", -37));
  HFONT small = CreateFontIndirect(Font("Arial", -9));
  // First and last character are the same, so exactly one int is written to w. The unsigned char
  // cast keeps codes above 0x7F from turning negative.
  auto width = [&](HFONT font, char c) {
    SelectObject(canvas.dc, font);
    int w = 0;
    GetCharWidth(canvas.dc, static_cast<unsigned char>(c), static_cast<unsigned char>(c), &w);
    return w;
  };
  const int bigW = width(big, 'W');
  const int smallW = width(small, 'W');
  // 37 to 9 is a little over 4 to 1, so a factor of 3 leaves room for rounding, yet fails if both
  // sizes come out alike.
  EXPECT_GT(bigW, 3 * smallW);
  // 'M' has not been measured at either size yet. Whichever argument is evaluated first, the other
  // size is measured straight after it. The two 'W' checks that follow show that the earlier
  // widths survive the switching.
  EXPECT_GT(width(big, 'M'), 3 * width(small, 'M'));
  EXPECT_EQ(width(big, 'W'), bigW);
  EXPECT_EQ(width(small, 'W'), smallW);
  SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(big);
  DeleteObject(small);
}

TEST(Text, ExtentIsTheSumOfTheAdvances) {
  Canvas canvas(10, 10);
  HFONT font = CreateFontIndirect(Font("Arial", -12));
  SelectObject(canvas.dc, font);
  int widths[2];
  // The range includes both ends: widths[0] is for 'M' and widths[1] for 'N'.
  GetCharWidth(canvas.dc, 'M', 'N', widths);
  SIZE size = GetTextExtent(canvas.dc, "MN");
  TEXTMETRIC tm;
  GetTextMetrics(canvas.dc, &tm);
  // Equality means that no kerning or overhang is added between the two letters.
  EXPECT_EQ(size.cx, widths[0] + widths[1]);
  EXPECT_EQ(size.cy, tm.tmHeight);
  EXPECT_EQ(GetTextExtent(canvas.dc, "").cx, 0);
  SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(Text, TextOutStaysInItsCellAndIsMonochrome) {
  Canvas canvas(60, 30);
  HFONT font = CreateFontIndirect(Font("Arial", -13));
  SelectObject(canvas.dc, font);
  SetTextColor(canvas.dc, RGB(255, 0, 0));
  SetBkColor(canvas.dc, RGB(0, 0, 255));
  TextOut(canvas.dc, 5, 6, "Wg\xE9");  // Windows-1252 e acute
  SIZE size = GetTextExtent(canvas.dc, "Wg\xE9");
  int red = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) {
      uint32_t p = canvas.surface.At(x, y);
      bool inCell = x >= 5 && x < 5 + size.cx && y >= 6 && y < 6 + size.cy;
      // Inside the cell a pixel is either pure ink or pure background. One blended shade from
      // smoothing would fail, and so would a pixel changed outside the cell.
      EXPECT_TRUE(inCell ? (p == 0xFF0000 || p == 0x0000FF) : p == 0xFFFFFF) << x << "," << y;
      red += p == 0xFF0000;
    }
  // Without this a cell filled with background only would pass the loop above.
  EXPECT_GT(red, 30);
  // Transparent mode leaves the cell's background alone; the ink is the same.
  Canvas clear(60, 30);
  SelectObject(clear.dc, font);
  SetTextColor(clear.dc, RGB(255, 0, 0));
  SetBkMode(clear.dc, TRANSPARENT);
  TextOut(clear.dc, 5, 6, "Wg\xE9");
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x)
      EXPECT_EQ(clear.surface.At(x, y) == 0xFF0000, canvas.surface.At(x, y) == 0xFF0000);
  // The font is selected in two DCs, so both have to let go of it before it is deleted.
  SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
  SelectObject(clear.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

// Columns and rows holding any black pixel.
RECT InkBox(const Surface& s) {
  // The box starts inside out, so the first black pixel sets all four sides. Right and bottom are
  // exclusive: a single pixel at (7, 3) gives {7, 3, 8, 4}. With no black pixel, right and bottom
  // stay 0.
  RECT box{s.Width(), s.Height(), 0, 0};
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (s.At(x, y) == 0) box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                                  std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
  return box;
}

TEST(Text, DrawTextAlignsAndMeasures) {
  HFONT font = CreateFontIndirect(Font("Arial", -12));
  struct Case {
    UINT format;
    bool right, bottom;  // ink near the right edge / the bottom edge
  } cases[] = {
      {DT_LEFT | DT_SINGLELINE, false, false},
      {DT_RIGHT | DT_SINGLELINE, true, false},
      {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, true, true},
  };
  for (const Case& c : cases) {
    Canvas canvas(100, 40);
    SelectObject(canvas.dc, font);
    SetBkMode(canvas.dc, TRANSPARENT);
    RECT r{0, 0, 100, 40};
    DrawText(canvas.dc, "Hi", &r, c.format);
    RECT ink = InkBox(canvas.surface);
    // The short text is much narrower than the 100-pixel canvas, so its ink passes column 90 only
    // when it is aligned right. Row 30 separates top from bottom in the same way.
    EXPECT_EQ(ink.right > 90, c.right) << c.format;
    EXPECT_EQ(ink.bottom > 30, c.bottom) << c.format;
    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
  }
  Canvas canvas(100, 40);
  SelectObject(canvas.dc, font);
  TEXTMETRIC tm;
  GetTextMetrics(canvas.dc, &tm);
  RECT centred{0, 0, 100, 40};
  SetBkMode(canvas.dc, TRANSPARENT);
  DrawText(canvas.dc, "Hi", &centred, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  RECT ink = InkBox(canvas.surface);
  // The allowance of 2 covers the blank margins of the glyphs, which need not be equal on both
  // sides, and the integer division.
  EXPECT_NEAR((ink.left + ink.right) / 2, 50, 2);
  // Measuring: the widest line, and one line height per line.
  RECT calc{10, 10, 40, 10};
  int height = DrawText(canvas.dc, "one two three four", &calc, DT_CALCRECT | DT_WORDBREAK);
  // The rectangle is 30 pixels wide, too narrow for the four words, so they must break into at
  // least two lines.
  EXPECT_GE(height, 2 * tm.tmHeight);
  EXPECT_EQ(calc.bottom - calc.top, height);
  EXPECT_LE(calc.right, 40);
  RECT single{0, 0, 0, 0};
  DrawText(canvas.dc, "&File", &single, DT_CALCRECT | DT_SINGLELINE);
  // The ampersand marks the next character and takes no width of its own, so the measure equals
  // that of the plain word.
  EXPECT_EQ(single.right, GetTextExtent(canvas.dc, "File").cx);
  EXPECT_EQ(single.bottom, tm.tmHeight);
  DrawText(canvas.dc, "A&&B", &single, DT_CALCRECT | DT_SINGLELINE);
  // A doubled ampersand stands for one literal one. The rectangle still holds the size of the
  // previous text, which the new measure has to replace.
  EXPECT_EQ(single.right, GetTextExtent(canvas.dc, "A&B").cx);
  SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(Text, PrefixUnderlinesItsCharacterUnlessNoPrefix) {
  HFONT font = CreateFontIndirect(Font("Arial", -12));
  // Each call draws on a fresh canvas, so two pictures differ only through the text and the
  // format.
  auto draw = [&](const char* text, UINT format) {
    Canvas canvas(60, 20);
    SelectObject(canvas.dc, font);
    RECT r{0, 0, 60, 20};
    DrawText(canvas.dc, text, &r, format | DT_SINGLELINE);
    std::string picture = canvas.Picture();
    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    return picture;
  };
  // Both strings show the same letters, so the difference can only be the underline.
  EXPECT_NE(draw("&File", 0), draw("File", 0));
  EXPECT_EQ(draw("&File", DT_NOPREFIX), draw("&File", DT_NOPREFIX));
  // With DT_NOPREFIX the ampersand is drawn as a character, which again differs from the plain
  // word.
  EXPECT_NE(draw("&File", DT_NOPREFIX), draw("File", 0));
  DeleteObject(font);
}

TEST(Text, ClippedOpaqueExtTextOut) {
  Canvas canvas(40, 20);
  HFONT font = CreateFontIndirect(Font("Arial", -13));
  SelectObject(canvas.dc, font);
  SetBkColor(canvas.dc, RGB(0, 0, 255));
  RECT box{2, 2, 12, 15};
  // The text starts at x 4 but the box at x 2, so the two columns before it show that the whole
  // box is filled. Four wide letters run past x 12, where the clipping has to cut them.
  ExtTextOut(canvas.dc, 4, 2, ETO_OPAQUE | ETO_CLIPPED, &box, "WWWW", 4);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      bool inside = x >= 2 && x < 12 && y >= 2 && y < 15;
      uint32_t p = canvas.surface.At(x, y);
      EXPECT_TRUE(inside ? p != 0xFFFFFF : p == 0xFFFFFF) << x << "," << y;
    }
  SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(Text, UnderlineAndStrikeOutSpanTheText) {
  // Counts the pixel rows that are black across the full text width. The spaces in the string
  // leave gaps that no glyph covers, so only an underline or strike-out can fill a row.
  auto rowsWithFullLine = [](bool underline, bool strikeOut) {
    Canvas canvas(80, 24);
    LOGFONT f = Font("Arial", -13);
    f.lfUnderline = underline;
    f.lfStrikeOut = strikeOut;
    HFONT font = CreateFontIndirect(f);
    SelectObject(canvas.dc, font);
    SetBkMode(canvas.dc, TRANSPARENT);
    TextOut(canvas.dc, 2, 2, "i i i");
    int width = GetTextExtent(canvas.dc, "i i i").cx;
    int rows = 0;
    for (int y = 0; y < 24; ++y) {
      bool full = true;
      for (int x = 2; x < 2 + width; ++x) full = full && canvas.surface.At(x, y) == 0;
      rows += full;
    }
    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    return rows;
  };
  EXPECT_EQ(rowsWithFullLine(false, false), 0);
  EXPECT_GE(rowsWithFullLine(true, false), 1);
  EXPECT_GE(rowsWithFullLine(false, true), 1);
  // The sum holds only if the two lines share no row.
  EXPECT_EQ(rowsWithFullLine(true, true), rowsWithFullLine(true, false) + rowsWithFullLine(false, true));
}

}  // namespace
}  // namespace brevan::gdi
