// Controls: alignment, scaling, what follows the parent, z-order, tags.
#include <gtest/gtest.h>

#include <map>

#include "platform/classes/converters.h"
#include "platform/classes/writer.h"
#include "platform/user/user.h"
#include "widgetstesting.h"

namespace brevan::widgetstest {
namespace {

using Aligned = WidgetsTest;

win::RECT Bounds(const TControl* c) { return c->BoundsRect(); }

TEST_F(Aligned, ChildrenTakeTheirEdgesInTheClassicOrder) {
  TForm* form = MakeForm(300, 200);
  // Made in an order unlike the layout's, with a graphic control among them.
  auto* client = new TTestPanel(form);
  client->SetAlign(alClient);
  client->SetParent(form);
  auto* right = new TTestPanel(form);
  right->SetBounds(0, 0, 30, 10);
  right->SetAlign(alRight);
  right->SetParent(form);
  auto* left = new TTestShape(form);
  left->SetBounds(0, 0, 20, 10);
  left->SetAlign(alLeft);
  left->SetParent(form);
  auto* bottom = new TTestPanel(form);
  bottom->SetBounds(0, 0, 10, 25);
  bottom->SetAlign(alBottom);
  bottom->SetParent(form);
  auto* top2 = new TTestPanel(form);
  top2->SetBounds(0, 100, 10, 15);
  top2->SetAlign(alTop);
  top2->SetParent(form);
  auto* top1 = new TTestPanel(form);
  top1->SetBounds(0, 5, 10, 10);
  top1->SetAlign(alTop);
  top1->SetParent(form);

  // Tops stack in the order of their tops (top2 was placed at 0 before
  // top1 came at 5), then bottom, left, right; the client one takes the rest.
  EXPECT_EQ(Bounds(top2), (win::RECT{0, 0, 300, 15}));
  EXPECT_EQ(Bounds(top1), (win::RECT{0, 15, 300, 25}));
  EXPECT_EQ(Bounds(bottom), (win::RECT{0, 175, 300, 200}));
  EXPECT_EQ(Bounds(left), (win::RECT{0, 25, 20, 175}));
  EXPECT_EQ(Bounds(right), (win::RECT{270, 25, 300, 175}));
  EXPECT_EQ(Bounds(client), (win::RECT{20, 25, 270, 175}));
  // The window follows the object.
  win::RECT r;
  win::GetWindowRect(client->Handle(), &r);
  win::POINT origin = form->ClientOrigin();
  EXPECT_EQ(r.left - origin.x, 20);
  EXPECT_EQ(r.top - origin.y, 25);

  // Growing the form lays them out again; a hidden child gives its room up.
  form->SetClientWidth(400);
  top2->Hide();
  EXPECT_EQ(Bounds(top1), (win::RECT{0, 0, 400, 10}));
  EXPECT_EQ(Bounds(left), (win::RECT{0, 10, 20, 175}));
  EXPECT_EQ(Bounds(right), (win::RECT{370, 10, 400, 175}));
  EXPECT_EQ(Bounds(client), (win::RECT{20, 10, 370, 175}));
}

TEST_F(Aligned, AMovedControlGoesFirstAmongItsAlignment) {
  TForm* form = MakeForm(200, 100);
  auto* a = new TTestPanel(form);
  a->SetBounds(0, 0, 10, 10);
  a->SetAlign(alTop);
  a->SetParent(form);
  auto* b = new TTestPanel(form);
  b->SetBounds(0, 50, 10, 20);
  b->SetAlign(alTop);
  b->SetParent(form);
  EXPECT_EQ(b->Top(), 10);
  // Dragged above the other, it is placed first.
  b->SetTop(0);
  EXPECT_EQ(b->Top(), 0);
  EXPECT_EQ(a->Top(), 20);
}

TEST_F(Aligned, AControlWithNoExtentKeepsItsPlaceAtATieWhenReadBack) {
  // Placed live, the empty one lies at the edge the other starts at; read
  // back in child order the tie must not put it past the other. One of less
  // than no extent (a file may say so) keeps it but takes no room.
  for (int extent : {0, -1}) {
    for (TAlign align : {alTop, alBottom, alLeft, alRight}) {
      SCOPED_TRACE(::testing::Message() << "extent " << extent << ", align " << align);
      TForm* form = MakeForm(200, 100);
      auto* wide = new TTestPanel(form);
      wide->SetName("Wide");
      wide->SetBounds(0, 0, 30, 30);
      wide->SetAlign(align);
      wide->SetParent(form);
      auto* empty = new TTestShape(form);
      empty->SetName("Empty");
      empty->SetBounds(0, 0, extent, extent);
      empty->SetAlign(align);
      empty->SetParent(form);
      const bool vertical = align == alTop || align == alBottom;
      if (vertical) empty->SetTop(wide->Top() + (align == alTop ? 0 : 30 - extent));
      else empty->SetLeft(wide->Left() + (align == alLeft ? 0 : 30 - extent));
      EXPECT_EQ(vertical ? empty->Height() : empty->Width(), extent);
      EXPECT_EQ(vertical ? wide->Height() : wide->Width(), 30);
      const win::RECT wideBounds = Bounds(wide), emptyBounds = Bounds(empty);
      // The empty one takes no room: the other stands on the edge.
      const std::map<TAlign, std::pair<int, int>> edge = {{alTop, {wideBounds.top, 0}},
                                                          {alBottom, {wideBounds.bottom, 100}},
                                                          {alLeft, {wideBounds.left, 0}},
                                                          {alRight, {wideBounds.right, 200}}};
      EXPECT_EQ(edge.at(align).first, edge.at(align).second);
      TForm* read = ReadForm(WriteForm(form));
      EXPECT_EQ(Bounds(As<TControl>(read->FindComponent("Wide"))), wideBounds);
      EXPECT_EQ(Bounds(As<TControl>(read->FindComponent("Empty"))), emptyBounds);
      delete read;
      delete form;
    }
  }
}

using Scaled = WidgetsTest;

TEST_F(Scaled, ScaleByScalesSizeBoundsAndFontsButNotThePlace) {
  TForm* form = MakeForm(200, 100);
  form->Font()->SetHeight(-12);
  auto* panel = new TTestPanel(form);
  panel->SetBounds(10, 11, 101, 33);
  panel->SetParent(form);
  auto* own = new TTestShape(form);
  own->SetBounds(3, 5, 7, 9);
  own->SetParent(panel);
  own->Font()->SetHeight(-11);
  auto* inherited = new TTestShape(form);
  inherited->SetParent(panel);
  const int left = form->Left(), top = form->Top(), width = form->Width();

  form->ScaleBy(3, 2);

  EXPECT_EQ(form->Left(), left);
  EXPECT_EQ(form->Top(), top);
  EXPECT_EQ(form->Width(), MulDiv(width, 3, 2));
  // Edges scale, rounded as MulDiv rounds: 10*1.5=15, (10+101)*1.5=166.5 -> 167.
  EXPECT_EQ(Bounds(panel), (win::RECT{15, 17, 167, 66}));
  EXPECT_EQ(Bounds(own), (win::RECT{5, 8, 15, 21}));
  EXPECT_EQ(form->Font()->Height(), -18);
  EXPECT_EQ(own->Font()->Height(), -17);  // -16.5 rounds away from zero
  // A child that takes its parent's font follows it.
  EXPECT_EQ(inherited->Font()->Height(), -18);
  EXPECT_TRUE(inherited->ParentFont());
}

using Inheritance = WidgetsTest;

TEST_F(Inheritance, FontColourAndHintsFollowAParentSetLater) {
  TForm* form = MakeForm();
  form->Font()->SetName("Arial");
  form->SetShowHint(true);
  auto* panel = new TTestPanel(form);
  panel->SetParentColor(true);
  auto* shape = new TTestShape(form);
  shape->SetParentColor(true);
  shape->SetParent(panel);
  EXPECT_NE(shape->Font()->Name(), "Arial");

  panel->SetParent(form);
  EXPECT_EQ(panel->Font()->Name(), "Arial");
  EXPECT_EQ(shape->Font()->Name(), "Arial");
  EXPECT_EQ(shape->Color(), clBtnFace);
  EXPECT_TRUE(shape->ShowHint());

  // A change at the top goes down to those that follow, not to one that set its own.
  shape->Font()->SetHeight(-20);
  EXPECT_FALSE(shape->ParentFont());
  form->Font()->SetName("Courier New");
  EXPECT_EQ(panel->Font()->Name(), "Courier New");
  EXPECT_EQ(shape->Font()->Name(), "Arial");
  form->SetColor(clYellow);
  EXPECT_EQ(panel->Color(), clYellow);
  EXPECT_EQ(shape->Color(), clYellow);
}

using ZOrder = WidgetsTest;

TEST_F(ZOrder, GraphicControlsReorderAmongGraphicOnesWindowedInTheWindowOrder) {
  TForm* form = MakeForm();
  auto* s1 = new TTestShape(form);
  s1->SetParent(form);
  auto* p1 = new TTestPanel(form);
  p1->SetParent(form);
  auto* s2 = new TTestShape(form);
  s2->SetParent(form);
  auto* p2 = new TTestPanel(form);
  p2->SetParent(form);
  auto order = [&] {
    std::vector<TControl*> list;
    for (int i = 0; i < form->ControlCount(); ++i) list.push_back(form->Controls(i));
    return list;
  };
  EXPECT_EQ(order(), (std::vector<TControl*>{s1, s2, p1, p2}));
  s1->BringToFront();
  p2->SendToBack();
  EXPECT_EQ(order(), (std::vector<TControl*>{s2, s1, p2, p1}));
  // The windows follow: p1 is on top of p2.
  EXPECT_EQ(win::GetWindow(form->Handle(), win::GW_CHILD), p1->Handle());
  // The graphic control on top gets the click where both lie.
  s1->SetBounds(0, 0, 40, 30);
  s2->SetBounds(0, 0, 40, 30);
  p1->SetBounds(100, 100, 10, 10);
  p2->SetBounds(120, 100, 10, 10);
  driver.ClickClient(form->Handle(), 5, 5);
  Pump();
  EXPECT_EQ(s1->Clicks, 1);
  EXPECT_EQ(s2->Clicks, 0);
}

TEST(Tags, APointerFitsAndTheStreamCarriesTheThirtyTwoBitWord) {
  TComponent holder(nullptr);
  TComponent target(nullptr);
  holder.Tag = reinterpret_cast<intptr_t>(&target);
  EXPECT_EQ(reinterpret_cast<TComponent*>(holder.Tag), &target);

  holder.Tag = -5;
  TMemoryStream binary;
  {
    TWriter writer(binary);
    writer.WriteRootComponent(&holder);
  }
  binary.SetPosition(0);
  TMemoryStream text;
  ObjectBinaryToText(binary, text);
  const std::string written(reinterpret_cast<const char*>(text.Memory()), static_cast<size_t>(text.Size()));
  EXPECT_NE(written.find("Tag = -5"), std::string::npos) << written;
}

// The part-range types show only their own values, so a stored taCenter or
// bsSizeable is refused where a check box or a control's border reads it.
TEST(PartRanges, LeftRightAndBorderStyleNameOnlyTheirValues) {
  struct Case {
    const TTypeInfo& type;
    const char* name;
    int value;
  } cases[] = {
      {TypeInfoLeftRight, "taLeftJustify", 0},   {TypeInfoLeftRight, "taRightJustify", 1},
      {TypeInfoLeftRight, "taCenter", -1},       {TypeInfoBorderStyle, "bsNone", 0},
      {TypeInfoBorderStyle, "bsSingle", 1},      {TypeInfoBorderStyle, "bsSizeable", -1},
      {TypeInfoOf<TAlignment>(), "taCenter", 2}, {TypeInfoOf<TScrollStyle>(), "ssBoth", 3},
      {TypeInfoOf<TScrollBarKind>(), "sbVertical", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(GetEnumValue(c.type, c.name), c.value) << c.type.Name << " " << c.name;
  EXPECT_STREQ(TypeInfoLeftRight.Name, "TLeftRight");
  EXPECT_STREQ(TypeInfoBorderStyle.Name, "TBorderStyle");
}

TEST(Accelerators, TheLetterAfterASingleAmpersandIsTheCaptionsKey) {
  struct Case {
    const char* caption;
    win::WORD key;
    bool accel;
  } cases[] = {
      {"&File", 'F', true},   {"&file", 'F', true},  {"E&xit", 'X', true},     {"E&xit", 'E', false},
      {"A&&B", 'B', false},   {"A&&&B", 'B', true},  {"Save &as", 'A', true},  {"Trailing&", 'G', false},
      {"", 'A', false},       {"No key", 'N', false}, {"&1st", '1', true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsAccel(c.key, c.caption), c.accel) << c.caption << " " << char(c.key);
}

}  // namespace
}  // namespace brevan::widgetstest

namespace brevan::widgetstest {
namespace {

TEST_F(WidgetsTest, ACaptionEqualToTheNameFollowsARenameButNotWhileReading) {
  TForm* form = MakeForm();
  auto* panel = new TTestPanel(form);
  panel->SetName("Panel1");
  EXPECT_EQ(panel->Caption(), "Panel1");
  panel->SetName("Panel2");
  EXPECT_EQ(panel->Caption(), "Panel2");
  panel->SetCaption("Other");
  panel->SetName("Panel3");
  EXPECT_EQ(panel->Caption(), "Other");
  // Read from a stream, the stored caption (none here) stays.
  std::string binary;
  TextToBinary("object F: TForm\n  object Panel1: TTestPanel\n  end\nend\n", binary);
  auto* read = new TForm(app);
  TReadOnlyMemoryStream stream(binary.data(), static_cast<int64_t>(binary.size()));
  read->ReadFrom(stream);
  EXPECT_EQ(static_cast<TControl*>(read->FindComponent("Panel1"))->Caption(), "");
}

}  // namespace
}  // namespace brevan::widgetstest
