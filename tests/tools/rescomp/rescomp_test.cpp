/*
 * Tests the resource compiler's parsers and writers on small texts held in the code. Pixel maps
 * are parsed and turned into bitmap or icon bytes, which are checked at fixed offsets; faulty
 * texts must raise an error with the right message or type.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "manifest.h"
#include "pixmap.h"

namespace brevan::rescomp {
namespace {

// The last byte is widened before the shift, since shifting an int by 24 could reach its sign bit.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24; }
unsigned U16(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8; }

constexpr const char* kTwoByTwo =
    "# comment\n"
    "palette\n"
    "r  FF0000\n"
    "b  0000ff\n"
    "pixels\n"
    "rb\n"
    "bb\n";

TEST(PixelMaps, BitmapIsAFourBitDibWithBottomRowFirst) {
  const auto dib = BitmapResource(ParsePixelMap(kTwoByTwo));
  // A 40-byte header, 16 table entries of 4 bytes, and two rows of one byte each padded to 4: 112
  // bytes.
  ASSERT_EQ(dib.size(), 40u + 16 * 4 + 2 * 4);
  EXPECT_EQ(U32(dib, 0), 40u);
  EXPECT_EQ(U32(dib, 4), 2u);
  EXPECT_EQ(U32(dib, 8), 2u);
  EXPECT_EQ(U16(dib, 14), 4u);
  EXPECT_EQ(U32(dib, 40), 0x00FF0000u);  // red as blue, green, red, 0
  EXPECT_EQ(U32(dib, 44), 0x000000FFu);
  // The pixels begin at 40 + 64 = 104.
  EXPECT_EQ(dib[104], 0x11);  // bottom row: blue, blue
  EXPECT_EQ(dib[108], 0x01);  // top row: red, blue
}

TEST(PixelMaps, IconOfThirtyTwoSquareIsTheClassic766Bytes) {
  std::string text = "palette\n. transparent\nw FFFFFF\npixels\n";
  for (int y = 0; y < 32; ++y) text += (y == 0 ? "w" + std::string(31, '.') : std::string(32, 'w')) + "\n";
  const auto ico = IconResource(ParsePixelMap(text));
  // 22 bytes of icon headers, 40 of bitmap header, 64 of colour table, 32 rows of 16 bytes and 32
  // mask rows of 4.
  ASSERT_EQ(ico.size(), 766u);
  EXPECT_EQ(U16(ico, 2), 1u);   // an icon
  EXPECT_EQ(U16(ico, 4), 1u);   // one image
  EXPECT_EQ(ico[6], 32);
  EXPECT_EQ(ico[8], 16);        // colours
  EXPECT_EQ(U32(ico, 14), 744u);
  EXPECT_EQ(U32(ico, 18), 22u);
  EXPECT_EQ(U32(ico, 22 + 8), 64u);  // twice the height: image and mask
  EXPECT_EQ(U32(ico, 22 + 40), 0u);  // colour 0 is black, for the transparent pixels
  // The mask's last row is the picture's top row: only its first pixel is opaque.
  const size_t topMaskRow = 766 - 4;
  // A set bit means transparent: 0x7F clears only the leftmost.
  EXPECT_EQ(ico[topMaskRow], 0x7F);
  EXPECT_EQ(ico[topMaskRow + 3], 0xFF);
  EXPECT_EQ(ico[topMaskRow - 4], 0x00);
  // The top row's first pixel is white, colour 1 after the black put first.
  EXPECT_EQ(ico[topMaskRow - 128 - 16] >> 4, 1);
}

// The line number is part of each expected message. In the "no pixels" case it is 4 although three
// lines are written, because the empty rest after the last newline counts too.
TEST(PixelMaps, FaultsNameTheirLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"palette\nr FF0000\npixels\nrr\nr\n", "line 5: row is not 2 pixels wide"},
      {"palette\nr FF0000\npixels\nrx\n", "line 4: 'x' is not in the palette"},
      {"palette\nr FF00\n", "line 2: colour 'FF00' is not RRGGBB"},
      {"palette\nr FF0000\nr 00FF00\n", "line 3: 'r' is in the palette twice"},
      {"pixels\nrr\n", "line 1: expected 'palette', then 'pixels'"},
      {"palette\nr FF0000\npixels\n", "line 4: no pixels"},
      {"palette\nrFF0000\n", "line 2: a palette entry is a character, a space and a colour"},
  };
  for (const auto& c : cases) {
    try {
      ParsePixelMap(c.text);
      ADD_FAILURE() << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // The text parses well; it is the bitmap writer that refuses the transparent pixel.
  EXPECT_THROW(BitmapResource(ParsePixelMap("palette\n. transparent\npixels\n.\n")), std::runtime_error);
}

TEST(Manifest, LinesOfKindNameAndSource) {
  const auto entries = ParseManifest("# what we carry\n\nicon APPICON icons/app.pix\n  rcdata  NEW.BVX  forms/new.bvx  \n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].kind, "rcdata");
  EXPECT_EQ(entries[1].name, "NEW.BVX");
  EXPECT_EQ(entries[1].source, "forms/new.bvx");
  EXPECT_EQ(entries[1].line, 4);
  // In turn: no source, a name with lower case letters, and a fourth field.
  for (const char* bad : {"icon APPICON\n", "icon AppIcon a.pix\n", "icon A a.pix extra\n"}) EXPECT_THROW(ParseManifest(bad), std::runtime_error) << bad;
  // One character more than a name may have.
  EXPECT_THROW(ParseManifest("rcdata " + std::string(64, 'N') + " x\n"), std::runtime_error);
}

}  // namespace
}  // namespace brevan::rescomp
