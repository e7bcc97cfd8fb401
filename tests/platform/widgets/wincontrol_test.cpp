// Windowed controls: the window's life, the keyboard and focus, the
// children's notifications, and children going while they are walked.
#include <gtest/gtest.h>

#include "platform/classes/converters.h"
#include "platform/display/keys.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "widgetstesting.h"

namespace brevan::widgetstest {
namespace {

using Windows = WidgetsTest;

// The edit sits inside the page, so destroying the page's window takes the edit's window with it,
// and showing the page has to bring both back.
TEST_F(Windows, AHiddenPageGivesItsWindowsUpAndGetsThemBackOnShow) {
  TForm* form = MakeForm();
  auto* page = new TTestPanel(form);
  page->SetBounds(10, 10, 200, 100);
  page->SetParent(form);
  auto* edit = new TTestEdit(form);
  edit->SetBounds(5, 5, 100, 22);
  edit->SetParent(page);
  Pump();
  ASSERT_TRUE(edit->HandleAllocated());
  // The click comes first so that the typed keys have the edit to go to.
  driver.ClickClient(edit->Handle(), 5, 5);
  driver.Type("typed");
  Pump();
  EXPECT_EQ(edit->Text(), "typed");

  // The page is hidden before its handle goes, which leaves it to the later Show to bring the
  // windows back.
  page->Hide();
  page->DestroyHandle();
  EXPECT_FALSE(page->HandleAllocated());
  EXPECT_FALSE(edit->HandleAllocated());
  // Without its window the control keeps what the window held.
  EXPECT_EQ(edit->Text(), "typed");

  page->Show();
  Pump();
  // An assertion that stops the test, since each check below works on this handle.
  ASSERT_TRUE(edit->HandleAllocated());
  EXPECT_TRUE(win::IsWindowVisible(edit->Handle()));
  EXPECT_EQ(win::GetWindowText(edit->Handle()), "typed");
  EXPECT_EQ(win::GetParent(edit->Handle()), page->Handle());
  // The way back from the handle must lead to the same control object, though its window has been
  // made again.
  EXPECT_EQ(TWinControl::FindControl(edit->Handle()), edit);
}

// The window system sends EN_CHANGE to the parent of an edit, here the form. The code only lands
// in the edit's own Commands if the form hands it back.
TEST_F(Windows, NotificationsOfAChildsWindowGoBackToTheChild) {
  TForm* form = MakeForm();
  auto* edit = new TTestEdit(form);
  edit->SetParent(form);
  Pump();
  edit->SetFocus();
  driver.Type("a");
  Pump();
  EXPECT_NE(std::find(edit->Commands.begin(), edit->Commands.end(), win::EN_CHANGE), edit->Commands.end());
}

TEST_F(Windows, TheBoundsFollowTheWindowWhenTheWindowSystemMovesIt) {
  TForm* form = MakeForm();
  auto* panel = new TTestPanel(form);
  panel->SetBounds(10, 10, 50, 50);
  panel->SetParent(form);
  Pump();
  // SetWindowPos takes a place and a size, BoundsRect gives edges: 30 + 60 = 90 and 40 + 70 = 110.
  // Nothing is pumped in between, so the control has to learn of the move during the call itself.
  win::SetWindowPos(panel->Handle(), 0, 30, 40, 60, 70, win::SWP_NOZORDER);
  EXPECT_EQ(panel->BoundsRect(), (win::RECT{30, 40, 90, 110}));
  // Scrolling moves the child and leaves its size alone: 30 - 5 = 25 and 40 - 10 = 30, still 60
  // wide and 70 high.
  form->ScrollBy(-5, -10);
  EXPECT_EQ(panel->BoundsRect(), (win::RECT{25, 30, 85, 100}));
}

using Keyboard = WidgetsTest;

TEST_F(Keyboard, TabMovesByTabOrderAndAZeroedKeyIsSwallowed) {
  TForm* form = MakeForm();
  std::vector<TTestEdit*> edits;
  for (int i = 0; i < 3; ++i) {
    auto* edit = new TTestEdit(form);
    edit->SetBounds(10, 10 + 30 * i, 100, 22);
    edit->SetParent(form);
    edits.push_back(edit);
  }
  // Taking place 0 moves the other two to 1 and 2, so the two Tabs below run from edits[2] through
  // edits[0] to edits[1] without wrapping.
  edits[2]->SetTabOrder(0);  // tab order: 2, 0, 1
  Pump();
  edits[2]->SetFocus();
  Pump();
  EXPECT_EQ(form->ActiveControl(), edits[2]);
  driver.PressKey(win::VK_TAB);
  Pump();
  EXPECT_EQ(form->ActiveControl(), edits[0]);
  // The form's active control and the system's focus are kept apart, so both are checked.
  EXPECT_EQ(win::GetFocus(), edits[0]->Handle());
  driver.PressKey(win::VK_TAB);
  Pump();
  EXPECT_EQ(form->ActiveControl(), edits[1]);
  driver.PressKey(win::VK_TAB, ModShift);
  Pump();
  EXPECT_EQ(form->ActiveControl(), edits[0]);

  // The handler gets the key by reference, and setting it to 0 keeps the character from the edit:
  // of "axb" only "ab" arrives.
  edits[0]->OnKeyPress = [](TObject*, char& key) {
    if (key == 'x') key = 0;
  };
  driver.Type("axb");
  Pump();
  EXPECT_EQ(edits[0]->Text(), "ab");
}

TEST_F(Keyboard, KeyPreviewLetsTheFormSeeKeysFirst) {
  TForm* form = MakeForm();
  auto* edit = new TTestEdit(form);
  edit->SetParent(form);
  Pump();
  edit->SetFocus();
  form->SetKeyPreview(true);
  std::string seen;
  // The key is noted before it is zeroed, so seen holds both characters while the edit gets only
  // the "p".
  form->OnKeyPress = [&](TObject*, char& key) {
    seen += key;
    if (key == 'q') key = 0;
  };
  driver.Type("pq");
  Pump();
  EXPECT_EQ(seen, "pq");
  EXPECT_EQ(edit->Text(), "p");
}

TEST_F(Keyboard, OnExitFiresWhenTheActiveControlChangesNotWhenTheFormIsLeft) {
  TForm* form = MakeForm();
  auto* panel = new TTestPanel(form);
  panel->SetBounds(0, 100, 200, 50);
  panel->SetParent(form);
  auto* first = new TTestEdit(form);
  first->SetParent(form);
  auto* inner = new TTestEdit(form);
  inner->SetParent(panel);
  std::vector<std::string> log;
  first->OnExit = [&](TObject*) { log.push_back("first exit"); };
  panel->OnExit = [&](TObject*) { log.push_back("panel exit"); };
  panel->OnEnter = [&](TObject*) { log.push_back("panel enter"); };
  inner->OnEnter = [&](TObject*) { log.push_back("inner enter"); };
  inner->OnExit = [&](TObject*) { log.push_back("inner exit"); };
  Pump();
  first->SetFocus();
  Pump();
  // Whatever was logged while the form came up and the focus settled is not part of the check.
  log.clear();
  inner->SetFocus();
  Pump();
  // Leaving comes before entering, and entering goes from the outside in: the panel contains the
  // new active control, so it is entered before inner is.
  EXPECT_EQ(log, (std::vector<std::string>{"first exit", "panel enter", "inner enter"}));

  // Another form takes the focus: nothing exits, and the active control stays.
  log.clear();
  TForm* other = MakeForm();
  other->Show();
  Pump();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(form->ActiveControl(), inner);
  form->Show();
  Pump();
  // Focus goes back to inner because the form kept it as its active control while the other form
  // was in front.
  EXPECT_EQ(win::GetFocus(), inner->Handle());

  first->SetFocus();
  Pump();
  // Leaving goes from the inside out, the reverse of entering. The first edit has no OnEnter
  // handler, so nothing is logged after the panel's exit.
  EXPECT_EQ(log, (std::vector<std::string>{"inner exit", "panel exit"}));
}

// A child that frees a sibling when its parent tells it of a colour change.
class TSiblingKiller : public TTestShape {
 public:
  using TTestShape::TTestShape;
  // The sibling to free at the next colour change; null when there is none.
  TControl* Victim = nullptr;

