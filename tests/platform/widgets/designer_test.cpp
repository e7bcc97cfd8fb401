// The designer hook: what a designed form hands its designer, and how
// designing controls behave.
#include <gtest/gtest.h>

#include "platform/classes/converters.h"
#include "platform/user/user.h"
#include "widgetstesting.h"

namespace brevan::widgetstest {
namespace {

// Runs a form in the designing state with a recording designer attached, and checks which messages
// the designer is offered, under which sender, and what still reaches the controls. The fixture
// nests a graphic shape in a windowed panel, so a click at panel client (10, 10) falls inside the
// shape, which covers (5, 5) to (45, 35). A test decides the fate of a message through
// designer.Hook: true consumes it, false passes it on with whatever the hook changed in it. Pump
// has to run after driver input before results are read.
class Designing : public WidgetsTest {
 protected:
  Designing() {
    form = MakeForm(300, 200);
    form->SetDesigner(&designer);
    // The panel and the shape are made after this, so they join a form that is already designing.
    form->SetDesigning(true);
    panel = new TTestPanel(form);
    panel->SetBounds(10, 10, 150, 100);
    panel->SetParent(form);
    shape = new TTestShape(form);
    shape->SetBounds(5, 5, 40, 30);
    shape->SetParent(panel);
    Pump();
  }

