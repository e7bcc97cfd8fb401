/*
 * Builds message and input dialogs in code, without a stored layout, and runs them modally.
 * CreateMessageDialog measures the text first, since the button row and the form's size follow
 * from it, and hands the finished form to its caller. MessageDlg and ShowMessage build on it,
 * while InputQuery lays out its own form from the same helpers. Each control is owned by its form,
 * so freeing the form frees them all.
 */
#include "platform/dialogs/msgdlg.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/gdi/text.h"
#include "platform/syscontrols/messagebox.h"
#include "platform/widgets/application.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/form.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/screen.h"

namespace brevan {

namespace {

constexpr int Margin = 8;
constexpr int IconSize = 32;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonSpacing = 6;

// The icon of a message's kind, as the window system's boxes draw it.
class TMessageIcon : public TGraphicControl {
 public:
  TMessageIcon(TComponent* AOwner, win::UINT icon) : TGraphicControl(AOwner), icon_(icon) {
    SetBounds(0, 0, IconSize, IconSize);
  }

 protected:
  void Paint() override { win::DrawMessageBoxIcon(Canvas()->Handle(), icon_, 0, 0); }

 private:
  win::UINT icon_;
};

struct ButtonKind {
  const char* Caption;
  int32_t Result;
};
// Indexed by TMsgDlgBtn, so the entries must keep the order of that enum. Help has mrNone, so
// pressing it doesn't end the modal loop.
constexpr ButtonKind buttonKinds[] = {
    {"&Yes", mrYes},      {"&No", mrNo},        {"OK", mrOk},         {"Cancel", mrCancel}, {"&Help", mrNone},
    {"&Abort", mrAbort},  {"&Retry", mrRetry},  {"&Ignore", mrIgnore}, {"&All", mrAll},
};

std::string Caption(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return "Warning";
    case mtError: return "Error";
    case mtInformation: return "Information";
    case mtConfirmation: return "Confirm";
    case mtCustom: break;
  }
  // Reached for mtCustom; the caption is empty while there is no Application.
  return Application ? Application->Title() : std::string();
}

win::UINT IconOf(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return win::MB_ICONEXCLAMATION;
    case mtError: return win::MB_ICONHAND;
    case mtInformation: return win::MB_ICONASTERISK;
    case mtConfirmation: return win::MB_ICONQUESTION;
    case mtCustom: break;
  }
  // 0 stands for no icon; CreateMessageDialog then also leaves out the space for it.
  return 0;
}

// A dialog form of the program's own: no stored layout, centred.
TForm* NewDialogForm(const std::string& caption) {
  auto* form = new TForm(Application);
  form->SetBorderStyle(bsDialog);
  form->SetPosition(poScreenCenter);
  form->SetCaption(caption);
  form->Font()->SetName("MS Sans Serif");
  // A negative height gives the height of the characters rather than of the line cell; 11 pixels
  // are about 8 points at 96 dots per inch.
  form->Font()->SetHeight(-11);
  return form;
}

TButton* NewButton(TForm* form, const std::string& caption, int32_t result) {
  auto* button = new TButton(form);
  button->SetCaption(caption);
  button->SetModalResult(result);
  button->SetBounds(0, 0, ButtonWidth, ButtonHeight);
  button->SetParent(form);
  return button;
}

// The size of a text wrapped at a width, in the form's font.
win::RECT TextBounds(TForm* form, const std::string& text, int maxWidth) {
  // DT_CALCRECT draws nothing but rewrites r with the measured width and height. DT_NOPREFIX keeps
  // an ampersand as text, in step with the label, which has its accelerators switched off.
  win::RECT r{0, 0, maxWidth, 0};
  gdi::DrawText(form->Canvas()->Handle(), text.c_str(), &r,
                gdi::DT_CALCRECT | gdi::DT_WORDBREAK | gdi::DT_NOPREFIX | gdi::DT_EXPANDTABS);
  return r;
}

}  // namespace

