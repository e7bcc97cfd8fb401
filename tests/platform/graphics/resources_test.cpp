/*
 * Checks the icons and palette bitmaps built into the program by loading each by its resource name
 * and saving it again. Icons must return exactly their resource bytes. Bitmaps are decoded again
 * from the saved file and compared pixel by pixel.
 */
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/icon.h"
#include "platform/rtl/resources.h"

namespace brevan {
namespace {

// The icons and palette bitmaps the executable carries, as the Design
// Centre's windows and palette ask for them.
TEST(CarriedPictures, IconsLoadByNameAndSaveAsTheirOwnBytes) {
  for (const char* name : {"APPICON", "DESIGNICON", "RUNTIMEICON", "INSPECTORICON"}) {
    const ResourceEntry* entry = FindResource(ResourceType::Icon, name);
    // Stops here on a missing entry, because the comparison below reads through it.
    ASSERT_NE(entry, nullptr) << name;
    TIcon icon;
    icon.LoadFromResourceName(name);
    EXPECT_EQ(icon.Width(), 32) << name;
    EXPECT_EQ(icon.Height(), 32) << name;
    TMemoryStream out;
    icon.SaveToStream(out);
    EXPECT_EQ(out.Bytes(), std::vector<uint8_t>(entry->data, entry->data + entry->size)) << name;
  }
}

TEST(CarriedPictures, PaletteBitmapsAre24By24AndSaveAsFilesOfTheSamePixels) {
  for (const char* name : {"TBEVEL", "TBUTTON", "TLABEL", "TPANEL", "TTABBEDNOTEBOOK", "TPRINTERSETUPDIALOG"}) {
    TBitmap bitmap;
    bitmap.LoadFromResourceName(name);
    EXPECT_EQ(bitmap.Width(), 24) << name;
    EXPECT_EQ(bitmap.Height(), 24) << name;
    TMemoryStream file;
    bitmap.SaveToStream(file);
    // Decodes the saved file without TBitmap, so the comparison doesn't rest on the class under
    // test alone.
    const win::HBITMAP again = gdi::LoadBitmapFromDIB(file.Memory(), static_cast<size_t>(file.Size()));
    ASSERT_NE(again, 0u) << name;
    const Surface& a = *gdi::BitmapSurface(bitmap.Handle());
    const Surface& b = *gdi::BitmapSurface(again);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) ASSERT_EQ(a.At(x, y), b.At(x, y)) << name << " " << x << "," << y;
    // This handle belongs to the test. It is deleted only after the loop, because b refers to its
    // pixels.
    gdi::DeleteObject(again);
  }
}

}  // namespace
}  // namespace brevan
