/*
 * Opens small forms written as text in a form editor and checks the state it leaves: the
 * selection, the eight handle windows, the marks and dots painted on the screen, and what the
 * inspector and the design centre were told. The tests call the editor directly, and Open provides
 * the form and the editor they work on. Pump lets posted messages and painting finish before a
 * test looks at moved windows. The inspector's Log keeps entries in order and is cleared where
 * just the later ones count, while Last holds the names last published.
 */
#include <algorithm>

#include "designer/handles.h"
#include "designertesting.h"
#include "platform/rtl/exceptions.h"
#include "platform/user/user.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/screen.h"
#include "support/recorder.h"

namespace brevan::designertest {
namespace {

// Edit1 covers 16 to 91 across and 16 to 41 down, the figures the handle and mark tests work from.
// Label1 sits inside Panel1 as a nested control, and the name Edit2 is left free for the naming
// test.
const std::string Buttons = FormText(
    "  object Edit1: TEdit\n    Left = 16\n    Top = 16\n    Width = 75\n    Height = 25\n"
    "  end\n"
    "  object Panel1: TPanel\n    Left = 120\n    Top = 16\n    Width = 120\n    Height = 100\n"
    "    object Label1: TLabel\n      Left = 8\n      Top = 8\n      Width = 40\n      Height = 16\n"
    "      Caption = 'Inside'\n    end\n  end\n"
    "  object Edit3: TEdit\n    Left = 16\n    Top = 120\n    Width = 75\n    Height = 25\n  end\n");

TEST_F(DesignerTest, OpeningReadsADesignedFormAndPublishesTheFormAlone) {
  Open(Buttons);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Designer(), editor.get());
  EXPECT_TRUE(form->ComponentState().Contains(csDesigning));
  EXPECT_TRUE(Find("Edit1")->ComponentState().Contains(csDesigning));
  EXPECT_EQ(form->Caption(), "NoName1");  // a new form is captioned by its name
  EXPECT_EQ(form->HelpContext(), 60);
  EXPECT_EQ(editor->Loaded, 1);
  EXPECT_EQ(editor->FormChanged, 0);
  EXPECT_TRUE(centre.ToolsVisible);
  // With nothing selected the form itself is what the inspector gets, by name.
  EXPECT_EQ(inspector.Last, std::vector<std::string>{"Form1"});
  EXPECT_EQ(std::count(FormEditors.begin(), FormEditors.end(), editor.get()), 1);
  for (int i = 0; i < 8; ++i) {
    ASSERT_NE(editor->Handle(i)->HandleWindow, 0u);
    // The eight handles share four window classes: i % 4 gives handles 1 and 5, two opposite
    // corners, the same class name. The number kept in window word 0 tells the two apart.
    EXPECT_EQ(win::GetClassName(editor->Handle(i)->HandleWindow),
              "TXControlhandle" + std::to_string(i % 4));
    EXPECT_EQ(win::GetWindowWord(editor->Handle(i)->HandleWindow, 0), i);
  }
}

TEST_F(DesignerTest, AFileKeepsItsCaptionAndMovingCountsOnlyOnceRead) {
  Open(Buttons, "forms/one.bvx", 7);
  EXPECT_EQ(form->Caption(), "Form1");
  EXPECT_EQ(editor->FileHandle, 7);
  EXPECT_EQ(FindEditorByFile("forms/one.bvx"), editor.get());
  EXPECT_EQ(FindEditorByFile("FORMS/ONE.BVX"), nullptr);
  form->SetBounds(60, 40, 320, 240);
  Pump();
  EXPECT_EQ(editor->FormChanged, 1);
  EXPECT_EQ(centre.CommandUpdates, 1);
}

TEST_F(DesignerTest, AStreamThatFailsLeavesNoForm) {
  const std::string broken = FormText("  object X1: TNoSuchClass\n  end\n");
  const int formsBefore = Screen->FormCount();
  inspector.Log.clear();
  EXPECT_THROW(Open(broken), EClassNotFound);
  EXPECT_EQ(editor->Form(), nullptr);
  // Shown while it was read, the form may already be the inspector's: the
  // inspector is told it went before it is freed.
  ASSERT_FALSE(inspector.Log.empty());
  EXPECT_EQ(inspector.Log.back(), "selection none");
  EXPECT_EQ(inspector.Current, nullptr);
  EXPECT_FALSE(centre.ToolsVisible);
  Pump();
  // Counted after the pump, and against the number taken before opening, so a half-read form still
  // on the screen's list would show as one too many.
  EXPECT_EQ(Screen->FormCount(), formsBefore);
  editor.reset();
  EXPECT_TRUE(std::find(FormEditors.begin(), FormEditors.end(), nullptr) == FormEditors.end());
  EXPECT_TRUE(FormEditors.empty());
}

TEST_F(DesignerTest, DetachingTellsTheInspectorAndHidesTheToolsAfterTheLast) {
  Open(Buttons);
  inspector.Log.clear();
  editor->DetachForm();
  // The whole log is compared, so the order counts: finish comes before the selection is
  // withdrawn.
  EXPECT_EQ(inspector.Log, (std::vector<std::string>{"finish", "selection none"}));
  EXPECT_FALSE(centre.ToolsVisible);
  EXPECT_EQ(editor->Form(), nullptr);
}

TEST_F(DesignerTest, HandlesOfA75By25ControlAt16) {
  Open(Buttons);
  editor->SelectOnly(Find("Edit1"));
  Pump();
  // A handle is 7 pixels square and centred on the control's outermost pixels, so 3 is taken from
  // each centre. Edit1's last column is 16 + 75 - 1 = 90, giving 87, and its middle is 16 + 75 / 2
  // = 53, giving 50. The order runs clockwise from the middle of the top edge to the top-left
  // corner.
  const win::POINT expected[8] = {{50, 13}, {87, 13}, {87, 25}, {87, 37},
                                  {50, 37}, {13, 37}, {13, 25}, {13, 13}};
  for (int i = 0; i < 8; ++i) {
    const win::HWND h = editor->Handle(i)->HandleWindow;
    win::RECT r;
    win::GetWindowRect(h, &r);
    const win::POINT tl = form->ScreenToClient({r.left, r.top});
    EXPECT_EQ(tl.x, expected[i].x) << i;
    EXPECT_EQ(tl.y, expected[i].y) << i;
    EXPECT_EQ(r.Width(), 7);
    EXPECT_EQ(r.Height(), 7);
    EXPECT_TRUE(win::IsWindowVisible(h));
  }
  // A handle is black on the screen.
  EXPECT_EQ(driver.PixelAt(At(53, 16).x, At(53, 16).y) & 0xFFFFFF, 0u);
}

TEST_F(DesignerTest, HandlesMadeAgainAfterTheFormsWindowWasMadeAgainTakeTheirPlaces) {
  Open(Buttons);
  editor->SelectOnly(Find("Edit1"));
  editor->AddToSelection(Find("Edit3"));
  Pump();
  // A new 3D look makes the form's window again, and the handle windows go
  // with the old one; leaving one item selected makes them again.
  form->SetCtl3D(!form->Ctl3D());
  Pump();
  editor->RemoveFromSelection(Find("Edit3"));
  Pump();
  for (int i = 0; i < 8; ++i) {
    const win::HWND h = editor->Handle(i)->HandleWindow;
    win::RECT r;
    win::GetWindowRect(h, &r);
    const win::POINT tl = form->ScreenToClient({r.left, r.top});
    const win::RECT expected = editor->HandleRect(i, Find("Edit1"));
    EXPECT_EQ(tl.x, expected.left) << i;
    EXPECT_EQ(tl.y, expected.top) << i;
    EXPECT_TRUE(win::IsWindowVisible(h)) << i;
  }
}

TEST_F(DesignerTest, AScrolledFormIsModifiedAndItsHandlesFollowTheCut) {
  Open(FormText("  object Edit1: TEdit\n    Left = 16\n    Top = 16\n    Width = 75\n    Height = 25\n  end\n"
                "  object Edit2: TEdit\n    Left = 600\n    Top = 16\n    Width = 75\n    Height = 25\n  end\n"));
  editor->SelectOnly(Find("Edit1"));
  Pump();
  inspector.Log.clear();
  // The position is stored with the form, and the selected control now
  // reaches past the left edge, where its handles are cut.
  form->HorzScrollBar()->SetPosition(14);
  Pump();
  EXPECT_NE(std::find(inspector.Log.begin(), inspector.Log.end(), "modified"), inspector.Log.end());
  for (int i = 0; i < 8; ++i) {
    // Scrolled by 14, Edit1 starts at 16 - 14 = 2, so its left handles would start at -1 and lose
    // one column.
    const win::RECT expected = editor->HandleRect(i, Find("Edit1"));
    win::RECT r;
    win::GetWindowRect(editor->Handle(i)->HandleWindow, &r);
    const win::POINT tl = form->ScreenToClient({r.left, r.top});
    // A handle cut away entirely has an empty rectangle and no place to compare.
    if (expected.IsEmpty()) continue;
    EXPECT_EQ(tl.x, expected.left) << i;
    EXPECT_EQ(r.Width(), expected.Width()) << i;
  }
}

TEST_F(DesignerTest, AControlAtTheLeftEdgeHasItsLeftHandlesCut) {
  Open(FormText("  object Edit1: TEdit\n    Left = 0\n    Top = 16\n    Width = 75\n"
                "    Height = 25\n  end\n"));
  // Centred on column 0 the handle would run from -3 to 4, and the cut leaves 0 to 4. Down, the
  // middle 16 + 25 / 2 = 28 less 3 gives 25.
  const win::RECT r = editor->HandleRect(hpLeft, Find("Edit1"));
  EXPECT_EQ(r, (win::RECT{0, 25, 4, 32}));
}

TEST_F(DesignerTest, SelectionTurnsHandlesIntoMarksAndBack) {
  Open(Buttons);
  TControl* one = Find("Edit1");
  TControl* three = Find("Edit3");
  editor->SelectOnly(one);
  inspector.Log.clear();
  editor->AddToSelection(three);
  Pump();
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(win::IsWindowVisible(editor->Handle(i)->HandleWindow));
  EXPECT_EQ(inspector.Log, std::vector<std::string>{"selection Edit1 Edit3"});
  // Already selected, or the form: nothing changes, nothing is published.
  editor->AddToSelection(three);
  editor->AddToSelection(form);
  EXPECT_EQ(inspector.Log.size(), 1u);
  editor->RemoveFromSelection(one);
  Pump();
  EXPECT_TRUE(win::IsWindowVisible(editor->Handle(0)->HandleWindow));
  EXPECT_EQ(inspector.Last, std::vector<std::string>{"Edit3"});
  // Selecting the form stands for selecting nothing: the list is emptied, and the form's name is
  // published in its place.
  editor->SelectOnly(form);
  EXPECT_TRUE(editor->Selection().empty());
  EXPECT_EQ(inspector.Last, std::vector<std::string>{"Form1"});
}

TEST_F(DesignerTest, CornerMarksAreGreySquaresInsideEachItem) {
  Open(Buttons);
  editor->SelectOnly(Find("Edit1"));
  editor->AddToSelection(Find("Edit3"));
  // Marks are drawn straight onto the screen: look before anything repaints.
  driver.RunUntilIdle();
  const uint32_t grey = 0x808080;
  // The last pixel inside is one less than the size: 16 + 75 - 1 = 90 across, 16 + 25 - 1 = 40
  // down.
  for (const win::POINT p : {win::POINT{16, 16}, {16 + 74, 16}, {16, 16 + 24}, {16 + 74, 16 + 24},
                             {16, 120}, {16 + 74, 120 + 24}}) {
    const win::POINT s = At(p.x, p.y);
    EXPECT_EQ(driver.PixelAt(s.x, s.y) & 0xFFFFFF, grey) << p.x << "," << p.y;
  }
}

TEST_F(DesignerTest, TopSelectionLeavesOutWhatASelectedContainerHolds) {
  Open(Buttons);
  editor->SelectOnly(Find("Label1"));
  editor->AddToSelection(Find("Panel1"));
  editor->AddToSelection(Find("Edit1"));
  EXPECT_EQ(Names(editor->Selection()), (std::vector<std::string>{"Label1", "Panel1", "Edit1"}));
  // Label1 drops out because its parent Panel1 is selected too, although it was selected first;
  // the others keep their order.
  EXPECT_EQ(Names(editor->TopSelection()), (std::vector<std::string>{"Panel1", "Edit1"}));
  editor->RemoveFromSelection(Find("Panel1"));
  EXPECT_EQ(Names(editor->TopSelection()), (std::vector<std::string>{"Label1", "Edit1"}));
}

TEST_F(DesignerTest, ClickTargetAndContainer) {
  Open(Buttons);
  EXPECT_EQ(editor->ClickTarget(Find("Label1")), Find("Label1"));
  EXPECT_EQ(editor->ClickTarget(form), form);
  EXPECT_EQ(editor->ContainerFor(Find("Label1")), Find("Panel1"));
  EXPECT_EQ(editor->ContainerFor(Find("Edit1")), form);
  EXPECT_EQ(editor->ContainerFor(form), form);
}

TEST_F(DesignerTest, UniqueNameTakesTheFirstFreeNumber) {
  Open(Buttons);
  auto* button = new TEdit(form);
  EXPECT_EQ(editor->UniqueName("", button), "Edit2");
  // Once this name is set, 1, 2 and 3 are taken and the next edit gets 4; panels are counted
  // apart.
  button->SetName("Edit2");
  auto* another = new TEdit(form);
  EXPECT_EQ(editor->UniqueName("", another), "Edit4");
  auto* panel = new TPanel(form);
  EXPECT_EQ(editor->UniqueName("", panel), "Panel2");
}

TEST_F(DesignerTest, MethodOperationsOfferNoHandlers) {
  Open(Buttons);
  std::vector<std::string> offered;
  editor->GetMethods(nullptr, [&](const std::string& s) { offered.push_back(s); });
  EXPECT_EQ(offered, std::vector<std::string>{"NoNamesAtAll"});
  EXPECT_EQ(editor->GetMethodName(TMethod{"Edit1Click"}), "NullName");
  EXPECT_FALSE(editor->MethodExists("Edit1Click"));
  EXPECT_FALSE(editor->CreateMethod("X", nullptr).Assigned());
  EXPECT_EQ(editor->GetPrivateDirectory(), "");
}

TEST_F(DesignerTest, ModifiedTellsTheInspectorThenMarksTheForm) {
  Open(Buttons);
  inspector.Log.clear();
  editor->Modified();
  EXPECT_EQ(inspector.Log, std::vector<std::string>{"modified"});
  EXPECT_EQ(editor->FormChanged, 1);
  EXPECT_EQ(centre.CommandUpdates, 1);
  editor->Modified();
  EXPECT_EQ(centre.CommandUpdates, 1);  // only the first change updates the commands
}

TEST_F(DesignerTest, ARemovedSelectedComponentLeavesTheSelection) {
  Open(Buttons);
  editor->SelectOnly(Find("Label1"));
  editor->AddToSelection(Find("Edit3"));
  editor->AddToSelection(Find("Panel1"));
  delete Find("Panel1");  // and the label with it
  // No pump stands between the delete and these checks, so the selection and the inspector are
  // brought up to date within the delete itself.
  EXPECT_EQ(Names(editor->Selection()), std::vector<std::string>{"Edit3"});
  EXPECT_EQ(Names(editor->TopSelection()), std::vector<std::string>{"Edit3"});
  EXPECT_EQ(inspector.Last, std::vector<std::string>{"Edit3"});
}

TEST_F(DesignerTest, SnapPointRoundsTowardsTheGrid) {
  Open(Buttons);
  // Half the grid is added and the sum is cut towards zero to a multiple of 8. So 11 gives 15 and
  // then 8, and 12 gives 16. Below zero the same steps are uneven: -11 gives -7 and then 0, -12
  // gives -8, and -19 gives -15 and then -8.
  const std::pair<int, int> cases[] = {{3, 0}, {4, 8}, {12, 16}, {11, 8}, {-4, 0}, {-11, 0},
                                       {-12, -8}, {-19, -8}, {0, 0}};
  for (auto [in, out] : cases) {
    win::POINT p{in, in};
    editor->SnapPoint(p);
    EXPECT_EQ(p.x, out) << in;
    EXPECT_EQ(p.y, out) << in;
  }
}

TEST_F(DesignerTest, GridDotsAtEveryCrossing) {
  Open(FormText(""));
  form->SetClientWidth(100);
  form->SetClientHeight(50);
  Pump();
  int dots = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x) {
      const win::POINT s = At(x, y);
      const bool black = (driver.PixelAt(s.x, s.y) & 0xFFFFFF) == 0;
      EXPECT_EQ(black, x % 8 == 0 && y % 8 == 0) << x << "," << y;
      dots += black;
    }
  // Across, 0 to 96 in steps of 8 is 13 columns; down, 0 to 48 is 7 rows, so 91 dots.
  EXPECT_EQ(dots, 13 * 7);
}

TEST_F(DesignerTest, TheCloseBoxAsksTheDesignCentreAndTheFormStays) {
  testing::Recorder recorder;
  centre.MainWindow = recorder.CreateTop("Centre", win::WS_POPUP, win::RECT{0, 0, 10, 10});
  Open(Buttons);
  recorder.Watch({WM_CLOSE_EDIT()});
  const bool stored = form->Visible();  // what the file says, kept while designed
  win::SendMessage(form->Handle(), win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
  Pump();
  // The close command is turned into a single message to the centre's main window, with the form's
  // own pointer, not its window handle, as the parameter.
  EXPECT_EQ(testing::Recorder::Log(),
            (std::vector<testing::Seen>{{centre.MainWindow, WM_CLOSE_EDIT(), 0, reinterpret_cast<win::LPARAM>(form)}}));
  EXPECT_EQ(form->Visible(), stored);
  EXPECT_TRUE(win::IsWindowVisible(form->Handle()));
  EXPECT_EQ(editor->EditedForm(), form);
  // The centre forgets the handle along with the window, so nothing later is sent to a window that
  // is gone.
  win::DestroyWindow(centre.MainWindow);
  centre.MainWindow = 0;
}

}  // namespace
}  // namespace brevan::designertest
