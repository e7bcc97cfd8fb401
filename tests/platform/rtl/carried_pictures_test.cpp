// The pictures the executable carries: the palette's bitmaps, the speed-button
// glyphs and the icons, as the build compiled them from resources/.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "platform/rtl/resources.h"

namespace brevan {
namespace {

uint32_t U32(const uint8_t* b) { return b[0] | b[1] << 8 | b[2] << 16 | uint32_t{b[3]} << 24; }
unsigned U16(const uint8_t* b) { return b[0] | b[1] << 8; }

// A 4-bit bitmap resource as the build stores it: header, 16 colours, rows from the bottom.
struct Bitmap {
  explicit Bitmap(const ResourceEntry& entry) : data(entry.data), size(entry.size) {}
  int Width() const { return static_cast<int>(U32(data + 4)); }
  int Height() const { return static_cast<int>(U32(data + 8)); }
  unsigned Bits() const { return U16(data + 14); }
  size_t ExpectedSize() const { return 40 + 16 * 4 + static_cast<size_t>((Width() * 4 + 31) / 32 * 4 * Height()); }
  // 0xRRGGBB of the pixel at x, y counted from the top left.
  uint32_t Pixel(int x, int y) const {
    const size_t row = static_cast<size_t>((Width() * 4 + 31) / 32 * 4);
    const uint8_t byte = data[40 + 64 + row * static_cast<size_t>(Height() - 1 - y) + static_cast<size_t>(x / 2)];
    const unsigned index = x % 2 == 0 ? byte >> 4 : byte & 0x0F;
    const uint8_t* quad = data + 40 + 4 * index;
    return uint32_t{quad[2]} << 16 | quad[1] << 8 | quad[0];
  }
  const uint8_t* data;
  size_t size;
};

const char* const kPaletteClasses[] = {
    "TBEVEL",       "TBITBTN",     "TBUTTON",         "TCHECKBOX",  "TCOLORDIALOG",        "TCOMBOBOX",
    "TEDIT",        "TFINDDIALOG", "TFONTDIALOG",     "TGROUPBOX",  "THEADER",             "TIMAGE",
    "TLABEL",       "TLISTBOX",    "TMAINMENU",       "TMEMO",      "TNOTEBOOK",           "TOPENDIALOG",
    "TPANEL",       "TPOPUPMENU",  "TPRINTDIALOG",    "TPRINTERSETUPDIALOG", "TRADIOBUTTON", "TREPLACEDIALOG",
    "TSAVEDIALOG",  "TSCROLLBAR",  "TSCROLLBOX",      "TSHAPE",     "TSPEEDBUTTON",        "TTABSET",
    "TDRAWGRID",    "TSTRINGGRID", "TOUTLINE",        "TPAINTBOX",  "TMASKEDIT",           "TTABBEDNOTEBOOK",
};

const char* const kGlyphs[] = {"OPENGLYPH", "SAVEGLYPH",  "EXITGLYPH", "DELETEGLYPH", "CUTGLYPH",
                               "PASTEGLYPH", "COPYGLYPH", "TUTORGLYPH", "HELPGLYPH"};

TEST(CarriedPictures, EveryPaletteClassHasASixteenColourBitmapOf24By24) {
  for (const char* name : kPaletteClasses) {
    SCOPED_TRACE(name);
    const ResourceEntry* entry = FindResource(ResourceType::Bitmap, name);
    ASSERT_NE(entry, nullptr);
    const Bitmap bitmap(*entry);
    EXPECT_EQ(U32(bitmap.data), 40u);
    EXPECT_EQ(bitmap.Width(), 24);
    EXPECT_EQ(bitmap.Height(), 24);
    EXPECT_EQ(bitmap.Bits(), 4u);
    EXPECT_EQ(bitmap.size, bitmap.ExpectedSize());
  }
}

// A speed button takes its glyph's bottom-left colour as transparent, so a
// drawing that reaches that corner would lose its own colour everywhere; the
// second image is the greyed one and holds nothing but grey, white and ground.
TEST(CarriedPictures, GlyphsAreTwoImagesOnAnOliveGround) {
  constexpr uint32_t kOlive = 0x808000, kGrey = 0x808080, kWhite = 0xFFFFFF;
  for (const char* name : kGlyphs) {
    SCOPED_TRACE(name);
    const ResourceEntry* entry = FindResource(ResourceType::Bitmap, name);
    ASSERT_NE(entry, nullptr);
    const Bitmap bitmap(*entry);
    ASSERT_EQ(bitmap.Width(), 32);
    ASSERT_EQ(bitmap.Height(), 16);
    EXPECT_EQ(bitmap.Bits(), 4u);
    ASSERT_EQ(bitmap.size, bitmap.ExpectedSize());
    EXPECT_EQ(bitmap.Pixel(0, 15), kOlive);
    std::set<uint32_t> enabled, disabled;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        enabled.insert(bitmap.Pixel(x, y));
        disabled.insert(bitmap.Pixel(16 + x, y));
      }
    EXPECT_GT(enabled.size(), 2u);
    EXPECT_EQ(disabled, (std::set<uint32_t>{kOlive, kGrey, kWhite}));
  }
}

TEST(CarriedPictures, IconsAreClassicSixteenColourIconsOf32By32) {
  for (const char* name : {"APPICON", "DESIGNICON", "RUNTIMEICON", "INSPECTORICON"}) {
    SCOPED_TRACE(name);
    const ResourceEntry* icon = FindResource(ResourceType::Icon, name);
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->size, 766u);
    EXPECT_EQ(icon->data[6], 32);
    EXPECT_EQ(icon->data[7], 32);
    EXPECT_EQ(icon->data[8], 16);
  }
}

}  // namespace
}  // namespace brevan