  TForm* form;
  // As a member of the derived fixture, the designer is destroyed before the WidgetsTest base is.
  // A form still alive at that point has to let go of it, which the either-order test below
  // covers.
  TRecordingDesigner designer;
  TTestPanel* panel;
  TTestShape* shape;
};

TEST_F(Designing, TheHookConsumesAClickOnAGraphicControlInsideAPanel) {
  // Both halves of the click are consumed. Other messages, such as mouse moves, still pass
  // through.
  designer.Hook = [](TControl*, TMessage& m) {
    return m.Msg == win::WM_LBUTTONDOWN || m.Msg == win::WM_LBUTTONUP;
  };
  driver.ClickClient(panel->Handle(), 10, 10);
  Pump();
  // The graphic control is the sender, and never sees the click.
  EXPECT_TRUE(designer.Saw(shape, win::WM_LBUTTONDOWN));
  EXPECT_TRUE(designer.Saw(shape, win::WM_LBUTTONUP));
  EXPECT_FALSE(designer.Saw(panel, win::WM_LBUTTONDOWN));
  EXPECT_EQ(shape->Clicks, 0);

  // Disabled and invisible graphic controls are found too while designing.
  shape->SetEnabled(false);
  shape->Hide();
  // Cleared so that the check below cannot be met by the first click's record.
  designer.Messages.clear();
  driver.AdvanceTime(1000);  // not a double click
  driver.ClickClient(panel->Handle(), 10, 10);
  Pump();
  EXPECT_TRUE(designer.Saw(shape, win::WM_LBUTTONDOWN));

  // A message the designer lets through reaches the control.
  shape->SetEnabled(true);
  shape->Show();
  designer.Hook = nullptr;
  driver.AdvanceTime(1000);
  driver.ClickClient(panel->Handle(), 10, 10);
  Pump();
  // The count is one because the two earlier clicks were consumed before they got here.
  EXPECT_EQ(shape->Clicks, 1);
}

TEST_F(Designing, ARightClickRewrittenToALeftOneIsWhatTheControlReceives) {
  shape->ControlStyle.Include(csDesignInteractive);
  std::vector<TMouseButton> downs;
  shape->OnMouseDown = [&](TObject*, TMouseButton button, TShiftState, int, int) { downs.push_back(button); };
  // The hook edits the message in place and returns false, so the control receives the rewritten
  // one. Down and up must both be changed: a left press with a right release would not make a
  // click.
  designer.Hook = [](TControl* sender, TMessage& m) {
    if (sender->ControlStyle.Contains(csDesignInteractive)) {
      if (m.Msg == win::WM_RBUTTONDOWN) m.Msg = win::WM_LBUTTONDOWN;
      if (m.Msg == win::WM_RBUTTONUP) m.Msg = win::WM_LBUTTONUP;
    }
    return false;
  };
  driver.ClickClient(panel->Handle(), 10, 10, ButtonRight);
  Pump();
  EXPECT_EQ(downs, (std::vector<TMouseButton>{mbLeft}));
  EXPECT_EQ(shape->Clicks, 1);
}

TEST_F(Designing, WindowedControlsKeepTheirWindowsForTheDesigner) {
  // Borders and scroll bars belong to the designer.
  win::POINT corner = testing::Driver::ScreenPoint(panel->Handle(), 0, 0);
  // WM_NCHITTEST carries screen coordinates, hence the converted corner.
  EXPECT_EQ(win::SendMessage(panel->Handle(), win::WM_NCHITTEST, 0, win::MAKELPARAM(corner.x, corner.y)),
            win::HTCLIENT);
  // Never disabled, and shown even when not visible.
  panel->SetEnabled(false);
  panel->Hide();
  Pump();
  // The window and the property part ways here: Visible() keeps the false that was set, while the
  // window stays shown and enabled.
  EXPECT_TRUE(win::IsWindowEnabled(panel->Handle()));
  EXPECT_TRUE(win::IsWindowVisible(panel->Handle()));
  EXPECT_FALSE(panel->Visible());
  // The form's own caption stays the form's.
  EXPECT_NE(win::SendMessage(form->Handle(), win::WM_NCHITTEST, 0,
                             win::MAKELPARAM(form->Left() + 30, form->Top() + 8)),
            win::HTCLIENT);
}

TEST_F(Designing, TheFormTakesTheFocusItsControlsWouldGet) {
  auto* edit = new TTestEdit(form);
  edit->SetParent(panel);
  Pump();
  EXPECT_FALSE(edit->CanFocus());
  // Setting the focus through the window call goes round CanFocus, so the form has to take the
  // focus over itself.
  win::SetFocus(edit->Handle());
  Pump();
  EXPECT_EQ(win::GetFocus(), form->Handle());
  EXPECT_TRUE(designer.Saw(form, win::WM_SETFOCUS));
  EXPECT_EQ(form->ActiveControl(), nullptr);
}

TEST_F(Designing, TheGridPaintsTheBackgroundAndTheDesignerHearsOfComponents) {
  bool painted = false;
  form->OnPaint = [&](TObject*) { painted = true; };
  win::InvalidateRect(form->Handle(), nullptr, win::TRUE);
  Pump();
  // The designer's grid takes the place of the form's own painting, so OnPaint is not fired.
  EXPECT_GT(designer.GridPaints, 0);
  EXPECT_FALSE(painted);

  // Drops what the fixture's own panel and shape have caused, leaving just the life of the extra
  // shape. Its renaming is recorded apart, so making, naming and deleting it gives two
  // notifications, not three.
  designer.Notifications.clear();
  auto* extra = new TTestShape(form);
  extra->SetName("Extra");
  delete extra;
  ASSERT_EQ(designer.Notifications.size(), 2u);
  EXPECT_EQ(designer.Notifications[0].second, opInsert);
  EXPECT_EQ(designer.Notifications[1].second, opRemove);
  EXPECT_EQ(designer.Renames, (std::vector<std::string>{">Extra"}));
  // Components that are not the form's are none of its designer's business.
  delete new TForm(app);
  EXPECT_EQ(designer.Notifications.size(), 2u);
}

TEST_F(Designing, EverythingReadIntoADesignedFormIsDesigning) {
  std::string binary;
  TextToBinary("object Form2: TForm\n"
               "  object Panel1: TTestPanel\n"
               "    object Shape1: TTestShape\n"
               "    end\n"
               "  end\n"
               "end\n",
               binary);
  auto* read = new TForm(app);
  TRecordingDesigner other;
  read->SetDesigner(&other);
  // The state is set before reading, so what is checked is that components created by the reader
  // pick it up, at both levels of nesting.
  read->SetDesigning(true);
  TReadOnlyMemoryStream stream(binary.data(), static_cast<int64_t>(binary.size()));
  read->ReadFrom(stream);
  TComponent* inner = read->FindComponent("Shape1");
  ASSERT_NE(inner, nullptr);
  EXPECT_TRUE(inner->ComponentState().Contains(csDesigning));
  EXPECT_TRUE(read->FindComponent("Panel1")->ComponentState().Contains(csDesigning));
  // The form goes while its designer is still alive, and must clear the designer's pointer to it.
  delete read;
  EXPECT_EQ(other.Form(), nullptr);
}

TEST_F(WidgetsTest, ADesignerAndItsFormMayGoInEitherOrder) {
  TForm* form = MakeForm();
  {
    // The inner scope ends the designer first; the second half of the test ends the form first.
    // Whichever goes must clear the other's pointer, or a later message or destructor would use a
    // dead object.
    TRecordingDesigner designer;
    form->SetDesigner(&designer);
    EXPECT_EQ(designer.Form(), form);
  }
  EXPECT_EQ(form->Designer(), nullptr);
  // A message after the designer went does not reach it.
  driver.ClickClient(form->Handle(), 5, 5);
  Pump();

  TRecordingDesigner designer;
  form->SetDesigner(&designer);
  form->SetDesigning(true);
  delete form;
  EXPECT_EQ(designer.Form(), nullptr);
}

}  // namespace
}  // namespace brevan::widgetstest