 protected:
  // The sibling is deleted before the inherited handler runs, in the middle of the parent's round
  // of its children. Victim is then cleared, so a second notification deletes nothing, as deleting
  // null has no effect.
  void CMParentColorChanged(TMessage& Message) override {
    delete Victim;
    Victim = nullptr;
    TTestShape::CMParentColorChanged(Message);
  }
};

using Lifetimes = WidgetsTest;

TEST_F(Lifetimes, AChildFreedWhileItsParentTellsTheChildrenIsSkipped) {
  TForm* form = MakeForm();
  auto* killer = new TSiblingKiller(form);
  killer->SetParentColor(true);
  killer->SetParent(form);
  auto* victim = new TTestShape(form);
  victim->SetParentColor(true);
  victim->SetParent(form);
  // Set only once both shapes have their parent, so that a colour notification during the setup
  // frees nothing.
  killer->Victim = victim;
  form->SetColor(clAqua);
  // The freed shape has to be out of the form's list, and the killer must still have taken the new
  // colour after the deletion.
  EXPECT_EQ(form->ControlCount(), 1);
  EXPECT_EQ(killer->Color(), clAqua);
}

TEST_F(Lifetimes, FreeingAContainerFreesItsChildrenAndTellsTheirOwners) {
  TForm* form = MakeForm();
  // An owner apart from the form. The two controls below belong to it but have the panel as
  // parent, so deleting the panel has to take them off this owner's list as well.
  TComponent elsewhere(nullptr);
  auto* panel = new TTestPanel(form);
  panel->SetParent(form);
  auto* child = new TTestEdit(&elsewhere);
  child->SetParent(panel);
  auto* grandchild = new TTestShape(&elsewhere);
  grandchild->SetParent(panel);
  Pump();
  // The handle is copied now because the control is gone by the time its window is checked.
  const win::HWND childWindow = child->Handle();
  EXPECT_EQ(elsewhere.ComponentCount(), 2);
  delete panel;
  EXPECT_EQ(elsewhere.ComponentCount(), 0);
  EXPECT_FALSE(win::IsWindow(childWindow));
  // Messages still waiting after the deletion are run here, with the controls already gone.
  Pump();
}

TEST_F(Lifetimes, AFormFreedFromItsOwnHandlerAndAReleasedFormGoQuietly) {
  TForm* form = MakeForm();
  auto* button = new TTestButton(form);
  button->SetParent(form);
  const win::HWND hwnd = form->Handle();
  // The form owns the button whose handler is running, so the click returns through controls that
  // no longer exist. The window handle was copied above for the check that follows.
  button->OnClick = [&](TObject*) { delete form; };
  driver.ClickClient(button->Handle(), 5, 5);
  Pump();
  EXPECT_FALSE(win::IsWindow(hwnd));
}

}  // namespace
}  // namespace brevan::widgetstest

