// Forms: close actions, modal loops, release, the exception box, stored
// layouts, reading and writing, and the screen's list.
#include <gtest/gtest.h>

#include "platform/classes/converters.h"
#include "platform/classes/publisher.h"
#include "platform/classes/registry.h"
#include "platform/classes/writer.h"
#include "platform/rtl/resources.h"
#include "platform/user/user.h"
#include "widgetstesting.h"

namespace brevan::widgetstest {
namespace {

using Closing = WidgetsTest;

// A fresh form is closed by a posted WM_CLOSE for each action, and the window itself is asked what
// became of it.
TEST_F(Closing, TheCloseActionDecidesWhatHappens) {
  // The flags visible and minimized are compared when the window survives; for caFree the loop
  // goes on before it reads them.
  struct Case {
    TCloseAction action;
    bool visible, minimized, freed;
  };
  const Case cases[] = {
      {caNone, true, false, false},
      {caHide, false, false, false},
      {caMinimize, true, true, false},
      {caFree, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.action));
    TForm* form = MakeForm();
    // Kept because the form pointer is dead after caFree, while the handle can still be asked
    // whether its window exists.
    const win::HWND hwnd = form->Handle();
    bool hidden = false;
    form->OnHide = [&](TObject*) { hidden = true; };
    // The form proposes caHide and the handler replaces it with the action of the case. The
    // captured locals outlive the form, which ends within its own turn of the loop.
    form->OnClose = [&](TObject*, TCloseAction& action) {
      EXPECT_EQ(action, caHide);
      action = c.action;
    };
    win::PostMessage(hwnd, win::WM_CLOSE, 0, 0);
    Pump();
    // Freeing waits for the current message to end.
    EXPECT_EQ(!win::IsWindow(hwnd), c.freed);
    if (c.freed) {
      EXPECT_TRUE(hidden);  // a visible form runs OnHide before it goes
      continue;
    }
    EXPECT_EQ(win::IsWindowVisible(hwnd) != 0, c.visible);
    EXPECT_EQ(win::IsIconic(hwnd) != 0, c.minimized);
    // The caFree case has left the loop's body already; a delete there would free the form a
    // second time.
    delete form;
  }
}

TEST_F(Closing, OnCloseQueryCanRefuseAndTheMainFormEndsTheProgram) {
  TForm* main = nullptr;
  // CreateForm fills in the variable it is given, and the first form made this way becomes the
  // main form. The second one does not displace it.
  app->CreateForm(main);
  EXPECT_EQ(app->MainForm(), main);
  TForm* second = nullptr;
  app->CreateForm(second);
  EXPECT_EQ(app->MainForm(), main);
  main->Show();
  Pump();
  // Shared with the handler by reference, so the same handler first refuses and later agrees.
  bool allow = false;
  main->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = allow; };
  main->Close();
  Pump();
  EXPECT_FALSE(app->Terminated());
  EXPECT_TRUE(main->Visible());
  allow = true;
  // The second form still exists, but closing the main form is enough to end the program.
  main->Close();
  Pump();
  EXPECT_TRUE(app->Terminated());
}

TEST_F(Closing, ReleasingTwiceOrFreeingInOwnHandlerIsHarmless) {
  TForm* form = MakeForm();
  const win::HWND hwnd = form->Handle();
  auto* button = new TTestButton(form);
  button->SetParent(form);
  // A control that frees itself from its own click.
  button->OnClick = [&](TObject* sender) { delete sender; };
  // The button is gone before its own click has been fully handled, so the code that called the
  // handler must not touch it afterwards. A count of 0 shows that it also left its parent's list.
  driver.ClickClient(button->Handle(), 5, 5);
  Pump();
  EXPECT_EQ(form->ControlCount(), 0);

  // Three requests for one form: two releases and a message posted by hand. The first to be
  // handled frees the form, and the rest must find nothing left to free.
  form->Release();
  form->Release();
  win::PostMessage(hwnd, CM_RELEASE, 0, 0);
  Pump();
  EXPECT_FALSE(win::IsWindow(hwnd));
}

