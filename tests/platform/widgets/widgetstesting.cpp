/*
 * Publishes and registers a few small controls so that form texts can name them, and carries forms
 * between text, binary and live components. Reading turns text into binary and then into a new
 * form owned by app; writing takes the opposite way, through memory. A static object registers the
 * classes at start-up, before a test can read a form that names them. The designer notes each
 * message it is asked about and then lets Hook decide whether it is consumed.
 */
#include "widgetstesting.h"

#include "platform/classes/converters.h"
#include "platform/classes/publisher.h"
#include "platform/classes/registry.h"
#include "platform/classes/writer.h"
#include "platform/user/user.h"

namespace brevan::widgetstest {

// The defaults of Color and ParentColor repeat what the constructor sets, so a new panel counts as
// unchanged in both.
BREVAN_PUBLISHED(TTestPanel) {
  p.Property<&TTestPanel::Align, &TTestPanel::SetAlign>("Align").Default(alNone);
  p.Property<&TTestPanel::Caption, &TTestPanel::SetCaption>("Caption").OfType(TypeInfoCaption);
  p.Property<&TTestPanel::Color, &TTestPanel::SetColor>("Color")
      .Default(clBtnFace)
      .Stored<&TTestPanel::IsColorStored>();
  p.Property<&TTestPanel::Font, &TTestPanel::SetFont>("Font").Stored<&TTestPanel::IsFontStored>();
  p.Property<&TTestPanel::ParentColor, &TTestPanel::SetParentColor>("ParentColor").Default(false);
  p.Property<&TTestPanel::ParentFont, &TTestPanel::SetParentFont>("ParentFont").Default(true);
  p.Property<&TTestPanel::TabOrder, &TTestPanel::SetTabOrder>("TabOrder").OfType(TypeInfoTabOrder).Default(-1);
  p.Property<&TTestPanel::Visible, &TTestPanel::SetVisible>("Visible").Default(true);
  p.Event<&TTestPanel::OnClick>("OnClick");
}

BREVAN_PUBLISHED(TTestShape) {
  p.Property<&TTestShape::Align, &TTestShape::SetAlign>("Align").Default(alNone);
  p.Property<&TTestShape::Color, &TTestShape::SetColor>("Color").Default(clWindow);
  p.Property<&TTestShape::Visible, &TTestShape::SetVisible>("Visible").Default(true);
  p.Event<&TTestShape::OnClick>("OnClick");
}

BREVAN_PUBLISHED(TTestEdit) {
  p.Property<&TTestEdit::TabOrder, &TTestEdit::SetTabOrder>("TabOrder").OfType(TypeInfoTabOrder).Default(-1);
  p.Property<&TTestEdit::Text, &TTestEdit::SetText>("Text").OfType(TypeInfoCaption);
  // OnKeyPress names its own event type because its handler takes the key by reference besides the
  // sender.
  p.Event<&TTestEdit::OnKeyPress>("OnKeyPress", TypeInfoKeyPressEvent);
  p.Event<&TTestEdit::OnExit>("OnExit");
}

BREVAN_PUBLISHED(TTestButton) {
  p.Property<&TTestButton::Caption, &TTestButton::SetCaption>("Caption").OfType(TypeInfoCaption);
  p.Event<&TTestButton::OnClick>("OnClick");
}

namespace {
struct Registration {
  Registration() {
    RegisterClasses({TForm::StaticClass(), TTestPanel::StaticClass(), TTestShape::StaticClass(),
                     TTestEdit::StaticClass(), TTestButton::StaticClass()});
  }
} registration;
}  // namespace

TTestPanel::TTestPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  // csAcceptsControls lets the panel hold other controls. csOpaque is a promise to cover its whole
  // area, which Paint keeps by filling the client rectangle.
  ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks};
  SetBounds(0, 0, 100, 50);
  SetParentColor(false);
  SetColor(clBtnFace);
}

void TTestPanel::Paint() {
  ++Paints;
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
}

