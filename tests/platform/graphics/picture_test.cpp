/*
 * Checks icons, bitmaps and the picture that can hold either, as they pass through files,
 * resources and component streams. Most stream tests build the expected bytes by hand with
 * HolderStream, read them into a TImageHolder, write it again and compare the two byte for byte.
 * This works because graphics give back the data they were loaded from. The corpus test applies
 * the same round trip to graphics cut out of real form files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "images.h"
#include "platform/classes/component.h"
#include "platform/classes/converters.h"
#include "platform/classes/publisher.h"
#include "platform/classes/reader.h"
#include "platform/classes/registry.h"
#include "platform/classes/writer.h"
#include "platform/gdi/gdi.h"
#include "platform/graphics/imagefiles.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/resources.h"
#include "surfacecanvas.h"
#include "support/tempdir.h"

namespace brevan {

// The three ways graphics are properties: a picture of any class (an
// image's Picture), a bitmap (a button's Glyph) and an icon (a form's Icon).
class TImageHolder : public TComponent {
  BREVAN_CLASS(TImageHolder, TComponent)
  explicit TImageHolder(TComponent* owner) : TComponent(owner) {}
  TBitmap* Glyph() const { return glyph_.get(); }
  // All three setters copy into the object the holder owns, so the pointer from the getter stays
  // the same.
  void SetGlyph(TBitmap* glyph) { glyph_->Assign(glyph); }
  TIcon* Icon() const { return icon_.get(); }
  void SetIcon(TIcon* icon) { icon_->Assign(icon); }
  TPicture* Picture() const { return picture_.get(); }
  void SetPicture(TPicture* picture) { picture_->Assign(picture); }

 private:
  std::unique_ptr<TBitmap> glyph_ = std::make_unique<TBitmap>();
  std::unique_ptr<TIcon> icon_ = std::make_unique<TIcon>();
  std::unique_ptr<TPicture> picture_ = std::make_unique<TPicture>();
};

BREVAN_PUBLISHED(TImageHolder) {
  p.Property<&TImageHolder::Glyph, &TImageHolder::SetGlyph>("Glyph");
  p.Property<&TImageHolder::Icon, &TImageHolder::SetIcon>("Icon");
  p.Property<&TImageHolder::Picture, &TImageHolder::SetPicture>("Picture");
}

namespace {

using testing::RowsOf;
using testing::SurfaceOf;

std::string Write(TComponent* root) {
  TMemoryStream stream;
  {
    // The writer is destroyed before the bytes are copied out of the stream.
    TWriter writer(stream);
    writer.WriteRootComponent(root);
  }
  return {reinterpret_cast<char*>(stream.Memory()), static_cast<size_t>(stream.Size())};
}

void Read(const std::string& binary, TComponent* root) {
  TReadOnlyMemoryStream stream(binary.data(), static_cast<int64_t>(binary.size()));
  TReader reader(stream);
  reader.ReadRootComponent(root);
}

// A whole binary object of TImageHolder with one binary property.
std::string HolderStream(const std::string& property, const std::string& data) {
  // The signature is followed by the class name as a short string: one length byte, here 12, then
  // the letters.
  std::string s = "TPF0\x0cTImageHolder";
  s += '\0';  // no name
  // The length has to fit in one byte, so a property name may have at most 255 characters.
  s += static_cast<char>(property.size());
  s += property;
  s += '\x0a';
  const auto n = static_cast<uint32_t>(data.size());
  // The data length goes out as four bytes, lowest first: 300 becomes 2C 01 00 00.
  for (int i = 0; i < 4; ++i) s += static_cast<char>(n >> (8 * i));
  s += data;
  // One zero ends the properties and one ends the child components. The explicit length is needed
  // because a plain literal would stop at its first zero.
  s += std::string("\0\0", 2);
  return s;
}

std::string Bytes(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }

// A 4 x 4 icon: a red square with a clear middle.
std::vector<uint8_t> RingIcon() {
  // The second surface is the mask: black is opaque and white is clear. The image is black
  // wherever the mask is clear, which leaves the background there untouched.
  return EncodeIconFile(SurfaceOf("rrrr\nr##r\nr##r\nrrrr\n"), SurfaceOf("####\n#..#\n#..#\n####\n"));
}

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override { RegisterClass(TImageHolder::StaticClass()); }
};

TEST_F(Pictures, IconsKeepTheirFileAndDrawThroughTheirMask) {
  TIcon icon;
  const std::vector<uint8_t> file = RingIcon();
  TReadOnlyMemoryStream in(file.data(), static_cast<int64_t>(file.size()));
  icon.LoadFromStream(in);
  EXPECT_EQ(icon.Width(), 4);
  TMemoryStream out;
  icon.SaveToStream(out);
  EXPECT_EQ(out.Bytes(), file);
  testing::SurfaceCanvas s(6, 4);
  s.canvas.Brush()->SetColor(clBlue);
  s.canvas.FillRect(Rect(0, 0, 6, 4));
  // The target is five pixels wide but the icon covers only columns 1 to 4, so column 5 stays
  // blue.
  s.canvas.StretchDraw(Rect(1, 0, 6, 4), &icon);  // icons keep their size
  EXPECT_EQ(s.Picture(), "brrrrb\nbrbbrb\nbrbbrb\nbrrrrb\n");
}

TEST_F(Pictures, AnIconMadeFromAHandleAloneSavesAsAnIconFile) {
  const std::vector<uint8_t> file = RingIcon();
  TIcon icon;
  // This icon has no loaded file to give back, so saving has to encode one from the handle's
  // pixels and mask.
  icon.SetHandle(gdi::CreateIconFromFile(file.data(), file.size()));
  TMemoryStream out;
  icon.SaveToStream(out);
  EXPECT_EQ(out.Bytes(), file);
}

TEST_F(Pictures, PictureDataNamesTheGraphicsClassThenItsData) {
  TImageHolder holder(nullptr);
  const std::vector<uint8_t> bmp = EncodeBitmapFile(SurfaceOf("rb\n#.\n"));
  TReadOnlyMemoryStream in(bmp.data(), static_cast<int64_t>(bmp.size()));
  // Asking an empty picture for its bitmap creates one to load into.
  holder.Picture()->Bitmap()->LoadFromStream(in);
  std::string size(4, '\0');
  for (int i = 0; i < 4; ++i) size[i] = static_cast<char>(bmp.size() >> (8 * i));
  // The class name is a short string, 7 for TBitmap. A bitmap then has its own four-byte length
  // before the file, while an icon below follows its name directly.
  const std::string bitmapStream = HolderStream("Picture.Data", "\x07TBitmap" + size + Bytes(bmp));
  EXPECT_EQ(Write(&holder), bitmapStream);

  TImageHolder icons(nullptr);
  const std::string iconStream = HolderStream("Picture.Data", "\x05TIcon" + Bytes(RingIcon()));
  Read(iconStream, &icons);
  ASSERT_TRUE(Is<TIcon>(icons.Picture()->Graphic()));
  EXPECT_EQ(icons.Picture()->Width(), 4);
  EXPECT_EQ(Write(&icons), iconStream);

  TImageHolder bitmaps(nullptr);
  Read(bitmapStream, &bitmaps);
  ASSERT_TRUE(Is<TBitmap>(bitmaps.Picture()->Graphic()));
  EXPECT_EQ(RowsOf(*gdi::BitmapSurface(bitmaps.Picture()->Bitmap()->Handle())), "rb\n#.\n");
}

TEST_F(Pictures, GlyphsAndIconsStreamTheirOwnData) {
  // Bitmaps are not encoded at this depth here, so equal output shows that the loaded bytes were
  // kept and not encoded anew from the pixels.
  const std::vector<uint8_t> bmp = testing::EightBitFile(SurfaceOf("ry\n"));
  std::string size(4, '\0');
  for (int i = 0; i < 4; ++i) size[i] = static_cast<char>(bmp.size() >> (8 * i));
  for (const std::string& stream :
       {HolderStream("Glyph.Data", size + Bytes(bmp)), HolderStream("Icon.Data", Bytes(RingIcon()))}) {
    TImageHolder holder(nullptr);
    Read(stream, &holder);
    EXPECT_EQ(Write(&holder), stream);
  }
  TImageHolder empty(nullptr);
  // Empty graphics write no property at all: 4 signature bytes, 1 + 12 for the class name and 3
  // zeros make 20.
  EXPECT_EQ(Write(&empty), std::string("TPF0\x0cTImageHolder\0\0\0", 20));
}

TEST_F(Pictures, DamagedOrUnknownDataIsAClearError) {
  // Literals holding zero bytes are given with their length. They are split before BM because B is
  // a hexadecimal digit and would otherwise be read as part of the escape. The bitmap cases are a
  // length of 255 with 2 bytes present, a length of 2 that is too short for a header, and 8 bytes
  // with no usable header.
  struct Case {
    std::string property, data, message;
  } cases[] = {
      {"Picture.Data", "\x09TMetafile", "Unknown picture format TMetafile"},
      {"Picture.Data", std::string("\x07TBitmap\xff\x00\x00\x00" "BM", 14), "Bitmap image is not valid"},
      {"Picture.Data", std::string("\x07TBitmap\x02\x00\x00\x00" "BM", 14), "Bitmap image is not valid"},
      {"Glyph.Data", std::string("\x08\x00\x00\x00" "BMxxxxxx", 12), "Bitmap image is not valid"},
      {"Icon.Data", "nonsense", "Icon image is not valid"},
      {"Picture.Data", "\x30TBitmap", ""},  // name cut short: the stream's own error
  };
  for (const Case& c : cases) {
    TImageHolder holder(nullptr);
    try {
      Read(HolderStream(c.property, c.data), &holder);
      ADD_FAILURE() << c.property;
    } catch (const Exception& e) {
      // A case without a message accepts any Exception, as the error there comes from the stream.
      if (!c.message.empty()) {
        EXPECT_EQ(e.Message, c.message);
      }
    }
    // A failed read must not leave a half-loaded graphic behind.
    EXPECT_EQ(holder.Picture()->Graphic(), nullptr);
    EXPECT_TRUE(holder.Glyph()->Empty());
  }
}

TEST_F(Pictures, LoadAndSaveFilesByTheirExtension) {
  const testing::ScopedTempDir temp;
  const std::filesystem::path& dir = temp.Dir();
  const std::vector<uint8_t> icon = RingIcon();
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded. The capitals check that extensions match in either case.
  std::ofstream((dir / "ring.ICO").string(), std::ios::binary).write(reinterpret_cast<const char*>(icon.data()),
                                                                     static_cast<std::streamsize>(icon.size()));
  TPicture picture;
  int changes = 0;
  picture.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &picture);
    ++changes;
  };
  picture.LoadFromFile((dir / "ring.ICO").string());
  EXPECT_TRUE(Is<TIcon>(picture.Graphic()));
  EXPECT_EQ(changes, 1);
  picture.Bitmap()->SetSize(3, 2);  // an empty bitmap replaces the icon, then changes
  EXPECT_EQ(changes, 3);
  picture.SaveToFile((dir / "out.bmp").string());
  TPicture again;
  again.LoadFromFile((dir / "out.bmp").string());
  EXPECT_EQ(again.Width(), 3);
  try {
    // No such file exists, so this message shows that the extension is judged before the file is
    // opened. The picture loaded earlier must survive.
    again.LoadFromFile((dir / "ring.gif").string());
    ADD_FAILURE();
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.Message, "Unknown picture file extension (.gif)");
  }
  EXPECT_EQ(again.Width(), 3);
  again.Assign(nullptr);
  EXPECT_EQ(again.Graphic(), nullptr);
}

TEST_F(Pictures, IconsLoadFromResourcesByName) {
  // The resource entry points into these bytes and is registered beyond this test, so both are
  // static.
  static const std::vector<uint8_t> file = RingIcon();
  static const ResourceEntry entries[] = {{ResourceType::Icon, "RINGICON", file.data(), file.size()}};
  RegisterResources(entries, 1);
  TIcon icon;
  // Names are found regardless of case.
  icon.LoadFromResourceName("ringicon");
  EXPECT_EQ(icon.Width(), 4);
  EXPECT_THROW(icon.LoadFromResourceName("NOICON"), EResNotFound);
  EXPECT_EQ(icon.Width(), 4);
}

// Every picture, glyph and icon of the real form files goes through the
// classes and comes back byte for byte.
TEST_F(Pictures, TheCorpusGraphicsComeBackUnchanged) {
  const std::filesystem::path corpus = std::filesystem::path(BREVAN_CORPUS_DIR) / "binary";
  if (!std::filesystem::exists(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // i is where "Data" starts: the type byte is at i + 4, the four length bytes at i + 5 and the
    // data at i + 9.
    for (size_t i = file.find("Data\x0a"); i != std::string::npos; i = file.find("Data\x0a", i + 1)) {
      // The property's name is a short string ending there.
      std::string name;
      // Tries each length and accepts one whose length byte stands just before the name. For
      // Glyph.Data, 10 letters, the name starts at i - 6 and the byte is at i - 7. The name serves
      // as a filter and in the failure message.
      for (size_t length = 5; length < 64 && length <= i + 4; ++length)
        if (static_cast<unsigned char>(file[i + 4 - length - 1]) == length) name = file.substr(i + 4 - length, length);
      if (name.empty() || i + 9 > file.size()) continue;
      uint32_t size = 0;
      for (int k = 0; k < 4; ++k) size |= uint32_t{static_cast<unsigned char>(file[i + 5 + k])} << (8 * k);
      // The check above ensures i + 9 is within the file, so this subtraction can't wrap.
      if (size > file.size() - i - 9) continue;
      const std::string data = file.substr(i + 9, size);
      std::string property;
      // The kind is decided by content, since the original property may have another name; the
      // data is then streamed under the holder's matching one. The size test comes first because
      // compare throws when its start lies past the end.
      if (data.size() > 6 && data.compare(4, 2, "BM") == 0)
        property = "Glyph.Data";
      else if (data.compare(0, 4, std::string("\0\0\1\0", 4)) == 0)
        property = "Icon.Data";
      else if (data.compare(0, 8, "\x07TBitmap") == 0 || data.compare(0, 6, "\x05TIcon") == 0)
        property = "Picture.Data";
      else
        continue;
      const std::string stream = HolderStream(property, data);
      TImageHolder holder(nullptr);
      Read(stream, &holder);
      EXPECT_EQ(Write(&holder), stream) << entry.path() << " " << name;
      ++seen;
    }
  }
  // Keeps the test from passing when the scan finds little or nothing.
  EXPECT_GT(seen, 20);
}

}  // namespace
}  // namespace brevan