using Modal = WidgetsTest;

TEST_F(Modal, ShowModalAnswersTheButtonsModalResult) {
  // Not made with MakeForm, which returns a form already on screen: ShowModal has to do the
  // showing itself.
  auto* form = new TForm(app);
  form->SetBounds(50, 50, 200, 150);
  auto* ok = new TTestButton(form);
  ok->ModalResult = mrOk;
  ok->SetBounds(10, 10, 75, 25);
  ok->SetParent(form);
  TForm* other = MakeForm();
  int idles = 0;
  // The modal loop idles as the main loop does: the click comes from there.
  app->OnIdle = [&](TObject*, bool& done) {
    // Just the first idle clicks. The click has to come from inside the loop, since ShowModal does
    // not return before the form is closed.
    if (++idles == 1) {
      // The other windows are disabled while the form is up.
      EXPECT_FALSE(win::IsWindowEnabled(other->Handle()));
      driver.ClickClient(ok->Handle(), 5, 5);
    }
    // Tells the loop that there is no more idle work, so it may wait for the next message.
    done = true;
  };
  // The click passes the button's ModalResult to the form, which ends the loop and becomes the
  // answer.
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(win::IsWindowEnabled(other->Handle()));
  EXPECT_GT(idles, 0);

  // Closed by its close box, it answers mrCancel.
  app->OnIdle = nullptr;
  // The close is posted, so it waits in the queue until the modal loop runs. The form is shown for
  // the second time, and the mrOk of the first round must not be answered again.
  form->OnShow = [&](TObject*) { win::PostMessage(form->Handle(), win::WM_CLOSE, 0, 0); };
  EXPECT_EQ(form->ShowModal(), mrCancel);
}

TEST_F(Modal, AModalFormFreedByItsOwnButtonEndsItsLoopQuietly) {
  auto* form = new TForm(app);
  form->SetBounds(50, 50, 200, 150);
  auto* button = new TTestButton(form);
  button->SetParent(form);
  // Deletes the form together with the button whose click is running, while ShowModal is still on
  // the stack. The loop has to notice that its form is gone before it reads anything from it.
  button->OnClick = [&](TObject*) { delete form; };
  bool clicked = false;
  app->OnIdle = [&](TObject*, bool& done) {
    // The button is dead after the first click; the flag keeps later idles from using its pointer.
    if (!clicked) driver.ClickClient(button->Handle(), 5, 5);
    clicked = true;
    done = true;
  };
  // The form can no longer be asked for its result, so the answer is mrCancel.
  EXPECT_EQ(form->ShowModal(), mrCancel);
  // Compares the addresses and does not follow the dead pointer.
  EXPECT_NE(Screen->ActiveForm(), form);
}

using Exceptions = WidgetsTest;

TEST_F(Exceptions, AnExceptionInAClickHandlerShowsTheBoxAndEAbortNothing) {
  TForm* form = MakeForm();
  auto* button = new TTestButton(form);
  button->SetParent(form);
  // The exception leaves the handler and has to be caught on the way back to the message loop, or
  // the test program would end here.
  button->OnClick = [](TObject*) { throw EConvertError("'x' is not a valid integer value"); };
  driver.ClickClient(button->Handle(), 5, 5);
  Pump();
  // The box gets the program's title, and a full stop is added to a message that has none.
  EXPECT_EQ(boxes, (std::vector<std::string>{"Widgets: 'x' is not a valid integer value. [stop]"}));

  boxes.clear();
  bool aborted = false;
  button->OnClick = [&](TObject*) {
    // Set before Abort, so a quiet abort can be told from a click that did not arrive.
    aborted = true;
    Abort();
  };
  driver.AdvanceTime(1000);  // not a double click
  driver.ClickClient(button->Handle(), 5, 5);
  Pump();
  EXPECT_TRUE(aborted);
  EXPECT_TRUE(boxes.empty());
  // The program goes on.
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  driver.AdvanceTime(1000);
  driver.ClickClient(button->Handle(), 5, 5);
  Pump();
  EXPECT_EQ(clicks, 1);
}