TTestShape::TTestShape(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 40, 30);
  SetParentColor(false);
  SetColor(clRed);
}

void TTestShape::Click() {
  // Counted ahead of the inherited call, so an OnClick handler already finds the new number.
  ++Clicks;
  TGraphicControl::Click();
}

void TTestShape::Paint() {
  ++Paints;
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
}

TTestEdit::TTestEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 80, 22);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

void TTestEdit::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  // The window system's edit class is put in after the inherited parameters are filled in, and the
  // styles below are added to the inherited ones instead of replacing them.
  CreateSubClass(Params, win::EditClassName);
  Params.Style |= win::WS_BORDER | win::ES_AUTOHSCROLL;
}

void TTestEdit::Dispatch(TMessage& Message) {
  // The high word of WParam is the edit's notification code. It is noted before the inherited
  // handling, so the list keeps the order in which the codes arrive.
  if (Message.Msg == CN_COMMAND) Commands.push_back(win::HIWORD(Message.WParam));
  TWinControl::Dispatch(Message);
}

TTestButton::TTestButton(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

void TTestButton::Click() {
  // An OnClick handler may delete the button. The guard tells whether that happened, and the
  // return below keeps ModalResult from being read out of a deleted object.
  TLifeGuard guard = Guard();
  TCustomControl::Click();
  if (guard.Gone()) return;
  // mrNone leaves the form alone; another value is handed to the form the button stands on, if
  // there is one.
  if (ModalResult != mrNone)
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(ModalResult);
}

bool TRecordingDesigner::IsDesignMsg(TControl* Sender, TMessage& Message) {
  // Noted before Hook is asked, so consumed messages are on record too. Without a Hook nothing is
  // consumed.
  Messages.push_back({Sender, Message.Msg});
  return Hook ? Hook(Sender, Message) : false;
}

bool TRecordingDesigner::Saw(TControl* sender, win::UINT msg) const {
  // Looks through everything recorded since Messages was last cleared, so a test interested in one
  // step clears it first.
  for (const Offered& m : Messages)
    if (m.Sender == sender && m.Msg == msg) return true;
  return false;
}

std::string WidgetsTest::Binary(const std::string& text) {
  std::string binary;
  TextToBinary(text, binary);
  return binary;
}

TForm* WidgetsTest::ReadBinary(const std::string& binary) {
  auto* form = new TForm(app);
  TReadOnlyMemoryStream stream(binary.data(), static_cast<int64_t>(binary.size()));
  form->ReadFrom(stream);
  return form;
}

TForm* WidgetsTest::DesignedForm(TRecordingDesigner& designer, const std::string& binary) {
  auto* form = new TForm(app);
  // The designer and the designing state are set before the form is shown or read, so its
  // components are designed from the start.
  form->SetDesigner(&designer);
  form->SetDesigning(true);
  form->Show();
  if (!binary.empty()) {
    TReadOnlyMemoryStream stream(binary.data(), static_cast<int64_t>(binary.size()));
    form->ReadFrom(stream);
    Pump();
  }
  return form;
}

TForm* WidgetsTest::ReadForm(const std::string& text, bool show) {
  // With show false the form is returned without its messages being pumped, so a caller can write
  // it back just as it was read.
  TForm* form = ReadBinary(Binary(text));
  if (show) {
    form->Show();
    Pump();
  }
  return form;
}

std::string WidgetsTest::WriteBinary(TComponent* root) {
  TMemoryStream out;
  {
    // The writer's scope ends before the memory is looked at, so anything it writes out at its end
    // is included.
    TWriter writer(out);
    writer.WriteRootComponent(root);
  }
  return std::string(reinterpret_cast<const char*>(out.Memory()), static_cast<size_t>(out.Size()));
}

std::string WidgetsTest::WriteForm(TComponent* root) {
  std::string text;
  BinaryToText(WriteBinary(root), text);
  // Without carriage returns the text can be compared directly with the literals in the tests,
  // whose lines end in LF.
  std::erase(text, '\r');
  return text;
}

}  // namespace brevan::widgetstest
