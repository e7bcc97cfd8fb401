/*
 * Sends small pictures through TBitmap and compares what comes back, either as file bytes or as
 * rows of letters. SurfaceOf turns letters into a surface, EightBitFile or EncodeBitmapFile turns
 * that into a file, Load and Saved carry the bytes in and out, and RowsOf reads the pixels back. A
 * bitmap whose pixels have not changed must save the very bytes it was loaded from, while a
 * changed one is encoded anew. Calls that fail must leave the earlier image in place.
 */
#include <gtest/gtest.h>

#include "images.h"
#include "platform/gdi/gdi.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/imagefiles.h"
#include "platform/rtl/resources.h"
#include "surfacecanvas.h"

namespace brevan {
namespace {

using testing::EightBitFile;
using testing::RowsOf;
using testing::SurfaceOf;

std::vector<uint8_t> Saved(const TGraphic& graphic) {
  TMemoryStream stream;
  graphic.SaveToStream(stream);
  return stream.Bytes();
}

void Load(TGraphic& graphic, const std::vector<uint8_t>& bytes) {
  TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
  graphic.LoadFromStream(stream);
}

// Overloads the imported RowsOf. It reads the surface behind the handle, so the bitmap's canvas
// plays no part in the comparison.
std::string RowsOf(const TBitmap& bitmap) { return RowsOf(*gdi::BitmapSurface(bitmap.Handle())); }

// Six different colours in 4 by 3 pixels, too many for a 1-bit image.
const char* const kFlag =
    "rr..\n"
    "bb##\n"
    "oyy.\n";

TEST(Bitmaps, KeepTheBytesTheyWereReadFromUntilTheirPixelsChange) {
  const std::vector<uint8_t> file = EightBitFile(SurfaceOf(kFlag));
  TBitmap bitmap;
  Load(bitmap, file);
  EXPECT_EQ(bitmap.Width(), 4);
  EXPECT_EQ(bitmap.Height(), 3);
  EXPECT_EQ(RowsOf(bitmap), kFlag);
  bitmap.Canvas()->Pixels(0, 0);  // looking is no change
  EXPECT_EQ(Saved(bitmap), file);

  bitmap.Canvas()->SetPixels(3, 0, clBlack);
  const std::vector<uint8_t> changed = Saved(bitmap);
  EXPECT_NE(changed, file);
  EXPECT_EQ(changed[28], 4);  // the 16 standard colours hold every pixel: 4 bits
  TBitmap again;
  Load(again, changed);
  EXPECT_EQ(RowsOf(again), "rr.#\nbb##\noyy.\n");
}

TEST(Bitmaps, WriteTheSmallestDepthThatKeepsEveryPixel) {
  struct Case {
    uint32_t odd;
    int bits;
  } cases[] = {{0x000000, 1}, {0x808000, 4}, {0x123456, 24}};
  for (const Case& c : cases) {
    Surface s = SurfaceOf("..#\n#..\n");
    // Replaces the white pixel at (2, 1). Black keeps the picture at two colours and 1 bit,
    // 0x808000 is one of the 16 standard colours and needs 4 bits, and 0x123456 is not, so it
    // takes 24.
    s.Row(1)[2] = c.odd;
    const std::vector<uint8_t> file = EncodeBitmapFile(s);
    // Byte 28 is the low byte of the bit count: 14 bytes of file header, then offset 14 in the
    // info header.
    EXPECT_EQ(file[28], c.bits);
    TBitmap bitmap;
    Load(bitmap, file);
    EXPECT_EQ(gdi::BitmapSurface(bitmap.Handle())->At(2, 1), c.odd);
    EXPECT_EQ(bitmap.Monochrome(), c.bits == 1);
  }
}

TEST(Bitmaps, RefuseDamagedDataAndStayAsTheyWere) {
  TBitmap bitmap;
  Load(bitmap, EightBitFile(SurfaceOf(kFlag)));
  std::vector<uint8_t> cut = EightBitFile(SurfaceOf(kFlag));
  // 40 bytes keep the 14-byte file header but end inside the 40-byte info header, which would run
  // to byte 54.
  cut.resize(40);
  for (const std::vector<uint8_t>& bad : {cut, std::vector<uint8_t>{}, std::vector<uint8_t>{'B', 'M', 1, 2}}) {
    try {
      Load(bitmap, bad);
      ADD_FAILURE();
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(e.Message, "Bitmap image is not valid");
    }
    EXPECT_EQ(RowsOf(bitmap), kFlag);
  }
}

TEST(Bitmaps, DrawAtTheirSizeOrStretchedThroughTheCopyMode) {
  TBitmap bitmap;
  Load(bitmap, EncodeBitmapFile(SurfaceOf("r#\nbo\n")));
  testing::SurfaceCanvas s(5, 5);
  s.canvas.Draw(0, 0, &bitmap);
  // The target is 4 by 2 for a 2 by 2 bitmap, so each column is doubled and the rows stay as they
  // are.
  s.canvas.StretchDraw(Rect(1, 2, 5, 4), &bitmap);
  EXPECT_EQ(s.Picture(), "r#...\nbo...\n.rr##\n.bboo\n.....\n");
  s.canvas.CopyMode = gdi::SRCINVERT;
  s.canvas.Draw(3, 0, &bitmap);
  EXPECT_EQ(s.Picture(0, 0, 5, 2), "r#.?.\nbo.??\n");  // white xor black stays white
  TBitmap empty;
  // An empty bitmap and a null pointer must both be accepted without an exception.
  s.canvas.Draw(0, 0, &empty);
  s.canvas.Draw(0, 0, nullptr);
}

TEST(Bitmaps, MonochromeOnesTakeTheCanvasTextAndBackgroundColours) {
  TBitmap bitmap;
  Load(bitmap, EncodeBitmapFile(SurfaceOf("#.\n.#\n")));
  ASSERT_TRUE(bitmap.Monochrome());
  testing::SurfaceCanvas s(2, 2);
  s.canvas.Font()->SetColor(clRed);
  s.canvas.Brush()->SetColor(clBlue);
  // Black pixels take the font colour and white ones the brush colour, so "#." becomes "rb".
  s.canvas.Draw(0, 0, &bitmap);
  EXPECT_EQ(s.Picture(), "rb\nbr\n");
}

TEST(Bitmaps, BrushCopyPutsTheBrushOrTheCanvasWhereTheBitmapHasTheColour) {
  TBitmap glyph;
  Load(glyph, EncodeBitmapFile(SurfaceOf("rr.\nb.#\n")));
  testing::SurfaceCanvas s(8, 4);
  s.canvas.Brush()->SetColor(clGray);
  s.canvas.FillRect(Rect(0, 0, 8, 4));
  s.canvas.Brush()->SetColor(clBlue);
  s.canvas.Font()->SetColor(clRed);  // the canvas's own colours play no part
  s.canvas.BrushCopy(Rect(0, 0, 3, 2), &glyph, Rect(0, 0, 3, 2), clWhite);
  s.canvas.Brush()->SetStyle(bsClear);
  // With a clear brush the white pixels let the grey canvas through: "rr." gives "rro", where the
  // solid blue brush gave "rrb".
  s.canvas.BrushCopy(Rect(3, 0, 6, 2), &glyph, Rect(0, 0, 3, 2), clWhite);
  s.canvas.Brush()->SetColor(clWhite);
  // Setting the colour has made the clear brush solid again, so the red source pixel turns white
  // instead of showing grey.
  s.canvas.BrushCopy(Rect(0, 2, 4, 4), &glyph, Rect(1, 0, 3, 2), clRed);  // stretched
  EXPECT_EQ(s.Picture(),
            "rrbrrooo\n"
            "bb#bo#oo\n"
            "....oooo\n"
            "..##oooo\n");
  EXPECT_EQ(gdi::GetTextColor(s.canvas.Handle()), win::RGB(255, 0, 0));
  s.canvas.BrushCopy(Rect(0, 0, 1 << 20, 1 << 20), &glyph, Rect(0, 0, 3, 2), clWhite);  // refused, no harm
  s.canvas.BrushCopy(Rect(0, 0, 3, 2), nullptr, Rect(0, 0, 3, 2), clWhite);
}

TEST(Bitmaps, ResizingKeepsWhatStaysAndFillsTheRestWithWhite) {
  TBitmap bitmap;
  bitmap.SetSize(2, 2);
  bitmap.Canvas()->Brush()->SetColor(clRed);
  bitmap.Canvas()->FillRect(Rect(0, 0, 2, 2));
  int changes = 0;
  // Attached after the first size and fill, so that only the two resizes are counted.
  bitmap.OnChange = [&](TObject*) { ++changes; };
  bitmap.SetWidth(3);
  bitmap.SetHeight(1);
  EXPECT_EQ(RowsOf(bitmap), "rr.\n");
  EXPECT_EQ(changes, 2);
  bitmap.Canvas()->SetPixels(2, 0, clBlue);  // the canvas follows the new image
  EXPECT_EQ(RowsOf(bitmap), "rrb\n");
  // One zero side is enough to make the bitmap empty, and an empty bitmap saves no bytes at all.
  bitmap.SetSize(0, 5);
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_TRUE(Saved(bitmap).empty());
  // Beyond the largest bitmap the size is refused, and nothing is lost.
  bitmap.SetSize(2, 1);
  // Each side fits in an int, but the product is 2 to the power 40 pixels, which overflows a
  // 32-bit count.
  EXPECT_THROW(bitmap.SetSize(1 << 20, 1 << 20), EInvalidGraphic);
  EXPECT_EQ(bitmap.Width(), 2);
}

TEST(Bitmaps, CopiesAreIndependentAndHandlesChangeHands) {
  TBitmap a, b;
  Load(a, EightBitFile(SurfaceOf(kFlag)));
  b.Assign(&a);
  a.Canvas()->SetPixels(0, 0, clBlack);
  EXPECT_EQ(RowsOf(b), kFlag);
  EXPECT_EQ(Saved(b), EightBitFile(SurfaceOf(kFlag)));
  const win::HBITMAP h = b.ReleaseHandle();
  EXPECT_TRUE(b.Empty());
  // Pixel (0, 0) of a was painted black above, so reading the full flag shows that the handed-over
  // image replaced it.
  a.SetHandle(h);
  EXPECT_EQ(RowsOf(a), kFlag);
}

TEST(Bitmaps, LoadFromResourcesByNameAndSaveWithAFileHeader) {
  const std::vector<uint8_t> file = EightBitFile(SurfaceOf(kFlag));
  // A bitmap resource has no 14-byte file header, so it is skipped here, and saving has to put it
  // back. The data is static because the entries registered below point into it.
  static const std::vector<uint8_t> dib(file.begin() + 14, file.end());
  static const ResourceEntry entries[] = {{ResourceType::Bitmap, "FLAGGLYPH", dib.data(), dib.size()}};
  RegisterResources(entries, 1);
  TBitmap bitmap;
  // The name differs in case from the registered one and must still be found.
  bitmap.LoadFromResourceName("FlagGlyph");
  EXPECT_EQ(RowsOf(bitmap), kFlag);
  EXPECT_EQ(Saved(bitmap), file);
  try {
    bitmap.LoadFromResourceName("NOSUCHGLYPH");
    ADD_FAILURE();
  } catch (const EResNotFound& e) {
    EXPECT_EQ(e.Message, "Resource NOSUCHGLYPH not found");
  }
  EXPECT_EQ(RowsOf(bitmap), kFlag);
}

}  // namespace
}  // namespace brevan