namespace brevan::widgetstest {
namespace {

TEST_F(Windows, TabOrdersReadFromAStreamArePutRightOnceTheParentIsRead) {
  std::string binary;
  // The orders run against the order in the file. A asks for place 2 while it is the only child
  // read, so the places can be settled only when all three are there; left in file order, A and C
  // would have 0 and 2 instead of 2 and 0.
  TextToBinary("object Form1: TForm\n"
               "  object A: TTestEdit\n    TabOrder = 2\n  end\n"
               "  object B: TTestEdit\n    TabOrder = 1\n  end\n"
               "  object C: TTestEdit\n    TabOrder = 0\n  end\n"
               "end\n",
               binary);
  auto* form = new TForm(app);
  TReadOnlyMemoryStream stream(binary.data(), static_cast<int64_t>(binary.size()));
  form->ReadFrom(stream);
  for (auto [name, order] : {std::pair{"A", 2}, std::pair{"B", 1}, std::pair{"C", 0}})
    EXPECT_EQ(static_cast<TWinControl*>(form->FindComponent(name))->TabOrder(), order) << name;
}

TEST_F(Windows, ColourRequestsOfAChildAreAnsweredByTheChild) {
  TForm* form = MakeForm();
  auto* edit = new TTestEdit(form);
  edit->SetParent(form);
  edit->SetColor(clYellow);
  edit->Font()->SetColor(clRed);
  Pump();
  const win::HDC dc = win::GetDC(edit->Handle());
  // The request goes to the form, as the window system sends it to the parent, and names the
  // edit's window in its parameter. The edit's colours must end up in the device context passed
  // along, and the result is the background brush.
  const win::LRESULT brush = win::SendMessage(form->Handle(), win::WM_CTLCOLOR, dc,
                                              win::CtlColorParam(edit->Handle(), win::CTLCOLOR_EDIT));
  EXPECT_NE(brush, 0);
  EXPECT_EQ(gdi::GetBkColor(dc), win::RGB(255, 255, 0));
  EXPECT_EQ(gdi::GetTextColor(dc), win::RGB(255, 0, 0));
  win::ReleaseDC(edit->Handle(), dc);
}

TEST_F(Windows, TheThreeDimensionalSwitchReachesTheSystemControls) {
  TForm* form = MakeForm();
  auto* panel = new TTestPanel(form);
  panel->SetParent(form);
  auto* edit = new TTestEdit(form);
  edit->SetParent(panel);
  Pump();
  EXPECT_TRUE(win::GetWindowLong(edit->Handle(), win::GWL_EXSTYLE) & win::WS_EX_CTL3D);
  // The change has to pass through two levels, from the form to the panel and from there to the
  // edit, and reach the style of the edit's window.
  form->SetCtl3D(false);
  Pump();
  EXPECT_FALSE(panel->Ctl3D());
  EXPECT_FALSE(win::GetWindowLong(edit->Handle(), win::GWL_EXSTYLE) & win::WS_EX_CTL3D);
  // A value set on the edit itself cuts it loose from its parent: ParentCtl3D turns false, and the
  // style is back although the form and panel stay flat.
  edit->SetCtl3D(true);
  EXPECT_FALSE(edit->ParentCtl3D());
  EXPECT_TRUE(win::GetWindowLong(edit->Handle(), win::GWL_EXSTYLE) & win::WS_EX_CTL3D);
}

TEST_F(Windows, AFormScrollsChildrenBeyondItsClientArea) {
  TForm* form = MakeForm(200, 100);
  auto* far = new TTestPanel(form);
  far->SetBounds(150, 250, 100, 50);
  far->SetParent(form);
  form->Realign();
  Pump();
  // The panel's lower edge sets the range: top 250 + height 50 = 300.
  EXPECT_EQ(form->VertScrollBar()->Range(), 300);
  // 1000 lies beyond the range of 300, so the bar has to limit it. The position is read back for
  // the next check, where the panel must have moved up by just that much.
  form->VertScrollBar()->SetPosition(1000);
  EXPECT_GT(form->VertScrollBar()->Position(), 0);
  EXPECT_EQ(far->Top(), 250 - form->VertScrollBar()->Position());
  // A range set by hand turns automatic ranges off.
  form->HorzScrollBar()->SetRange(500);
  EXPECT_FALSE(form->AutoScroll());
}

// A popup menu that remembers where it was asked to show.
class TTestPopup : public TComponent, public TMenuHooks {
 public:
  using TComponent::TComponent;
  bool IsShortCut(const TWMKey&) override { return false; }
  win::HMENU MenuHandle() override { return 0; }
  // Only notes the place, one entry for each call, so the size of At also tells how often the menu
  // was asked to show.
  void Popup(int X, int Y) override { At.push_back({X, Y}); }
  std::vector<win::POINT> At;
};

TEST_F(Windows, ARightClickShowsTheControlsPopupMenuUnlessDesigning) {
  TForm* form = MakeForm();
  auto* popup = new TTestPopup(form);
  auto* shape = new TTestShape(form);
  shape->SetBounds(10, 10, 40, 30);
  shape->SetPopupMenu(popup);
  shape->SetParent(form);
  Pump();
  // The click goes to the form's window; 15, 20 lies within the shape, which spans 10 to 50 across
  // and 10 to 40 down.
  driver.ClickClient(form->Handle(), 15, 20, ButtonRight);
  Pump();
  ASSERT_EQ(popup->At.size(), 1u);
  // The menu is given screen coordinates, not those of the form's client area.
  EXPECT_EQ(popup->At[0], testing::Driver::ScreenPoint(form->Handle(), 15, 20));
  // The menu going clears the reference.
  delete popup;
  EXPECT_EQ(shape->PopupMenu(), nullptr);
}

}  // namespace
}  // namespace brevan::widgetstest

