// The header: sections as the files hold them, sized by dragging an edge.
#include <gtest/gtest.h>

#include "platform/classes/converters.h"
#include "platform/classes/writer.h"
#include "platform/widgets/header.h"
#include "platform/widgets/standardclasses.h"
#include "widgetstesting.h"

namespace brevan::widgetstest {
namespace {

class Header : public WidgetsTest {
 protected:
  // The test framework builds a new fixture for each test, so registration runs again before every
  // test body and has to bear repeating.
  Header() { RegisterStandardClasses(); }
};

TEST_F(Header, SectionsReadAndWriteAsTheFilesHoldThem) {
  // Each section string is a zero byte, the width in digits, another zero byte and the caption, so
  // #0'180'#0'Location' reads as width 180 and text Location. The third entry has width 0 and no
  // caption.
  const std::string text =
      "object Files: TForm\n"
      "  Left = 10\n"
      "  Top = 10\n"
      "  AutoScroll = False\n"
      "  ClientHeight = 200\n"
      "  ClientWidth = 420\n"
      "  Font.Color = clWindowText\n"
      "  Font.Height = -11\n"
      "  Font.Name = 'MS Sans Serif'\n"
      "  Font.Style = []\n"
      "  PixelsPerInch = 96\n"
      "  TextHeight = 13\n"
      "  object Header: THeader\n"
      "    Left = 4\n"
      "    Top = 159\n"
      "    Width = 402\n"
      "    Height = 18\n"
      "    Sections.Sections = (\n"
      "      #0'91'#0'Filename'\n"
      "      #0'180'#0'Location'\n"
      "      #0'0'#0''\n"
      "      #0'48'#0'Modified')\n"
      "    TabOrder = 0\n"
      "    OnSized = HeaderSized\n"
      "  end\n"
      "end\n";
  const std::string binary = Binary(text);
  auto* form = ReadBinary(binary);
  auto* header = As<THeader>(form->FindComponent("Header"));
  ASSERT_TRUE(header);
  ASSERT_EQ(header->Sections()->Count(), 4);
  EXPECT_EQ(header->Sections()->Get(1), "Location");
  EXPECT_EQ(header->SectionWidth(1), 180);
  EXPECT_EQ(header->SectionWidth(2), 0);  // an empty section stays empty
  EXPECT_EQ(header->EventName("OnSized"), "HeaderSized");

  // Comparing bytes rather than properties also catches a changed property order or a default
  // value written needlessly.
  EXPECT_EQ(WriteBinary(form), binary);
  delete form;
}

TEST_F(Header, DraggingAnEdgeSizesItsSectionAndTellsWhenLetGo) {
  auto* form = MakeForm(300, 100);
  auto* header = new THeader(form);
  header->SetParent(form);
  EXPECT_EQ(header->Width(), 250);
  EXPECT_EQ(header->Height(), 25);
  header->SetBorderStyle(bsNone);
  header->Sections()->Add("Name");
  header->Sections()->Add("Value");
  EXPECT_EQ(header->SectionWidth(0), THeaderSections::DefaultWidth);
  header->SetSectionWidth(0, 80);
  Pump();
  std::vector<std::string> events;
  header->OnSizing = [&](TObject*, int section, int width) {
    events.push_back("sizing " + std::to_string(section) + " " + std::to_string(width));
  };
  header->OnSized = [&](TObject*, int section, int width) {
    events.push_back("sized " + std::to_string(section) + " " + std::to_string(width));
  };
  // The answer is the section that ends at the edge, not the one after it. Section 0 is 80 wide,
  // so 81 is close enough to its edge, while 40 is near neither edge.
  EXPECT_EQ(header->SizingEdgeAt(81), 0);
  EXPECT_EQ(header->SizingEdgeAt(180), 1);
  EXPECT_EQ(header->SizingEdgeAt(40), -1);

  const win::POINT from = testing::Driver::ScreenPoint(header->Handle(), 80, 10);
  // The drag ends at y 50, below the 25 high header, so sizing must go on outside it. Only the 30
  // across counts: 80 + 30 = 110.
  driver.Drag(from, {from.x + 30, from.y + 40}, 3);
  Pump();
  EXPECT_EQ(header->SectionWidth(0), 110);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), "sized 0 110");
  EXPECT_EQ(events[events.size() - 2], "sizing 0 110");
  // A section cannot be dragged narrower than nothing.
  events.clear();
  // Section 1 now starts at 110. The pointer ends at x 10, which would give a width of 10 - 110 =
  // -100, held at 0.
  const win::POINT edge = testing::Driver::ScreenPoint(header->Handle(), 210, 10);
  driver.Drag(edge, {edge.x - 200, edge.y}, 2);
  Pump();
  EXPECT_EQ(header->SectionWidth(1), 0);
  EXPECT_EQ(events.back(), "sized 1 0");

  // Without AllowResize a press on an edge is only a press.
  header->SetAllowResize(false);
  events.clear();
  // Section 1 is now empty, so both sections end at 110 and this press would otherwise take hold
  // of an edge.
  const win::POINT again = testing::Driver::ScreenPoint(header->Handle(), 110, 10);
  driver.Drag(again, {again.x + 20, again.y}, 2);
  Pump();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(header->SectionWidth(0), 110);
}

}  // namespace
}  // namespace brevan::widgetstest