// A window of the program built from its stored layout.
class TLayoutForm : public TForm {
  BREVAN_CLASS(TLayoutForm, TForm)
  explicit TLayoutForm(TComponent* AOwner) : TForm(AOwner) {
    // Set before the layout is read, so the event is counted whenever it comes. The test wants
    // exactly one call.
    OnCreate = [this](TObject*) { ++Created; };
    ReadLayout();
  }
  // Both fields start as null, and reading the layout fills them with the components of the same
  // names.
  TTestButton* OkButton = nullptr;
  TTestPanel* Panel1 = nullptr;
  int Created = 0;
  int Clicks = 0;
  void OkButtonClick(TObject*) { ++Clicks; }
};

// Names in a layout are matched with those published here: the two fields by component name, the
// method by the name given for OnClick. Stored(false) keeps the fields from being written as
// properties.
BREVAN_PUBLISHED(TLayoutForm) {
  p.Property<&TLayoutForm::OkButton>("OkButton").Stored(false);
  p.Property<&TLayoutForm::Panel1>("Panel1").Stored(false);
  p.Method<&TLayoutForm::OkButtonClick>("OkButtonClick");
}

// No layout is registered for this class, so its constructor raises.
class TMissingLayoutForm : public TForm {
  BREVAN_CLASS(TMissingLayoutForm, TForm)
  explicit TMissingLayoutForm(TComponent* AOwner) : TForm(AOwner) { ReadLayout(); }
};
BREVAN_CLASS_INFO(TMissingLayoutForm)

const std::string& LayoutBytes() {
  // Built at the first call and kept until the program ends, because the resource entry points
  // into these bytes and does not own them.
  static const std::string bytes = [] {
    std::string binary;
    // OkButton sits inside Panel1, so a field must also be bound when its component is not a
    // direct child of the form.
    TextToBinary("object LayoutForm: TLayoutForm\n"
                 "  Left = 20\n"
                 "  Top = 30\n"
                 "  Caption = 'Stored'\n"
                 "  ClientHeight = 120\n"
                 "  ClientWidth = 200\n"
                 "  object Panel1: TTestPanel\n"
                 "    Align = alTop\n"
                 "    object OkButton: TTestButton\n"
                 "      Caption = 'OK'\n"
                 "      OnClick = OkButtonClick\n"
                 "    end\n"
                 "  end\n"
                 "end\n",
                 binary);
    return binary;
  }();
  return bytes;
}

TEST_F(WidgetsTest, AStoredLayoutBindsFieldsAndEventsByName) {
  // The resource goes by the class name in capitals. The entry is static like its bytes, so both
  // stay valid after the test.
  static const ResourceEntry entry{ResourceType::RCData, "TLAYOUTFORM",
                                   reinterpret_cast<const uint8_t*>(LayoutBytes().data()),
                                   LayoutBytes().size()};
  RegisterResources(&entry, 1);
  TLayoutForm* form = nullptr;
  app->CreateForm(form);
  ASSERT_NE(form->Panel1, nullptr);
  ASSERT_NE(form->OkButton, nullptr);
  EXPECT_EQ(form->OkButton->Parent(), form->Panel1);
  EXPECT_EQ(form->Caption(), "Stored");
  EXPECT_EQ(form->ClientWidth(), 200);
  // The layout gives no width for the panel. The 200 comes from alTop and the form's client width,
  // which is right only if aligning waits for the form's size.
  EXPECT_EQ(form->Panel1->Width(), 200);  // aligned once read
  EXPECT_EQ(form->Created, 1);
  // Calls the event directly, which proves that the name in the layout led to the method of this
  // very form.
  form->OkButton->OnClick(form->OkButton);
  EXPECT_EQ(form->Clicks, 1);

  TMissingLayoutForm* missing = nullptr;
  try {
    app->CreateForm(missing);
    // Reached when no exception came. The handler below would not catch an error of another class
    // either.
    FAIL() << "a missing layout must raise";
  } catch (const EResNotFound& e) {
    EXPECT_STREQ(e.what(), "Resource TMISSINGLAYOUTFORM not found");
  }
}