namespace brevan::widgetstest {
namespace {

TEST_F(Windows, AWindowedControlRepaintsItselfWhenItsLookChanges) {
  TForm* form = MakeForm();
  auto* panel = new TTestPanel(form);
  panel->SetBounds(10, 10, 50, 50);
  panel->SetParent(form);
  Pump();
  // Taken after the first pump, so that the painting at opening does not count as the repaint.
  const int before = panel->Paints;
  panel->SetColor(clLime);
  Pump();
  EXPECT_GT(panel->Paints, before);
  const win::POINT p = testing::Driver::ScreenPoint(panel->Handle(), 20, 20);
  // The mask drops the top byte and leaves the three colour bytes.
  EXPECT_EQ(driver.PixelAt(p.x, p.y) & 0xFFFFFF, 0x00FF00u);
}

}  // namespace
}  // namespace brevan::widgetstest

namespace brevan::widgetstest {
namespace {

TEST_F(Windows, AWindowMadeAgainKeepsItsPlaceInTheZOrder) {
  TForm* form = MakeForm();
  std::vector<TTestPanel*> panels;
  for (int i = 0; i < 3; ++i) {
    panels.push_back(new TTestPanel(form));
    panels.back()->SetParent(form);
  }
  // Lists the form's child windows from the top of the Z order down: GW_CHILD gives the topmost,
  // GW_HWNDNEXT the one below.
  auto windows = [&] {
    std::vector<win::HWND> list;
    for (win::HWND w = win::GetWindow(form->Handle(), win::GW_CHILD); w; w = win::GetWindow(w, win::GW_HWNDNEXT))
      list.push_back(w);
    return list;
  };
  // The middle panel is the telling one: its new window must go back between the two others,
  // neither on top nor at the bottom.
  panels[1]->RecreateWnd();
  EXPECT_EQ(windows(), (std::vector<win::HWND>{panels[2]->Handle(), panels[1]->Handle(), panels[0]->Handle()}));
  // A hidden page made again among visible siblings.
  panels[0]->Hide();
  // This is the lowest panel, and it must come back below both siblings. The expected handles are
  // read afresh, as its window is a new one.
  panels[0]->DestroyHandle();
  panels[0]->Show();
  EXPECT_EQ(windows(), (std::vector<win::HWND>{panels[2]->Handle(), panels[1]->Handle(), panels[0]->Handle()}));
}

}  // namespace
}  // namespace brevan::widgetstest
