// A long seeded run of gestures and commands on a form of 200 components:
// after every step the selection keeps its rules, every non-visual
// component keeps its token, and at the end the form survives a save and a
// reopen byte for byte.
#include <random>
#include <set>

#include "designer/handles.h"
#include "designer/tokens.h"
#include "designertesting.h"
#include "platform/classes/converters.h"
#include "platform/classes/writer.h"
#include "platform/dialogs/dialogs.h"
#include "platform/display/keys.h"
#include "platform/user/user.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/labels.h"

namespace brevan::designertest {
namespace {

// Each of the 19 outer panels brings ten components: itself, six children, an inner panel and two
// children of that. With ten dialogs this makes 19 * 10 + 10 = 200.
std::string TwoHundred() {
  std::string t;
  int labels = 0, edits = 0, panels = 0;
  const auto child = [&](const std::string& indent, int x, int y) {
    if ((x + y) % 2)
      return indent + "object Label" + std::to_string(++labels) + ": TLabel\n" + indent + "  Left = " +
             std::to_string(x) + "\n" + indent + "  Top = " + std::to_string(y) + "\n" + indent +
             "  Width = 30\n" + indent + "  Height = 14\n" + indent + "  Caption = 'L'\n" + indent + "end\n";
    return indent + "object Edit" + std::to_string(++edits) + ": TEdit\n" + indent + "  Left = " +
           std::to_string(x) + "\n" + indent + "  Top = " + std::to_string(y) + "\n" + indent +
           "  Width = 30\n" + indent + "  Height = 18\n" + indent + "end\n";
  };
  for (int p = 0; p < 19; ++p) {
    // Panels stand five to a row: with p at 7 the panel is in column 2 of row 1, at 8 + 240 = 248
    // across and 8 + 100 = 108 down.
    t += "  object Panel" + std::to_string(++panels) + ": TPanel\n    Left = " + std::to_string(8 + (p % 5) * 120) +
         "\n    Top = " + std::to_string(8 + (p / 5) * 100) + "\n    Width = 112\n    Height = 92\n";
    for (int c = 0; c < 6; ++c) t += child("    ", 4 + (c % 3) * 36, 4 + (c / 3) * 22);
    t += "    object Panel" + std::to_string(++panels) + ": TPanel\n      Left = 4\n      Top = 50\n"
         "      Width = 100\n      Height = 38\n";
    for (int c = 0; c < 2; ++c) t += child("      ", 4 + c * 40, 4);
    t += "    end\n  end\n";
  }
  for (int d = 0; d < 10; ++d)
    t += "  object OpenDialog" + std::to_string(d + 1) + ": TOpenDialog\n    Left = 420\n    Top = " +
         std::to_string(20 + d * 30) + "\n  end\n";
  return "object Form1: TForm\n  Left = 0\n  Top = 0\n  Width = 640\n  Height = 470\n  AutoScroll = False\n" + t + "end\n";
}

class SoakTest : public DesignerTest {
 protected:
  SoakTest() : DesignerTest() { RegisterDialogClasses(); }

  std::string Saved() {
    TMemoryStream binary;
    {
      // The writer goes out of scope before the stream is read, so anything it still holds has
      // been written out.
      TWriter writer(binary);
      writer.WriteRootComponent(form);
    }
    // The size is given because binary data may contain zero bytes, which would end a plain C
    // string.
    return {reinterpret_cast<const char*>(binary.Memory()), static_cast<size_t>(binary.Size())};
  }

  // An ASSERT leaves just the function it stands in, so the caller has to look for a fatal failure
  // after this returns.
  void CheckInvariants(int step) {
    const std::vector<TControl*>& sel = editor->Selection();
    std::set<TControl*> seen;
    for (TControl* item : sel) {
      ASSERT_TRUE(seen.insert(item).second) << step;
      ASSERT_NE(item, form) << step;
      // A non-visual component is selected through its token, and then it is the component, not
      // the token, that the form must own.
      auto* token = As<TComponentHolder>(item);
      ASSERT_EQ(token ? token->Component->Owner() : item->Owner(), form) << step;
    }
    std::vector<TControl*> top;
    for (TControl* item : sel) {
      bool under = false;
      // The expected top selection is worked out afresh by climbing from each item to the form. An
      // edit in an inner panel is left out when the outer panel is selected, even if the inner one
      // is not.
      for (TWinControl* p = item->Parent(); p && p != form; p = p->Parent()) under |= seen.contains(p);
      if (!under) top.push_back(item);
    }
    ASSERT_EQ(editor->TopSelection(), top) << step;
    std::vector<std::string> published;
    for (TControl* item : sel) published.push_back(editor->ComponentOf(item)->Name());
    if (sel.empty()) published.push_back("Form1");
    ASSERT_EQ(inspector.Last, published) << step;
    for (int i = 0; i < 8; ++i)
      ASSERT_EQ(win::IsWindowVisible(editor->Handle(i)->HandleWindow) != 0, sel.size() == 1) << step;
    for (int i = 0; i < form->ComponentCount(); ++i) {
      TComponent* c = form->Components(i);
      if (!Is<TControl>(c)) {
        ASSERT_NE(editor->TokenOf(c), nullptr) << step << " " << c->Name();
      }
    }
    ASSERT_EQ(editor->MouseState, msIdle) << step;
  }