std::string WriteText(TComponent* root) {
  TMemoryStream binary;
  {
    // The writer has a block of its own, so it is destroyed, with whatever it still buffers
    // written out, before the stream is read.
    TWriter writer(binary);
    writer.WriteRootComponent(root);
  }
  // Writing leaves the position at the end, and the conversion reads from the current one.
  binary.SetPosition(0);
  TMemoryStream text;
  ObjectBinaryToText(binary, text);
  return std::string(reinterpret_cast<const char*>(text.Memory()), static_cast<size_t>(text.Size()));
}

TEST_F(WidgetsTest, AFormReadFromAStreamKeepsItsClassNameAndItsPropertyOrder) {
  // The form is a plain TForm, so TSampleForm has to be remembered as a name and written back. The
  // order of the properties counts too, since the whole text is compared.
  const std::string source =
      "object Sample: TSampleForm\n"
      "  Left = 209\n"
      "  Top = 151\n"
      "  AutoScroll = False\n"
      "  Caption = 'Sample'\n"
      "  ClientHeight = 153\n"
      "  ClientWidth = 232\n"
      "  Font.Color = clBlack\n"
      "  Font.Height = -13\n"
      "  Font.Name = 'Arial'\n"
      "  Font.Style = []\n"
      "  PixelsPerInch = 96\n"
      "  Position = poScreenCenter\n"
      "  PrintScale = poNone\n"
      "  Scaled = False\n"
      "  TextHeight = 16\n"
      "  object Panel1: TTestPanel\n"
      "    Left = 8\n"
      "    Top = 8\n"
      "    Width = 100\n"
      "    Height = 50\n"
      "    Cursor = crCross\n"
      "    Hint = 'Tip|Longer tip'\n"
      "    Caption = 'Panel1'\n"
      "    TabOrder = 0\n"
      "    IsControl = True\n"
      "  end\n"
      "end\n";
  std::string binary;
  TextToBinary(source, binary);
  auto* form = new TForm(app);
  TReadOnlyMemoryStream stream(binary.data(), static_cast<int64_t>(binary.size()));
  form->ReadFrom(stream);
  EXPECT_EQ(form->ClientHeight(), 153);
  std::string written = WriteText(form);
  // Each CR becomes a line feed, so a CR LF pair turns into two.
  for (char& c : written)
    if (c == '\r') c = '\n';
  std::string lines;
  // Of two line feeds in a row the first is dropped, which leaves one for each line end. Blank
  // lines would vanish as well, but the source has none.
  for (size_t i = 0; i < written.size(); ++i)
    if (!(written[i] == '\n' && i + 1 < written.size() && written[i + 1] == '\n')) lines += written[i];
  EXPECT_EQ(lines, source);
}

TEST_F(WidgetsTest, TheNewFormTemplateIsWrittenBackByteForByte) {
  TMemoryStream file;
  file.LoadFromFile(std::string(BREVAN_SOURCE_DIR) + "/resources/forms/NEW.TXT");
  const std::string text(reinterpret_cast<const char*>(file.Memory()), static_cast<size_t>(file.Size()));
  std::string binary;
  TextToBinary(text, binary);
  // Read as the form editor reads it: designing, so the stored place stays.
  TRecordingDesigner designer;
  TForm* form = DesignedForm(designer, binary);
  EXPECT_TRUE(win::IsWindowVisible(form->Handle()));
  // Centring on the screen would have moved the form away from 209. The stored place and
  // poScreenCenter must both survive, or the bytes written would differ.
  EXPECT_EQ(form->Left(), 209);
  EXPECT_FALSE(form->Icon()->Empty());
  EXPECT_EQ(form->Position(), poScreenCenter);
  TMemoryStream written;
  {
    TWriter writer(written);
    writer.WriteRootComponent(form);
  }
  // Both strings carry their length, so zero bytes in the data do not end the comparison early.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(written.Memory()), static_cast<size_t>(written.Size())),
            binary);
  delete form;
}

