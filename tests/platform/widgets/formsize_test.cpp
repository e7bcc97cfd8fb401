// Which size a stored form keeps: its outer size or its client size.
#include "platform/classes/converters.h"
#include "platform/classes/writer.h"
#include "widgetstesting.h"

namespace brevan::widgetstest {
namespace {

std::string StoredText(TComponent* root) {
  TMemoryStream binary;
  {
    TWriter writer(binary);
    writer.WriteRootComponent(root);
  }
  std::string text;
  BinaryToText({reinterpret_cast<const char*>(binary.Memory()), static_cast<size_t>(binary.Size())}, text);
  return text;
}

TEST_F(WidgetsTest, ASizeableScrollingFormKeepsItsOuterSizeEveryOtherItsClientSize) {
  struct Case {
    TFormBorderStyle border;
    bool autoScroll;
    int range;  // a fixed vertical range, given when not scrolling by itself
    bool outer;
  } cases[] = {
      {bsSizeable, true, 0, true},    // a main window with only an aligned list
      {bsSingle, true, 0, false},     // a fixed window with controls all over it
      {bsDialog, true, 0, false},
      {bsNone, true, 0, false},
      {bsSizeable, false, 0, false},  // the new-form template
      {bsSizeable, false, 400, true},
      {bsDialog, false, 400, true},
  };
  for (const Case& c : cases) {
    auto* form = new TForm(app);
    form->SetBorderStyle(c.border);
    auto* child = new TTestPanel(form);
    child->SetParent(form);
    child->SetBounds(8, 8, 120, 60);
    form->SetAutoScroll(c.autoScroll);
    if (c.range) form->VertScrollBar()->SetRange(c.range);
    const std::string text = StoredText(form);
    SCOPED_TRACE(text);
    EXPECT_EQ(text.find("\n  Width = ") != std::string::npos, c.outer);
    EXPECT_EQ(text.find("\n  ClientWidth = ") != std::string::npos, !c.outer);
    delete form;
  }
}

TEST_F(WidgetsTest, ABorderStyleReadAfterTheClientSizeFramesTheClientSizeRead) {
  for (const char* border : {"bsNone", "bsDialog", "bsSingle"}) {
    for (bool late : {true, false}) {
      const std::string style = std::string("  BorderStyle = ") + border + "\n";
      const std::string text = "object Plant: TForm\n  Left = 40\n  Top = 30\n" + (late ? "" : style) +
                               "  ClientHeight = 101\n  ClientWidth = 250\n  TextHeight = 13\n" +
                               "  AutoScroll = False\n" + (late ? style : "") + "end\n";
      SCOPED_TRACE(text);
      TForm* form = ReadForm(text, false);
      EXPECT_EQ(form->ClientHeight(), 101);
      EXPECT_EQ(form->ClientWidth(), 250);
      delete form;
      // Narrower than a sizing frame may be: the frame read last has no limits.
      std::string narrow = text;
      narrow.replace(narrow.find("250"), 3, "14");
      form = ReadForm(narrow, false);
      EXPECT_EQ(form->ClientWidth(), 14);
      delete form;
    }
  }
}

TEST_F(WidgetsTest, AChildAlignedToTheClientSharesItWithTheScrollBarsItsSiblingsBring) {
  for (int height : {5, 17, 40, 200}) {
    auto* form = MakeForm(252, 300);
    auto* client = new TTestPanel(form);
    client->SetParent(form);
    client->SetAlign(alClient);
    // Past the right edge and below the client area once it shrinks.
    auto* beyond = new TTestPanel(form);
    beyond->SetParent(form);
    beyond->SetBounds(260, 220, 28, 28);
    Pump();
    form->SetClientHeight(height);
    Pump();
    EXPECT_EQ(client->Width(), form->ClientWidth()) << height;
    EXPECT_EQ(client->Height(), form->ClientHeight()) << height;
    delete form;
  }
}

}  // namespace
}  // namespace brevan::widgetstest
