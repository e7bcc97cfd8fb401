/*
 * Checks fonts, pens and brushes alone, then as published properties of a component. The first
 * tests cover the values the setters keep, the change notifications and the drawing handles made
 * on demand from those values. MulDiv is tested here too, with the rounding that point sizes need.
 * The streaming tests send a component through the writer to text, or from text through the
 * reader, so they also cover the published property table and the names of colours and styles.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/classes/component.h"
#include "platform/classes/converters.h"
#include "platform/classes/publisher.h"
#include "platform/classes/reader.h"
#include "platform/classes/registry.h"
#include "platform/classes/writer.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/text.h"
#include "platform/graphics/graphicsobjects.h"

namespace brevan {

// A component with a font, pen and brush, as controls and shapes publish them.
class TStyledThing : public TComponent {
  BREVAN_CLASS(TStyledThing, TComponent)
  explicit TStyledThing(TComponent* owner) : TComponent(owner) {}
  TFont* Font() const { return font_.get(); }
  // Copies the values into the font this component owns; the caller keeps its own object.
  void SetFont(TFont* font) { font_->Assign(font); }
  TPen* Pen() const { return pen_.get(); }
  TBrush* Brush() const { return brush_.get(); }

 private:
  std::unique_ptr<TFont> font_ = std::make_unique<TFont>();
  std::unique_ptr<TPen> pen_ = std::make_unique<TPen>();
  std::unique_ptr<TBrush> brush_ = std::make_unique<TBrush>();
};

BREVAN_PUBLISHED(TStyledThing) {
  // Brush and Pen have no setter. Their inner properties can still be read, because the reader
  // reaches the object through the getter, as the Pen.Color line in the reading test shows.
  p.Property<&TStyledThing::Brush>("Brush");
  p.Property<&TStyledThing::Font, &TStyledThing::SetFont>("Font");
  p.Property<&TStyledThing::Pen>("Pen");
}

namespace {

std::string WriteText(TComponent* root) {
  TMemoryStream stream;
  {
    // The inner block destroys the writer before the stream's memory and size are taken, so
    // anything it writes on destruction is included.
    TWriter writer(stream);
    writer.WriteRootComponent(root);
  }
  std::string text;
  BinaryToText({reinterpret_cast<char*>(stream.Memory()), static_cast<size_t>(stream.Size())}, text);
  return text;
}

void ReadText(const std::string& text, TComponent* root) {
  std::string binary;
  TextToBinary(text, binary, nullptr, true);
  // The stream is given a pointer into binary, which is declared first and therefore outlives both
  // stream and reader.
  TReadOnlyMemoryStream stream(binary.data(), static_cast<int64_t>(binary.size()));
  TReader reader(stream);
  reader.ReadRootComponent(root);
}

TEST(Fonts, SizeAndHeightFollowTheResolution) {
  struct Case {
    // Height is minus size * ppi / 72, rounded: 8 points at 96 is 10.67, so -11, and at 120 it is
    // 13.33, so -13. The same height of -13 therefore means 10 points at 96 but 8 at 120.
    int ppi, height, size;
  } cases[] = {{96, -11, 8}, {96, -13, 10}, {96, -16, 12}, {96, -12, 9}, {120, -13, 8}, {120, -17, 10}};
  for (const Case& c : cases) {
    TFont font;
    // The resolution comes first, since both conversions below depend on it.
    font.PixelsPerInch = c.ppi;
    font.SetHeight(c.height);
    EXPECT_EQ(font.Size(), c.size) << c.ppi << " " << c.height;
    font.SetSize(c.size);
    EXPECT_EQ(font.Height(), c.height) << c.ppi << " " << c.size;
  }
}

TEST(Fonts, TellTheirOwnerOfEachRealChange) {
  TFont font;
  int changes = 0;
  font.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &font);
    ++changes;
  };
  font.SetColor(clRed);
  font.SetColor(clRed);
  font.SetHeight(-13);
  font.SetName("Arial");
  font.SetName("Arial");
  font.SetStyle({fsBold});
  font.SetPitch(fpFixed);
  // Writes back the size just read: -13 gives 10 points, which gives -13 again, so nothing changes
  // and no notification follows. The five that count are colour, height, name, style and pitch.
  font.SetSize(font.Size());
  EXPECT_EQ(changes, 5);
  TFont copy;
  copy.Assign(&font);
  // The copy already equals the font, so assigning it back must stay silent.
  font.Assign(&copy);
  EXPECT_EQ(changes, 5);
}

// Fonts with equal values get the same handle, which lives as long as some font uses it. The test
// follows one handle through three users, a, b and c, until the last lets go.
TEST(Fonts, ShareHandlesAndMakeNewOnesOnlyForWhatTheHandleHolds) {
  TFont a, b;
  a.SetName("Arial");
  b.SetName("Arial");
  const win::HFONT shared = a.Handle();
  EXPECT_NE(shared, 0u);
  EXPECT_EQ(b.Handle(), shared);
  a.SetColor(clRed);  // the colour is the canvas's text colour, not the handle's
  EXPECT_EQ(a.Handle(), shared);
  a.SetStyle({fsBold});
  EXPECT_NE(a.Handle(), shared);
  gdi::LOGFONT lf;
  // GetObject returns the number of bytes it filled in, so a full structure proves the handle is a
  // live font.
  ASSERT_EQ(gdi::GetObject(a.Handle(), sizeof lf, &lf), int(sizeof lf));
  EXPECT_EQ(lf.lfWeight, gdi::FW_BOLD);
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  EXPECT_EQ(lf.lfHeight, -11);
  {
    // A third font with the same values joins the handle that a has left. Its destruction must
    // give up only its own use.
    TFont c;
    c.SetName("Arial");
    EXPECT_EQ(c.Handle(), shared);
  }
  EXPECT_EQ(gdi::GetObjectType(shared), gdi::OBJ_FONT);  // b still holds it
  b.SetHeight(-20);
  // Asking for the handle makes b take one for the new height, after which nothing holds the old
  // one.
  b.Handle();
  EXPECT_EQ(gdi::GetObjectType(shared), 0);  // its last user let go
}

TEST(Fonts, NamesAreCutToTheDrawingSystemsLength) {
  TFont font;
  font.SetName(std::string(40, 'x'));
  // The face name field has room for 32 characters including the closing zero, so 31 remain.
  EXPECT_EQ(font.Name(), std::string(31, 'x'));
  font.SetName("");
  EXPECT_EQ(font.Name(), std::string(31, 'x'));
}

TEST(Fonts, AssigningAcrossResolutionsKeepsThePointSize) {
  TFont screen, printer;
  screen.SetHeight(-16);  // 12 points at 96
  printer.PixelsPerInch = 300;
  printer.Assign(&screen);
  EXPECT_EQ(printer.Size(), 12);
  // 12 points at 300 pixels per inch is 12 * 300 / 72 = 50. Copying the height of -16 unchanged
  // would give a font of about 4 points.
  EXPECT_EQ(printer.Height(), -50);
}

TEST(PensAndBrushes, KeepTheirValuesInRangeAndClearBrushesTurnSolidWithAColour) {
  TPen pen;
  pen.SetWidth(-3);
  EXPECT_EQ(pen.Width(), 0);
  TBrush brush;
  brush.SetStyle(bsClear);
  int changes = 0;
  // Hooked up after the style is set, so only the colour change is counted. It alters both colour
  // and style but must notify once.
  brush.OnChange = [&](TObject*) { ++changes; };
  brush.SetColor(clWhite);
  EXPECT_EQ(brush.Style(), bsSolid);
  EXPECT_EQ(changes, 1);
  brush.SetStyle(bsCross);
  gdi::LOGBRUSH lb;
  // The handle is asked for again after each style change, because a handle describes the brush as
  // it was when made.
  ASSERT_EQ(gdi::GetObject(brush.Handle(), sizeof lb, &lb), int(sizeof lb));
  EXPECT_EQ(lb.lbStyle, win::UINT(gdi::BS_HATCHED));
  EXPECT_EQ(lb.lbHatch, gdi::HS_CROSS);
  brush.SetStyle(bsClear);
  ASSERT_EQ(gdi::GetObject(brush.Handle(), sizeof lb, &lb), int(sizeof lb));
  EXPECT_EQ(lb.lbStyle, win::UINT(gdi::BS_NULL));
}

TEST(PensAndBrushes, RasterModesOfPenModes) {
  EXPECT_EQ(PenModeToRop2(pmNot), gdi::R2_NOT);
  EXPECT_EQ(PenModeToRop2(pmCopy), gdi::R2_COPYPEN);
  EXPECT_EQ(PenModeToRop2(pmXor), gdi::R2_XORPEN);
  EXPECT_EQ(PenModeToRop2(pmNotXor), gdi::R2_NOTXORPEN);
  EXPECT_EQ(PenModeToRop2(pmMaskNotPen), gdi::R2_MASKNOTPEN);
  // A value outside the modes falls back to plain copying.
  EXPECT_EQ(PenModeToRop2(static_cast<TPenMode>(99)), gdi::R2_COPYPEN);
}

TEST(MulDivision, RoundsHalvesAwayFromZeroAndRefusesZero) {
  // 5 * 1 / 2 is 2.5 and gives 3, with the sign applied afterwards. 2000000000 * 3 doesn't fit in
  // 32 bits, so the product has to be formed in a wider type. A zero divisor and a result too
  // large both give -1, which a caller can't tell from a true result of -1.
  struct Case {
    int32_t a, b, c, result;
  } cases[] = {{5, 1, 2, 3},   {-5, 1, 2, -3},  {5, -1, 2, -3}, {5, 1, -2, -3},
               {7, 3, 4, 5},   {-11, 72, 96, -8}, {2000000000, 3, 4, 1500000000},
               {1, 1, 0, -1},  {INT32_MAX, INT32_MAX, 1, -1}};
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

class GraphicsStreaming : public ::testing::Test {
 protected:
  // Runs before each test, so registering the same class again in one process has to be accepted.
  void SetUp() override { RegisterClass(TStyledThing::StaticClass()); }
};

TEST_F(GraphicsStreaming, FontsWriteTheirPropertiesInTheClassicOrder) {
  TStyledThing thing(nullptr);
  thing.Font()->SetName("Arial");
  thing.Font()->SetHeight(-13);
  thing.Font()->SetColor(clBlack);
  thing.Font()->SetStyle({fsBold, fsItalic});
  // Pitch, pen and brush still have their initial values and are left out; the second writing
  // shows them once they are changed.
  EXPECT_EQ(WriteText(&thing),
            "object TStyledThing\r\n"
            "  Font.Color = clBlack\r\n"
            "  Font.Height = -13\r\n"
            "  Font.Name = 'Arial'\r\n"
            "  Font.Style = [fsBold, fsItalic]\r\n"
            "end\r\n");
  thing.Font()->SetPitch(fpFixed);
  thing.Pen()->SetMode(pmNot);
  thing.Pen()->SetColor(clRed);
  thing.Brush()->SetStyle(bsClear);
  EXPECT_EQ(WriteText(&thing),
            "object TStyledThing\r\n"
            "  Brush.Style = bsClear\r\n"
            "  Font.Color = clBlack\r\n"
            "  Font.Height = -13\r\n"
            "  Font.Name = 'Arial'\r\n"
            "  Font.Pitch = fpFixed\r\n"
            "  Font.Style = [fsBold, fsItalic]\r\n"
            "  Pen.Color = clRed\r\n"
            "  Pen.Mode = pmNot\r\n"
            "end\r\n");
}

TEST_F(GraphicsStreaming, ReadsFontsWithColoursAsIdentifiersOrNumbersAndSizesInPoints) {
  TStyledThing thing(nullptr);
  int changes = 0;
  thing.Font()->OnChange = [&](TObject*) { ++changes; };
  ReadText(
      "object TStyledThing\r\n"
      "  Font.Color = clBtnFace\r\n"
      "  Font.Size = 12\r\n"
      "  Font.Name = 'Courier New'\r\n"
      "  Font.Style = [fsUnderline, fsStrikeOut]\r\n"
      "  Pen.Color = 255\r\n"
      "end\r\n",
      &thing);
  EXPECT_EQ(int32_t(thing.Font()->Color()), clBtnFace);
  EXPECT_EQ(thing.Font()->Height(), -16);
  EXPECT_EQ(thing.Font()->Name(), "Courier New");
  EXPECT_EQ(thing.Font()->Style(), (TFontStyles{fsUnderline, fsStrikeOut}));
  EXPECT_EQ(int32_t(thing.Pen()->Color()), clRed);
  // Colour, size, name and style count one each. The pen's colour doesn't, as the handler belongs
  // to the font. Size is accepted on reading, though the writer puts out Height.
  EXPECT_EQ(changes, 4);
  EXPECT_NE(WriteText(&thing).find("  Pen.Color = clRed\r\n"), std::string::npos);
}

}  // namespace
}  // namespace brevan