TEST_F(WidgetsTest, ApplicationFormsMayShareTheirStoredName) {
  std::string binary;
  TextToBinary("object Same: TForm\nend\n", binary);
  // Two components of one owner may not normally share a name; forms owned by the application are
  // the exception.
  auto* first = new TForm(app);
  auto* second = new TForm(app);
  TReadOnlyMemoryStream s1(binary.data(), static_cast<int64_t>(binary.size()));
  first->ReadFrom(s1);
  // The first stream has been read to its end, so the second form gets a new one over the same
  // bytes.
  TReadOnlyMemoryStream s2(binary.data(), static_cast<int64_t>(binary.size()));
  second->ReadFrom(s2);
  EXPECT_EQ(first->Name(), "Same");
  EXPECT_EQ(second->Name(), "Same");
}

TEST_F(WidgetsTest, TheScreenListsFormsByActivationNotByZOrder) {
  TForm* a = MakeForm();
  TForm* b = MakeForm();
  // The forms are activated one after the other with a pump in between, so b is the latest and
  // stands first in the list.
  win::SetActiveWindow(a->Handle());
  Pump();
  win::SetActiveWindow(b->Handle());
  Pump();
  ASSERT_GE(Screen->FormCount(), 2);
  EXPECT_EQ(Screen->Forms(0), b);
  EXPECT_EQ(Screen->Forms(1), a);
  EXPECT_EQ(Screen->ActiveForm(), b);
  // Sent behind without activating anything: the list stays.
  b->SendToBack();
  Pump();
  EXPECT_EQ(win::GetActiveWindow(), b->Handle());
  EXPECT_EQ(Screen->Forms(0), b);
  // Shows that b really went behind; otherwise the unchanged list would prove nothing.
  EXPECT_NE(win::GetTopWindow(0), b->Handle());
  // Brought to the front, a form is activated.
  a->BringToFront();
  Pump();
  EXPECT_EQ(win::GetActiveWindow(), a->Handle());
  EXPECT_EQ(Screen->Forms(0), a);
  // Makes b the first again, so that its deletion has to bring a back to the front of the list.
  win::SetActiveWindow(b->Handle());
  Pump();
  delete b;
  EXPECT_EQ(Screen->Forms(0), a);
}

}  // namespace
}  // namespace brevan::widgetstest

namespace brevan::widgetstest {
namespace {

TEST_F(WidgetsTest, BadInputIsAClearErrorAndLeavesNothingBroken) {
  std::string binary;
  TextToBinary("object F: TForm\n  object Panel1: TTestPanel\n    object Shape1: TTestShape\n    end\n  end\nend\n",
               binary);
  // Cuts within the data and one just before its end, where merely the closing marks of the object
  // lists are lost. That short loss must be reported as well.
  for (size_t cut : {binary.size() / 3, binary.size() / 2, binary.size() - 3}) {
    auto* form = new TForm(app);
    TReadOnlyMemoryStream stream(binary.data(), static_cast<int64_t>(cut));
    EXPECT_THROW(form->ReadFrom(stream), EReadError) << cut;
    // Part of the test: a form that was read halfway must still be destroyed without trouble.
    delete form;
  }
  TForm* form = MakeForm();
  auto* outer = new TTestPanel(form);
  outer->SetParent(form);
  auto* inner = new TTestPanel(form);
  inner->SetParent(outer);
  // The inner panel is already a child of the outer one, so this would close a circle of parents,
  // and a walk up the parents would not end. A control as its own parent is the shortest such
  // circle.
  EXPECT_THROW(outer->SetParent(inner), EInvalidOperation);
  EXPECT_THROW(outer->SetParent(outer), EInvalidOperation);
  // The refusal comes before anything is changed, so the old parent is still in place.
  EXPECT_EQ(outer->Parent(), form);
  form->ScaleBy(1, 0);  // no scale at all rather than nonsense
  EXPECT_EQ(outer->Width(), 100);
}

}  // namespace
}  // namespace brevan::widgetstest
