/*
 * Writes component trees to form streams, reads them back and compares objects, text and bytes.
 * The helpers pass data between a component, its binary stream and the readable text, so a test
 * can start from any of the three. Most tests use one sample form that covers nested controls,
 * sub-objects, events and a reference to a component that comes later in the stream. The rest
 * cover property order, reading into an existing root, several objects in one stream, and errors.
 * Classes are found by name while reading, so the fixture registers them before each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/classes/converters.h"
#include "platform/classes/reader.h"
#include "platform/classes/registry.h"
#include "platform/classes/resheader.h"
#include "platform/classes/writer.h"
#include "testclasses.h"
#include "support/corpus.h"

namespace brevan {
namespace {

using namespace testing_classes;

std::string Write(TComponent* root) {
  TMemoryStream stream;
  {
    // The inner block ends the writer's life before the bytes are copied, so whatever it does on
    // destruction is already in the stream.
    TWriter writer(stream);
    writer.WriteRootComponent(root);
  }
  return {reinterpret_cast<char*>(stream.Memory()), static_cast<size_t>(stream.Size())};
}

std::string ToText(const std::string& binary) {
  std::string text;
  BinaryToText(binary, text);
  return text;
}

std::string FromText(const std::string& text) {
  std::string binary;
  TextToBinary(text, binary, nullptr, true);
  return binary;
}

// Without a root the reader creates one from the class named in the stream, and the caller owns
// it. With a root, that object is filled and returned, and ownership does not change.
TComponent* Read(const std::string& binary, TComponent* root = nullptr) {
  TReadOnlyMemoryStream stream(binary.data(), static_cast<int64_t>(binary.size()));
  TReader reader(stream);
  return reader.ReadRootComponent(root);
}

class Streaming : public testing::Test {
 protected:
  // Runs before each test of the fixture; registering the same classes repeatedly is allowed.
  void SetUp() override { RegisterTestClasses(); }
};

// A form with a control of every property kind, a nested child, and a
// non-visual component referred to before it is read.
std::unique_ptr<TTestForm> SampleForm() {
  auto form = std::make_unique<TTestForm>(nullptr);
  form->SetName("Form1");
  form->Left = 209;
  form->Caption = "it's";
  form->Font()->Style = {fsBold, fsUnderline};
  form->Font()->Color = clRed;
  auto* panel = new TTestControl(form.get());
  panel->SetName("Panel1");
  panel->SetParentComponent(form.get());
  // Top takes a value beyond 16 bits while Width is a Smallint, so the two exercise different
  // integer sizes.
  panel->Top = 40000;
  panel->Width = -3;
  panel->Align = alClient;
  panel->Enabled = false;
  panel->Cursor = crIBeam;
  panel->Accel = 'x';
  panel->Ratio = 0.25L;
  panel->Items()->Add("one");
  panel->Items()->Add("two");
  panel->Icon()->Data = std::string("\x00\x01\x02", 3);
  panel->SetEventName("OnClick", "PanelClick");
  panel->ModalResult = mrCancel;
  // The form owns the label but the panel is its parent. Ownership decides where its name is
  // looked up, and parentage decides where it is nested in the stream.
  auto* label = new TTestControl(form.get());
  label->SetName("Label1");
  label->SetParentComponent(panel);
  // This colour has no identifier, so it is written as the plain number 1193046.
  label->Font()->Color = 0x123456;
  label->Tag = 7;
  auto* menu = new TTestMenu(form.get());
  menu->SetName("Menu1");
  menu->AutoPopup = false;
  // The high half holds the top and the low half the left, which the writer gives as Top = 30 and
  // Left = 20.
  menu->DesignInfo = (30 << 16) | 20;
  label->PopupMenu = menu;
  return form;
}

// Properties at their defaults are left out, such as Enabled on the form, while Left and Top
// appear even at zero. The properties of Font are written under dotted names in its place. Label1
// refers to Menu1 well before the stream reaches it, and the menu's Left and Top come from
// DesignInfo.
const char* const SampleText =
    "object Form1: TTestForm\r\n"
    "  Left = 209\r\n"
    "  Top = 0\r\n"
    "  Caption = 'it'#39's'\r\n"
    "  Font.Color = clRed\r\n"
    "  Font.Height = -11\r\n"
    "  Font.Name = 'MS Sans Serif'\r\n"
    "  Font.Style = [fsBold, fsUnderline]\r\n"
    "  object Panel1: TTestControl\r\n"
    "    Left = 0\r\n"
    "    Top = 40000\r\n"
    "    Width = -3\r\n"
    "    Cursor = crIBeam\r\n"
    "    Enabled = False\r\n"
    "    Align = alClient\r\n"
    "    Accel = 'x'\r\n"
    "    Font.Height = -11\r\n"
    "    Font.Name = 'MS Sans Serif'\r\n"
    "    Font.Style = []\r\n"
    "    Items.Strings = (\r\n"
    "      'one'\r\n"
    "      'two')\r\n"
    "    Icon.Data = {000102}\r\n"
    "    ModalResult = 2\r\n"
    "    Ratio = 0.25\r\n"
    "    OnClick = PanelClick\r\n"
    "    object Label1: TTestControl\r\n"
    "      Tag = 7\r\n"
    "      Left = 0\r\n"
    "      Top = 0\r\n"
    "      Font.Color = 1193046\r\n"
    "      Font.Height = -11\r\n"
    "      Font.Name = 'MS Sans Serif'\r\n"
    "      Font.Style = []\r\n"
    "      PopupMenu = Menu1\r\n"
    "    end\r\n"
    "  end\r\n"
    "  object Menu1: TTestMenu\r\n"
    "    AutoPopup = False\r\n"
    "    Left = 20\r\n"
    "    Top = 30\r\n"
    "  end\r\n"
    "end\r\n";

TEST_F(Streaming, WriterKeepsOrderDefaultsSubObjectsAndChildren) {
  auto form = SampleForm();
  EXPECT_EQ(ToText(Write(form.get())), SampleText);
}

TEST_F(Streaming, ReadBackGivesTheSameObjectsAndBytes) {
  auto form = SampleForm();
  const std::string bytes = Write(form.get());
  std::unique_ptr<TComponent> read(Read(bytes));
  auto* root = As<TTestForm>(read.get());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "Form1");
  // Ownership is flat: the label counts among the root's components although it is nested in the
  // panel.
  ASSERT_EQ(root->ComponentCount(), 3);
  auto* panel = As<TTestControl>(root->FindComponent("panel1"));
  auto* label = As<TTestControl>(root->FindComponent("Label1"));
  auto* menu = As<TTestMenu>(root->FindComponent("Menu1"));
  ASSERT_TRUE(panel && label && menu);
  EXPECT_EQ(panel->Parent, root);
  EXPECT_EQ(label->Parent, panel);
  EXPECT_EQ(menu->Owner(), root);
  EXPECT_EQ(panel->Top, 40000);
  EXPECT_EQ(panel->Width, -3);
  EXPECT_EQ(panel->Align, alClient);
  EXPECT_FALSE(panel->Enabled);
  EXPECT_EQ(panel->Accel, 'x');
  EXPECT_EQ(panel->Ratio, 0.25L);
  EXPECT_EQ(panel->Items()->Text(), "one\r\ntwo\r\n");
  EXPECT_EQ(panel->Icon()->Data, std::string("\x00\x01\x02", 3));
  EXPECT_EQ(panel->EventName("OnClick"), "PanelClick");
  // The root publishes PanelClick: the handler is bound to it.
  ASSERT_TRUE(panel->OnClick);
  // Calling the event proves that it reaches this root and not just that something was assigned:
  // the root records the sender.
  panel->OnClick(label);
  EXPECT_EQ(root->Clicked, std::vector<TObject*>{label});
  EXPECT_EQ(int32_t(root->Font()->Color), clRed);
  EXPECT_TRUE(root->Font()->Style.Contains(fsUnderline));
  // Menu1 comes after the label in the stream, so the reference could be settled only once the
  // menu existed.
  EXPECT_EQ(label->PopupMenu, menu);
  EXPECT_EQ(menu->DesignInfo, (30 << 16) | 20);
  // Loaded runs once for each, after every reference is in place.
  EXPECT_EQ(label->LoadedCalls, 1);
  EXPECT_TRUE(label->PopupMenuSeenLoaded);
  EXPECT_FALSE(root->ComponentState().Contains(csLoading));
  EXPECT_FALSE(label->ComponentState().Contains(csReading));
  // Writing the result again must give identical bytes, which also covers the properties that are
  // not compared one by one above.
  EXPECT_EQ(Write(root), bytes);
}

TEST_F(Streaming, AReferenceFindsTheComponentBearingTheRootsNameInAnotherCase) {
  auto form = SampleForm();
  auto* menu = As<TTestMenu>(form->FindComponent("Menu1"));
  ASSERT_NE(menu, nullptr);
  // The root is not among its own components, so this name raises no duplicate error even though
  // it matches Form1 apart from case.
  menu->SetName("FORM1");
  const std::string bytes = Write(form.get());
  std::unique_ptr<TComponent> read(Read(bytes));
  auto* label = As<TTestControl>(read->FindComponent("Label1"));
  ASSERT_NE(label, nullptr);
  // The name in the reference could mean the root or the menu. The menu must win, because it was
  // the object referred to when the form was written.
  EXPECT_EQ(label->PopupMenu, read->FindComponent("FORM1"));
  EXPECT_EQ(Write(read.get()), bytes);
}

TEST_F(Streaming, OnlyMethodsOfTheEventsParametersAreBound) {
  std::unique_ptr<TComponent> read(Read(FromText("object TTestForm\r\n  OnClick = KeyPressed\r\n"
                                                 "  object B: TTestControl\r\n    OnClick = Missing\r\n"
                                                 "  end\r\nend\r\n")));
  auto* form = As<TTestForm>(read.get());
  // Neither handler can be attached, yet reading succeeds. The name is kept as text, so an event
  // that cannot be bound is not lost.
  EXPECT_FALSE(form->OnClick);
  EXPECT_FALSE(As<TTestControl>(form->FindComponent("B"))->OnClick);
  EXPECT_EQ(form->EventName("OnClick"), "KeyPressed");
  EXPECT_NE(TTestForm::StaticClass()->FindMethod("panelclick"), nullptr);
  // Methods are found on the class that publishes them and not on its ancestor, whereas letter
  // case makes no difference.
  EXPECT_EQ(TTestControl::StaticClass()->FindMethod("PanelClick"), nullptr);
}

TEST_F(Streaming, IdentifierIntegersAcceptEitherForm) {
  // The cursor is given as a number, the colour and the modal result as identifiers; all three
  // must arrive as the same integers.
  std::string text =
      "object TTestForm\r\n  Cursor = -4\r\n  Font.Color = clBtnFace\r\n  ModalResult = mrOk\r\nend\r\n";
  std::unique_ptr<TComponent> read(Read(FromText(text)));
  auto* form = As<TTestForm>(read.get());
  EXPECT_EQ(int32_t(form->Cursor), crIBeam);
  EXPECT_EQ(int32_t(form->Font()->Color), clBtnFace);
  EXPECT_EQ(int32_t(form->ModalResult), mrOk);
  // Written back: cursors and colours by name, modal results as numbers.
  std::string out = ToText(Write(form));
  EXPECT_NE(out.find("Cursor = crIBeam"), std::string::npos);
  EXPECT_NE(out.find("Font.Color = clBtnFace"), std::string::npos);
  EXPECT_NE(out.find("ModalResult = 1"), std::string::npos);
}

// Another writer's files order a component's properties their own way; they
// come back in that order, and a property set since reading stays behind its
// class neighbour (or first when none precedes it).
TEST_F(Streaming, PropertiesComeBackInTheOrderTheStreamHeldThem) {
  // Caption stands before Left, and the Font properties are split up by an event and by Top, so
  // neither the class order nor grouping by sub-object would give this text back.
  const std::string text =
      "object Form1: TTestForm\r\n"
      "  Caption = 'x'\r\n"
      "  Left = 5\r\n"
      "  Font.Style = [fsBold]\r\n"
      "  OnClick = PanelClick\r\n"
      "  Top = 7\r\n"
      "  Font.Name = 'Arial'\r\n"
      "  Font.Height = -11\r\n"
      "  object Panel1: TTestControl\r\n"
      "    Icon.Data = {0A0B}\r\n"
      "    Align = alTop\r\n"
      "    Font.Height = -11\r\n"
      "    Font.Name = 'MS Sans Serif'\r\n"
      "    Font.Style = []\r\n"
      "    Left = 1\r\n"
      "    Top = 2\r\n"
      "  end\r\n"
      "end\r\n";
  std::unique_ptr<TComponent> read(Read(FromText(text)));
  auto* form = As<TTestForm>(read.get());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(ToText(Write(form)), text);

  auto* panel = As<TTestControl>(form->FindComponent("Panel1"));
  form->Width = 9;         // after Top, its class neighbour
  form->Cursor = crIBeam;  // after Width
  form->Caption.clear();   // at its default now: not written
  panel->Tag = 3;          // nothing comes before it in the class
  panel->Enabled = false;  // after Top: what comes between in the class is not written
  // Width and Cursor go in directly after Top, even though that puts them between two Font
  // properties. For Enabled, the class neighbours Width, Cursor and Caption are at their defaults
  // on the panel, so the nearest one written before it is Top.
  EXPECT_EQ(ToText(Write(form)),
            "object Form1: TTestForm\r\n"
            "  Left = 5\r\n"
            "  Font.Style = [fsBold]\r\n"
            "  OnClick = PanelClick\r\n"
            "  Top = 7\r\n"
            "  Width = 9\r\n"
            "  Cursor = crIBeam\r\n"
            "  Font.Name = 'Arial'\r\n"
            "  Font.Height = -11\r\n"
            "  object Panel1: TTestControl\r\n"
            "    Tag = 3\r\n"
            "    Icon.Data = {0A0B}\r\n"
            "    Align = alTop\r\n"
            "    Font.Height = -11\r\n"
            "    Font.Name = 'MS Sans Serif'\r\n"
            "    Font.Style = []\r\n"
            "    Left = 1\r\n"
            "    Top = 2\r\n"
            "    Enabled = False\r\n"
            "  end\r\n"
            "end\r\n");

  // Components made since keep the class order.
  auto* label = new TTestControl(form);
  // The label was not in the stream, so no order was recorded for it, while the form and the panel
  // keep theirs.
  label->SetName("Label1");
  label->SetParentComponent(form);
  label->Caption = "c";
  label->Left = 4;
  const std::string written = ToText(Write(form));
  EXPECT_NE(written.find("  object Label1: TTestControl\r\n    Left = 4\r\n    Top = 0\r\n"
                         "    Caption = 'c'\r\n    Font.Height = -11\r\n"),
            std::string::npos)
      << written;
}

// A stream in the class's order (a template such as the new form's) changes
// nothing: after the same edits, the form read from it writes what a form
// made in code writes.
TEST_F(Streaming, AStreamInClassOrderKeepsTheClassOrderAfterEdits) {
  auto made = SampleForm();
  std::unique_ptr<TComponent> read(Read(Write(made.get())));
  // The same edits are made to both trees. They add properties, clear one back to its default and
  // replace an event's handler, so that insertion and removal are both covered.
  for (TComponent* root : {static_cast<TComponent*>(made.get()), read.get()}) {
    auto* form = As<TTestForm>(root);
    ASSERT_NE(form, nullptr);
    form->Width = 300;
    form->Align = alClient;
    form->Caption.clear();
    form->SetEventName("OnClick", "FormClick");
    auto* panel = As<TTestControl>(form->FindComponent("Panel1"));
    panel->Left = 12;
    panel->Caption = "Panel";
    // The sample had this set to False; True is the default again, so the line must vanish from
    // both texts.
    panel->Enabled = true;
    panel->Tag = 4;
  }
  EXPECT_EQ(ToText(Write(read.get())), ToText(Write(made.get())));
}

TEST_F(Streaming, ReadingIntoAnExistingRootKeepsIt) {
  TTestForm form(nullptr);
  // The stream names a class that is not registered. This is accepted because the root is supplied
  // and no object of the named class has to be made; its name and properties are still applied.
  std::string bytes = FromText("object Other: TSomethingElse\r\n  Left = 5\r\n"
                               "  object B: TTestControl\r\n  end\r\nend\r\n");
  EXPECT_EQ(Read(bytes, &form), &form);
  EXPECT_EQ(form.Left, 5);
  EXPECT_EQ(form.Name(), "Other");
  ASSERT_EQ(form.ComponentCount(), 1);
  EXPECT_EQ(form.Components(0)->Owner(), &form);
  EXPECT_EQ(form.LoadedCalls, 1);
}

TEST_F(Streaming, TheNameHookRenamesWhatIsRead) {
  TTestForm form(nullptr);
  (new TTestControl(&form))->SetName("B");
  std::string one = FromText("object B: TTestControl\r\nend\r\n");
  // Two complete streams stand one behind the other, each with its own signature.
  std::string two = one + FromText("object C: TTestMenu\r\nend\r\n");
  TReadOnlyMemoryStream stream(two.data(), static_cast<int64_t>(two.size()));
  TReader reader(stream);
  // The hook gets the name by reference before it is given to the component. B is already taken in
  // the form, so it becomes B1; without the change the duplicate name would be refused.
  reader.OnSetName = [&](TReader&, TComponent*, std::string& name) {
    if (form.FindComponent(name)) name += "1";
  };
  std::vector<std::string> names;
  // Reads objects until the stream ends and calls the function for each of them. The names it sees
  // are those the hook has left.
  reader.ReadComponents(&form, &form, [&](TComponent* c) { names.push_back(c->Name()); });
  EXPECT_EQ(names, (std::vector<std::string>{"B1", "C"}));
  EXPECT_EQ(As<TTestControl>(form.FindComponent("B1"))->Parent, &form);
}

TEST_F(Streaming, WhatWasReadBeforeAnErrorIsFinishedAndHandedOn) {
  TTestForm form(nullptr);
  // A refers to M, which is a separate object further on, and the third object fails on an unknown
  // property.
  std::string bytes = FromText("object A: TTestControl\r\n  PopupMenu = M\r\nend\r\n") +
                      FromText("object M: TTestMenu\r\nend\r\n") +
                      FromText("object B: TTestControl\r\n  Nope = 1\r\nend\r\n");
  TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
  TReader reader(stream);
  std::vector<std::string> names;
  try {
    reader.ReadComponents(&form, &form, [&](TComponent* c) { names.push_back(c->Name()); });
    ADD_FAILURE() << "read";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message, "Property Nope does not exist");
  }
  // The two complete objects are handed on despite the exception, while the failing one is neither
  // reported nor left in the form.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "M"}));
  ASSERT_EQ(form.ComponentCount(), 2);
  auto* a = As<TTestControl>(form.FindComponent("A"));
  // Finishing includes the steps that come after reading: Loaded has run once, and the reference
  // from A to M is in place.
  EXPECT_EQ(a->LoadedCalls, 1);
  EXPECT_EQ(a->PopupMenu, form.FindComponent("M"));
}

TEST_F(Streaming, ErrorsOfTheReader) {
  // An empty message marks a case that must succeed: a child without a name is valid. Width is
  // refused at 40000 because it holds 16 bits, although Top accepts that number. The two menus
  // differ only in case and so clash within the form.
  struct Case {
    std::string text, message;
  } cases[] = {
      {"object TNope\r\nend\r\n", "Class TNope not found"},
      {"object TTestForm\r\n  object TNope\r\n  end\r\nend\r\n", "Class TNope not found"},
      {"object TTestForm\r\n  Nope = 1\r\nend\r\n", "Property Nope does not exist"},
      {"object TTestForm\r\n  Font.Nope = 1\r\nend\r\n", "Property Font.Nope does not exist"},
      {"object TTestForm\r\n  Left.X = 1\r\nend\r\n", "Property Left.X does not exist"},
      {"object TTestForm\r\n  Left = 'a'\r\nend\r\n", "Invalid property value"},
      {"object TTestForm\r\n  Width = 40000\r\nend\r\n", "Invalid property value"},
      {"object TTestForm\r\n  Align = alWrong\r\nend\r\n", "Invalid property value"},
      {"object TTestForm\r\n  Font.Style = [fsStrike]\r\nend\r\n", "Invalid property value"},
      {"object TTestForm\r\n  Cursor = crNope\r\nend\r\n", "Invalid property value"},
      {"object TTestForm\r\n  Accel = 'ab'\r\nend\r\n", "Invalid property value"},
      {"object TTestForm\r\n  Icon.Data = 5\r\nend\r\n", "Invalid property value"},
      {"object TTestForm\r\n  Font = 5\r\nend\r\n", "Invalid property value"},
      {"object TTestForm\r\n  object A: TTestMenu\r\n  end\r\n  object a: TTestMenu\r\n"
       "  end\r\nend\r\n",
       "A component named a already exists"},
      {"object TTestForm\r\n  object TTestControl\r\n  end\r\nend\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string bytes = FromText(c.text);
    try {
      std::unique_ptr<TComponent> read(Read(bytes));
      EXPECT_EQ(c.message, "") << "no error";
    } catch (const Exception& e) {
      // Cases of several exception classes share this handler through their common base, so only
      // the text is compared.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // Damaged bytes.
  std::string bytes = Write(SampleForm().get());
  // The cuts fall inside the signature, right behind the root's name, in the middle, and before
  // the last byte. The second follows from 4 signature bytes, 10 for the class name and 6 for
  // "Form1", each with its length byte, which makes 20.
  for (size_t cut : {size_t{3}, size_t{20}, bytes.size() / 2, bytes.size() - 1}) {
    EXPECT_THROW(Read(bytes.substr(0, cut)), EReadError) << cut;
  }
  std::string bad = bytes;
  bad[0] = 'X';
  EXPECT_THROW(Read(bad), EReadError);
}

// A damaged file's class name may hold any byte; the message shows it whole.
TEST_F(Streaming, AClassNameWithControlBytesIsShownWholeInTheMessage) {
  using namespace std::string_literals;
  // Control bytes are shown as # with their decimal code, and # itself becomes #35 so that it
  // cannot be mistaken for the start of a code. The byte E9 is left alone. The s suffix keeps
  // embedded zeros, which a plain literal would end at.
  struct Case {
    std::string name, message;
  } cases[] = {
      {"TFo\0rm"s, "Class TFo#0rm not found"},
      {"T\x01\x1F\x7F#"s, "Class T#1#31#127#35 not found"},
      {"\0"s, "Class #0 not found"},
      {"TCaf\xE9"s, "Class TCaf\xE9 not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string named = static_cast<char>(c.name.size()) + c.name;
    // The bad name is tried as the class of the root and as that of a child below a valid root,
    // since both places look a class up.
    for (const std::string& bytes : {"TPF0"s + named + "\x01X\0\0"s,
                                     "TPF0\x09TTestForm\x01X\0"s + named + "\x01Y\0\0\0"s}) {
      try {
        std::unique_ptr<TComponent> read(Read(bytes));
        ADD_FAILURE() << "read";
      } catch (const EClassNotFound& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
      }
    }
    // A direct lookup must show the name in the same way as the reader does.
    try {
      FindClass(c.name);
      ADD_FAILURE() << "found";
    } catch (const EClassNotFound& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST_F(Streaming, CorpusFilesOfLaterVersionsOfTheFormatAreRefusedClearly) {
  BREVAN_REQUIRE_CORPUS();
  for (const char* name : {"x01.BVX", "x05.BVX"}) {
    std::ifstream in(std::string(BREVAN_CORPUS_DIR) + "/binary-other-kinds/" + name, std::ios::binary);
    std::string file{std::istreambuf_iterator<char>(in), {}};
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    // The reader expects to start at the form's signature, so the header has to be passed first.
    ASSERT_TRUE(SkipResourceHeader(stream));
    TReader reader(stream);
    try {
      delete reader.ReadRootComponent(nullptr);
      ADD_FAILURE() << name;
    } catch (const EReadError& e) {
      // Searching backwards from position 0 can match only at the start, so this tests that the
      // message begins with the phrase.
      EXPECT_EQ(std::string(e.what()).rfind("Invalid stream format", 0), 0u) << e.what();
    }
  }
}

TEST_F(Streaming, ReaderLeavesTheStreamAfterTheObject) {
  std::string bytes = Write(SampleForm().get());
  std::string twice = bytes + "tail";
  TReadOnlyMemoryStream stream(twice.data(), static_cast<int64_t>(twice.size()));
  {
    // The position is checked once the reader is gone. It must be right behind the object, so that
    // whatever follows in the same stream, here "tail", can still be read.
    TReader reader(stream);
    delete reader.ReadRootComponent(nullptr);
  }
  EXPECT_EQ(stream.Position(), static_cast<int64_t>(bytes.size()));
}

TEST_F(Streaming, ResourceHeaderIsReadOrSkipped) {
  TMemoryStream file;
  // The header goes into the stream before the data, when the size is not known yet. Finish
  // therefore has to come after the data is written; the size field then holds 4.
  TResourceHeaderWriter header(file, "dir-less name.bvx");
  file.WriteBuffer("TPF0", 4);
  header.Finish();
  std::string bytes(reinterpret_cast<char*>(file.Memory()), static_cast<size_t>(file.Size()));
  // The literal is split before DIR because D would otherwise be read as another digit of the
  // escape \x00. The name is in upper case and the total is 31 bytes.
  EXPECT_EQ(bytes, std::string("\xFF\x0A\x00" "DIR-LESS NAME.BVX\x00\x30\x10\x04\x00\x00\x00TPF0", 31));
  file.SetPosition(0);
  EXPECT_TRUE(SkipResourceHeader(file));
  // The header takes 27 bytes: 3 at the start, 17 for the name, its zero, 2 more and 4 for the
  // size.
  EXPECT_EQ(file.Position(), 27);
  TReadOnlyMemoryStream bare("TPF0", 4);
  // Without a header the skipping call reports false and leaves the position alone, so the caller
  // can read the form directly. ReadResourceHeader treats the same input as an error.
  EXPECT_FALSE(SkipResourceHeader(bare));
  EXPECT_EQ(bare.Position(), 0);
  EXPECT_THROW(ReadResourceHeader(bare), EReadError);
  // The name never ends, as no zero follows the hundred letters. This counts as having no header
  // and does not throw.
  std::string noNul = "\xFF\x0A" + std::string(1, '\0') + std::string(100, 'A');
  TReadOnlyMemoryStream longName(noNul.data(), static_cast<int64_t>(noNul.size()));
  EXPECT_FALSE(SkipResourceHeader(longName));
}

}  // namespace
}  // namespace brevan