namespace brevan::widgetstest {
namespace {

TEST_F(Designing, TheFormsCanvasDrawsOverItsChildWindows) {
  Pump();
  // Panel point (100, 50) lies clear of the shape, so the pixel is bare panel.
  const win::POINT inside = testing::Driver::ScreenPoint(panel->Handle(), 100, 50);
  const uint32_t before = driver.PixelAt(inside.x, inside.y);
  // An outline in the not mode, as the designer draws it.
  TControlCanvas* canvas = form->Canvas();
  // The not mode inverts what is on the screen, so the expected colour is the complement of the
  // one read before.
  canvas->Pen()->SetMode(pmNot);
  canvas->Brush()->SetStyle(bsClear);
  const win::POINT p = form->ScreenToClient(inside);
  // Rectangle leaves out its right and bottom edges, so p.x + 1 and p.y + 1 put the outline's
  // lower right corner exactly on p, the pixel that is read.
  canvas->Rectangle(p.x - 5, p.y - 5, p.x + 1, p.y + 1);
  // Idling gives the device context back; the picture shows the outline.
  app->HandleMessage();
  driver.RunUntilIdle();
  // Both sides are masked because the complement also sets the byte above the colour.
  EXPECT_EQ(driver.PixelAt(inside.x, inside.y) & 0xFFFFFF, ~before & 0xFFFFFF);
  EXPECT_FALSE(canvas->HandleAllocated());
}

}  // namespace
}  // namespace brevan::widgetstest

namespace brevan::widgetstest {
namespace {

TEST_F(Designing, ADesignerMayFreeTheControlItIsOffered) {
  designer.Hook = [&](TControl* sender, TMessage& m) {
    if (m.Msg == win::WM_LBUTTONDOWN && sender == shape) {
      // The hook returns false after freeing its own sender, so the dispatching code goes on and
      // must notice that the control is gone. Clearing the pointer keeps later messages from
      // matching it.
      delete shape;
      shape = nullptr;
    }
    return false;
  };
  driver.ClickClient(panel->Handle(), 10, 10);
  Pump();
  EXPECT_EQ(shape, nullptr);
  EXPECT_EQ(panel->ControlCount(), 0);
}

}  // namespace
}  // namespace brevan::widgetstest
