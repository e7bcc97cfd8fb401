#pragma once
// TApplication: the program's message loop with its idle, hint and
// exception hooks, the form factory, help requests, and the hidden window
// that owns the forms and the clipboard.
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/classes/component.h"
#include "platform/graphics/icon.h"
#include "platform/user/message.h"
#include "platform/widgets/hints.h"

namespace brevan {

class TControl;
class TCustomForm;
class TWinControl;
class TScreen;

using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;
using TShowHintEvent = std::function<void(std::string& HintStr, bool& CanShow, THintInfo& HintInfo)>;
// Opens a help page (a path); false when it could not. Tests replace it.
using THelpOpener = std::function<bool(const std::string& page)>;

class TApplication : public TComponent {
  BREVAN_CLASS(TApplication, TComponent)
  // The one application; it makes the screen object when there is none.
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  win::HWND Handle() const { return handle_; }
  // The program's icon ("APPICON" at start-up).
  TIcon* Icon() const { return icon_.get(); }
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& value);
  // The folder of help pages: page N is N.html in it.
  std::string HelpFile;
  bool HelpContext(int context);
  bool HelpOnHelp();
  THelpOpener HelpOpener;

  // Makes a form owned by the application; the first one made this way is
  // the main form.
  template <class T>
  void CreateForm(T*& reference) {
    T* form = new T(this);
    reference = form;
    FormCreated(form);
  }
  TCustomForm* MainForm() const { return mainForm_; }

  // Shows the main form and runs the loop until Terminate (closing the
  // main form) or the end of input.
  void Run();
  // Handles every waiting message, without idling.
  void ProcessMessages();
  // One message, or the idle handler and a wait when there is none.
  void HandleMessage();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // The standard exception box: the message with the title and a stop
  // icon; EAbort is never shown. HandleException asks OnException first.
  void ShowException(const std::exception& E);
  void HandleException(TObject* Sender);

  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value);
  int HintPause = 800;
  int HintHidePause = 2500;
  TColor HintColor = static_cast<int32_t>(0x80FFFF);
  void CancelHint();
  // The long part of the hint under the mouse (OnHint tells of changes).
  const std::string& Hint() const { return hint_; }
  THintWindow* HintWindow() const { return hintWindow_.get(); }

  TIdleEvent OnIdle;
  TNotifyEvent OnHint;
  TExceptionEvent OnException;
  TShowHintEvent OnShowHint;

  // From the controls: the mouse moved over a control.
  void HintMouseMessage(TControl* control, const TMessage& Message);
  void ValidateRename(TComponent* AComponent, const std::string& CurName,
                      const std::string& NewName) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend void ControlFreed(TControl* control);
  static win::LRESULT WndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
  void FormCreated(TCustomForm* form);
  bool ProcessMessage(win::MSG& msg);
  bool IsKeyMsg(win::MSG& msg);
  bool IsHintMsg(const win::MSG& msg);
  void Idle();
  void SetHint(const std::string& value);
  void HintTimerExpired();
  void ActivateHint(win::POINT cursor);
  bool OpenHelpPage(const std::string& page, const std::string& what);

  win::HWND handle_ = 0;
  std::string title_;
  TCustomForm* mainForm_ = nullptr;
  bool terminated_ = false;
  // The key whose press a control took (a short cut): its release goes too.
  win::WPARAM takenKey_ = 0;
  uint32_t keyMessages_ = 0;  // key messages offered to the controls
  bool showHint_ = true;
  std::string hint_;
  TControl* hintControl_ = nullptr;
  bool hintActive_ = false;
  std::unique_ptr<THintWindow> hintWindow_;
  std::unique_ptr<TScreen> ownScreen_;
  std::unique_ptr<TIcon> icon_ = std::make_unique<TIcon>();
};

extern TApplication* Application;

// A control is going: the application and the screen forget it.
void ControlFreed(TControl* control);
// An exception escaped a window's message: shown through the application's
// box (or the plain one before there is an application).
void HandleWindowException(TObject* Sender);

}  // namespace brevan