  win::POINT Somewhere(std::mt19937& rng) {
    // Braces fix the order, x before y, so one seed gives the same points again with the same
    // library.
    return {std::uniform_int_distribution<int>(0, 630)(rng), std::uniform_int_distribution<int>(0, 440)(rng)};
  }
};

TEST_F(SoakTest, TenThousandStepsKeepTheRulesAndTheFormSurvivesSaving) {
  Open(TwoHundred(), "soak.bvx", -1);
  ASSERT_EQ(form->ComponentCount(), 19 * 10 + 10);
  std::mt19937 rng(1234);
  for (int step = 0; step < 10000; ++step) {
    // The ranges below act as percentages: 30 clicks, 25 drags, 5 escapes, then deleting,
    // clipboard and ordering commands, and 10 placings.
    const int what = std::uniform_int_distribution<int>(0, 99)(rng);
    const win::POINT a = Somewhere(rng), b = Somewhere(rng);
    const win::POINT sa = At(a.x, a.y), sb = At(b.x, b.y);
    driver.AdvanceTime(1000);
    if (what < 30) {
      driver.Click(sa.x, sa.y, ButtonLeft, what < 8 ? ModShift : 0);
    } else if (what < 55) {
      LiveDrag = what % 2;
      FullIntersect = what % 3 == 0;
      // The first move goes an eighth of the way and can start a gesture, the second travels, and
      // the third repeats the end so that the travel is complete.
      const win::POINT near{sa.x + (sb.x - sa.x) / 8, sa.y + (sb.y - sa.y) / 8};
      driver.MoveTo(sa.x, sa.y);
      driver.Press();
      Pump();
      for (const win::POINT p : {near, sb, sb}) {
        driver.MoveTo(p.x, p.y);
        Pump();
      }
      driver.Release();
    } else if (what < 60) {
      driver.PressKey(win::VK_ESCAPE);
      driver.Click(sa.x, sa.y, ButtonRight);
    } else if (what < 64) {
      driver.PressKey(win::VK_DELETE);
    } else if (what < 70) {
      if (!editor->Selection().empty()) editor->CopySelection();
    } else if (what < 76) {
      // Pasting stops at 320 components, so copies of copies cannot keep multiplying.
      if (form->ComponentCount() < 320) editor->PasteClipboard();
    } else if (what < 78) {
      if (!editor->Selection().empty()) editor->CutSelection();
    } else if (what < 82) {
      editor->AlignSelectionToGrid();
    } else if (what < 86) {
      editor->BringSelectionToFront();
    } else if (what < 90) {
      editor->SendSelectionToBack();
    } else {
      static const TClass placed[] = {TEdit::StaticClass(), TPanel::StaticClass(), TLabel::StaticClass(),
                                      TOpenDialog::StaticClass()};
      // For 90 to 99 the remainder picks the class, and odd values also drag: 91 draws an open
      // dialog, 93 a panel, while edits and labels are placed by a click.
      centre.Picked = placed[what % 4];
      driver.MoveTo(sa.x, sa.y);
      driver.Press();
      Pump();
      if (what % 2) {
        driver.MoveTo(sb.x, sb.y);
        Pump();
      }
      driver.Release();
    }
    Pump();
    CheckInvariants(step);
    if (HasFatalFailure()) return;
  }
  LiveDrag = 0;
  FullIntersect = 0;
  // Saved while the editor still has its form, for the form is not used after the reset.
  const std::string first = Saved();
  std::string text;
  BinaryToText(first, text);
  editor.reset();
  Pump();
  Open(text, "again.bvx", 5);
  std::string again;
  BinaryToText(Saved(), again);
  // Compared as text, so that a difference reads as the line it is on.
  EXPECT_EQ(again, text);
}

}  // namespace
}  // namespace brevan::designertest