TForm* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
  // Held by a unique_ptr while it is built, so that an exception on the way frees the form and its
  // controls.
  std::unique_ptr<TForm> form(NewDialogForm(Caption(DlgType)));
  const win::UINT icon = IconOf(DlgType);
  // Text wraps at half the screen's width but never below 100 pixels; a screen 1024 wide gives
  // 512. Without a Screen the width is 320.
  const int maxTextWidth = std::max(Screen ? Screen->Width() / 2 : 320, 100);
  const win::RECT text = TextBounds(form.get(), Msg, maxTextWidth);
  // With an icon the text starts at 8 + 32 + 8 + 2 = 50, without one at 8.
  const int textLeft = Margin + (icon ? IconSize + Margin + 2 : 0);
  const int textHeight = std::max<int>(text.bottom, 8);
  // The button row lies below the taller of icon and text. With an icon and a text 13 high that is
  // 8 + 32 + 8 + 4 = 52.
  const int top = Margin + std::max(icon ? IconSize : 0, textHeight) + Margin + 4;

  if (icon) {
    auto* image = new TMessageIcon(form.get(), icon);
    image->SetBounds(Margin, Margin, IconSize, IconSize);
    image->SetParent(form.get());
  }
  auto* label = new TLabel(form.get());
  label->SetName("Message");
  label->SetAutoSize(false);
  label->SetWordWrap(true);
  label->SetShowAccelChar(false);
  label->SetCaption(Msg);
  // A text lower than the icon is centred beside it: at 13 high it moves down by (32 - 13) / 2 =
  // 9. A taller one starts level with the icon.
  label->SetBounds(textLeft, Margin + (icon && textHeight < IconSize ? (IconSize - textHeight) / 2 : 0),
                   text.right, textHeight);
  label->SetParent(form.get());

  std::vector<TButton*> buttons;
  // The last choice may be a button that isn't in the set. No button is then marked, and the focus
  // goes to the first one further down. With OK alone, that button is both default and cancel.
  const TMsgDlgBtn defaultButton = Buttons.Contains(mbOK) ? mbOK : Buttons.Contains(mbYes) ? mbYes : mbRetry;
  const TMsgDlgBtn cancelButton = Buttons.Contains(mbCancel) ? mbCancel : Buttons.Contains(mbNo) ? mbNo : mbOK;
  for (int b = mbYes; b <= mbAll; ++b) {
    const auto kind = static_cast<TMsgDlgBtn>(b);
    if (!Buttons.Contains(kind)) continue;
    TButton* button = NewButton(form.get(), buttonKinds[b].Caption, buttonKinds[b].Result);
    button->SetDefault(kind == defaultButton);
    button->SetCancel(kind == cancelButton);
    if (kind == mbHelp) {
      // The handler keeps the plain pointer because the unique_ptr gives the form up on return.
      // The button belongs to the form, so the pointer lasts as long as the button. The help
      // context is read at the click, since MessageDlg sets it after the form is built.
      TForm* owner = form.get();
      button->OnClick = [owner](TObject*) {
        if (Application) Application->HelpContext(owner->HelpContext());
      };
    }
    if (kind == defaultButton) form->SetActiveControl(button);
    buttons.push_back(button);
  }
  // The spacing after the last button is taken off: three buttons need 3 * 81 - 6 = 237. With no
  // buttons the result is -6, which the maximum below discards.
  const int rowWidth = static_cast<int>(buttons.size()) * (ButtonWidth + ButtonSpacing) - ButtonSpacing;
  // textLeft already holds the left margin. A text ending at 110 over three buttons gives 237 + 16
  // = 253, and the row then starts at 8.
  const int clientWidth = std::max(textLeft + static_cast<int>(text.right), rowWidth) + 2 * Margin;
  int left = (clientWidth - rowWidth) / 2;
  for (TButton* button : buttons) {
    button->SetBounds(left, top, ButtonWidth, ButtonHeight);
    left += ButtonWidth + ButtonSpacing;
  }
  if (!form->ActiveControl() && !buttons.empty()) form->SetActiveControl(buttons.front());
  form->SetClientWidth(clientWidth);
  form->SetClientHeight(top + (buttons.empty() ? 0 : ButtonHeight) + Margin + 2);
  // From here on the caller must free the form.
  return form.release();
}

int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx) {
  std::unique_ptr<TForm> form(CreateMessageDialog(Msg, DlgType, Buttons));
  form->SetHelpContext(HelpCtx);
  // The answer is the modal result of the button, and the form is freed on return.
  return form->ShowModal();
}

void ShowMessage(const std::string& Msg) { MessageDlg(Msg, mtCustom, TMsgDlgButtons{mbOK}, 0); }

bool InputQuery(const std::string& ACaption, const std::string& APrompt, std::string& Value) {
  std::unique_ptr<TForm> form(NewDialogForm(ACaption));
  constexpr int clientWidth = 270;
  auto* prompt = new TLabel(form.get());
  prompt->SetCaption(APrompt);
  prompt->SetBounds(Margin, Margin, clientWidth - 2 * Margin, 13);
  prompt->SetParent(form.get());
  auto* edit = new TEdit(form.get());
  // Placed from the prompt's own height, and the buttons in turn from the edit's, so a change
  // above moves what is below.
  edit->SetBounds(Margin, prompt->Top() + prompt->Height() + 5, clientWidth - 2 * Margin, 21);
  edit->SetMaxLength(255);
  edit->SetText(Value);
  edit->SetParent(form.get());
  const int top = edit->Top() + edit->Height() + 15;
  TButton* ok = NewButton(form.get(), "OK", mrOk);
  ok->SetDefault(true);
  // The pair is centred with one spacing between: OK covers 57 to 132 and Cancel 138 to 213 of the
  // 270 pixels.
  ok->SetBounds(clientWidth / 2 - ButtonWidth - ButtonSpacing / 2, top, ButtonWidth, ButtonHeight);
  TButton* cancel = NewButton(form.get(), "Cancel", mrCancel);
  cancel->SetCancel(true);
  cancel->SetBounds(clientWidth / 2 + ButtonSpacing / 2, top, ButtonWidth, ButtonHeight);
  form->SetClientWidth(clientWidth);
  form->SetClientHeight(top + ButtonHeight + Margin + 2);
  form->SetActiveControl(edit);
  // The given text is selected so that typing replaces it.
  edit->SelectAll();
  // Value is written only after OK, which InputBox relies on.
  if (form->ShowModal() != mrOk) return false;
  Value = edit->Text();
  return true;
}

std::string InputBox(const std::string& ACaption, const std::string& APrompt, const std::string& Default) {
  std::string value = Default;
  // The answer can be ignored, because on a cancel value still holds Default.
  InputQuery(ACaption, APrompt, value);
  return value;
}

}  // namespace brevan
