/*
 * Takes messages one at a time from the queue, offers key messages to the controls first and
 * dispatches what they leave; with nothing waiting, it goes idle and may block. Hints run on the
 * state in hintControl_ and hintActive_: a mouse message over a new control arms a timer on the
 * hidden window, its expiry shows the hint and arms a second timer, and CancelHint undoes all of
 * it. Exceptions caught in the loop and in the window procedure go to HandleException, which needs
 * to be called while the exception is still being handled.
 */
#include "platform/widgets/application.h"

#include "platform/classes/publisher.h"
#include <spawn.h>
#include <sys/wait.h>

#include "platform/display/keys.h"
#include "platform/rtl/files.h"
#include "platform/rtl/msgbox.h"
#include "platform/rtl/paths.h"
#include "platform/user/user.h"
#include "platform/widgets/form.h"
#include "platform/widgets/screen.h"

extern char** environ;

namespace brevan {

BREVAN_ABSTRACT_CLASS_INFO(TApplication)

TApplication* Application = nullptr;

namespace {

constexpr const char* ApplicationClassName = "TApplication";
// Both timers belong to the same hidden window, so WndProc tells them apart by these numbers in
// wParam.
constexpr win::WPARAM HintShowTimer = 1;
constexpr win::WPARAM HintHideTimer = 2;

// The desktop's opener, started and left to run.
bool OpenWithDesktop(const std::string& page) {
  if (!FileExists(page)) return false;
  const std::string osPath = ToOsPath(page);
  char opener[] = "xdg-open";
  // The argument list must end in a null pointer, and osPath has to outlive the spawn call because
  // argv only points into it.
  char* argv[] = {opener, const_cast<char*>(osPath.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  // Blocks until the opener exits; only a normal exit with status 0 counts as an opened page.
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What the exception box says: the message ending in a full stop.
std::string BoxText(const std::exception& E) {
  std::string text = E.what();
  // "Disk full" becomes "Disk full.", while a text already ending in a full stop is left as it is.
  if (!text.empty() && text.back() > '.') text += '.';
  return text;
}

}  // namespace

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
  Application = this;
  if (!Screen) ownScreen_ = std::make_unique<TScreen>(nullptr);
  HelpFile = ExecutableDir() + "help";
  HelpOpener = &OpenWithDesktop;
  win::WNDCLASS wc;
  // The window class outlives an application object, so a later one finds it registered and skips
  // this step.
  if (!win::GetClassInfo(0, ApplicationClassName, &wc)) {
    wc = {};
    wc.lpfnWndProc = &TApplication::WndProc;
    wc.lpszClassName = ApplicationClassName;
    win::RegisterClass(wc);
  }
  // A window without size, which serves as the target of the hint timers.
  handle_ = win::CreateWindow(ApplicationClassName, title_.c_str(), win::WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
  hintWindow_ = std::make_unique<THintWindow>(nullptr);
}

// The hint is cancelled first, while the timers' window and the hint window still exist.
TApplication::~TApplication() {
  CancelHint();
  hintWindow_.reset();
  // The forms go before the screen that lists them.
  DestroyComponents();
  if (handle_ && win::IsWindow(handle_)) win::DestroyWindow(handle_);
  ownScreen_.reset();
  if (Application == this) Application = nullptr;
}

win::LRESULT TApplication::WndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  // While CreateWindow is still running, handle_ is not yet set, so messages sent during creation
  // fall through to the default procedure.
  if (msg == win::WM_TIMER && Application && hwnd == Application->handle_) {
    try {
      if (wParam == HintShowTimer)
        Application->HintTimerExpired();
      else if (wParam == HintHideTimer)
        Application->CancelHint();
    } catch (...) {
      Application->HandleException(Application);
    }
    return 0;
  }
  return win::DefWindowProc(hwnd, msg, wParam, lParam);
}

void TApplication::SetTitle(const std::string& value) {
  title_ = value;
  if (handle_) win::SetWindowText(handle_, value.c_str());
}

void TApplication::FormCreated(TCustomForm* form) {
  if (mainForm_) return;
  // The window is made before the form is recorded, so if this throws, mainForm_ stays null and a
  // later form can still become the main one.
  form->HandleNeeded();
  mainForm_ = form;
}

void TApplication::ValidateRename(TComponent*, const std::string&, const std::string&) {
  // Forms of one file, edited and run at once, carry one name.
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // mainForm_ is a plain pointer; clearing it here keeps Run and MainForm from reaching a
  // destroyed form.
  if (Operation == opRemove && AComponent == mainForm_) mainForm_ = nullptr;
}

// The result tells whether a message was taken from the queue, not whether a handler acted on it;
// the quit message counts too.
bool TApplication::ProcessMessage(win::MSG& msg) {
  if (!win::PeekMessage(&msg, 0, 0, 0, win::PM_REMOVE)) return false;
  if (msg.message == win::WM_QUIT) {
    terminated_ = true;
    return true;
  }
  try {
    if (!IsHintMsg(msg) && !IsKeyMsg(msg)) {
      win::TranslateMessage(&msg);
      win::DispatchMessage(&msg);
    }
  } catch (...) {
    HandleException(this);
  }
  return true;
}

void TApplication::ProcessMessages() {
  win::MSG msg;
  while (ProcessMessage(msg))
    if (msg.message == win::WM_QUIT) break;
}

void TApplication::HandleMessage() {
  win::MSG msg;
  if (!ProcessMessage(msg)) Idle();
}

void TApplication::Idle() {
  // The hint follows the control under the mouse even when it does not move.
  if (hintControl_) {
    win::POINT p;
    win::GetCursorPos(&p);
    // FindControl yields only controls with a window, so a windowless child at that point is
    // looked up inside it.
    TWinControl* window = TWinControl::FindControl(win::WindowFromPoint(p));
    TControl* under = window;
    if (window) {
      if (TControl* child = window->ControlAtPos(window->ScreenToClient(p), false)) under = child;
    }
    if (under != hintControl_) {
      // This also clears hintControl_, so later idle passes skip the check until the mouse reports
      // a control again.
      CancelHint();
      SetHint("");
    }
  }
  TControlCanvas::FreeDeviceContexts();
  // Starts true so that without a handler, or with one that leaves it alone, the loop waits for
  // the next message.
  bool done = true;
  try {
    if (OnIdle) OnIdle(this, done);
  } catch (...) {
    HandleException(this);
  }
  // While the handler has more to do, come back to it instead of waiting.
  if (done) win::WaitMessage();
}

void TApplication::Run() {
  if (mainForm_) mainForm_->Show();
  while (!terminated_) HandleMessage();
}

// Only posts the quit message; terminated_ turns true when ProcessMessage takes it from the queue.
void TApplication::Terminate() { win::PostQuitMessage(0); }

bool TApplication::IsKeyMsg(win::MSG& msg) {
  if (msg.message < win::WM_KEYFIRST || msg.message > win::WM_KEYLAST) return false;
  // Keys go to the control that has captured the mouse, if there is one, and otherwise to the
  // control owning the message's window.
  win::HWND wnd = win::GetCapture();
  if (!wnd || !TWinControl::FindControl(wnd)) {
    // A window the control made for itself (a combo box's edit) stands for it.
    wnd = msg.hwnd;
    while (wnd && !TWinControl::FindControl(wnd)) wnd = win::GetParent(wnd);
    if (!wnd) return false;
  }
  const bool up = msg.message == win::WM_KEYUP || msg.message == win::WM_SYSKEYUP;
  // The release of a key taken as a short cut is swallowed once, so no control sees a release
  // without its press.
  if (up && msg.wParam == takenKey_) {
    takenKey_ = 0;
    return true;
  }
  // Tells whether other key messages came through during the send. If the count is 5 here and a
  // modal loop handles the release, it reads 6 afterwards and takenKey_ is set to 0, so a later
  // release of that key is not swallowed.
  const uint32_t before = ++keyMessages_;
  const bool taken = win::SendMessage(wnd, CN_BASE + msg.message, msg.wParam, msg.lParam) != 0;
  // A short cut that ran a modal loop saw its release there already.
  if (msg.message == win::WM_KEYDOWN || msg.message == win::WM_SYSKEYDOWN)
    takenKey_ = taken && keyMessages_ == before ? msg.wParam : 0;
  return taken;
}

// Hides the hint on keys, clicks and focus changes but returns false even then, so the message
// still reaches its control.
bool TApplication::IsHintMsg(const win::MSG& msg) {
  if (!hintActive_) return false;
  switch (msg.message) {
    case win::WM_KEYDOWN:
    case win::WM_SYSKEYDOWN:
    case win::WM_LBUTTONDOWN:
    case win::WM_RBUTTONDOWN:
    case win::WM_MBUTTONDOWN:
    case win::WM_NCLBUTTONDOWN:
    case win::WM_ACTIVATE:
    case win::WM_KILLFOCUS: CancelHint(); break;
  }
  return false;
}

void TApplication::ShowException(const std::exception& E) {
  // The window system's box, in front of the active window.
  PlatformMessageBox(BoxText(E), title_, win::MB_OK | win::MB_ICONSTOP);
}

void TApplication::HandleException(TObject* Sender) {
  try {
    // Rethrows the exception being handled to sort it by type, so this may be called only from
    // inside a catch block; elsewhere a bare throw ends the program.
    throw;
  } catch (const EAbort&) {
    // The silent abort stops an operation and is never shown.
  } catch (const std::exception& e) {
    if (OnException)
      OnException(Sender, e);
    else
      ShowException(e);
  }
}

void HandleWindowException(TObject* Sender) {
  if (Application) {
    Application->HandleException(Sender);
    return;
  }
  try {
    throw;
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    PlatformMessageBox(BoxText(e), "", win::MB_OK | win::MB_ICONSTOP);
  }
}

bool TApplication::OpenHelpPage(const std::string& page, const std::string& what) {
  if (HelpOpener && HelpOpener(page)) return true;
  PlatformMessageBox("No help is available for " + what, title_, win::MB_OK | win::MB_ICONINFORMATION);
  return false;
}

bool TApplication::HelpContext(int context) {
  // Topic 12 opens "12.html" in the HelpFile folder.
  return OpenHelpPage(HelpFile + "/" + IntToStr(context) + ".html", "topic " + IntToStr(context));
}

bool TApplication::HelpOnHelp() { return OpenHelpPage(HelpFile + "/help-on-help.html", "help on help"); }

void TApplication::SetShowHint(bool value) {
  if (showHint_ == value) return;
  showHint_ = value;
  if (!value) CancelHint();
}

void TApplication::SetHint(const std::string& value) {
  if (hint_ == value) return;
  hint_ = value;
  if (OnHint) OnHint(this);
}

void TApplication::HintMouseMessage(TControl* control, const TMessage&) {
  if (control == hintControl_) return;
  // Read before CancelHint clears it. When a hint was already showing, the next control's hint
  // follows after 50 ms instead of HintPause, 800 by default.
  const bool wasActive = hintActive_;
  CancelHint();
  hintControl_ = control;
  // The first hint text up the parents is the control's.
  std::string text;
  for (const TControl* c = control; c && text.empty(); c = c->Parent()) text = c->Hint();
  SetHint(GetLongHint(text));
  // The pop-up needs a short hint of the control's own; a text found on a parent is passed on only
  // through SetHint.
  if (showHint_ && control->ShowHint() && !GetShortHint(control->Hint()).empty())
    win::SetTimer(handle_, HintShowTimer, wasActive ? 50 : static_cast<win::UINT>(HintPause), nullptr);
}

void TApplication::HintTimerExpired() {
  // Window timers repeat, so this one is stopped to fire once per control.
  win::KillTimer(handle_, HintShowTimer);
  if (!hintControl_) return;
  win::POINT p;
  win::GetCursorPos(&p);
  ActivateHint(p);
}

// Requires hintControl_ to be set, which HintTimerExpired checks first.
void TApplication::ActivateHint(win::POINT cursor) {
  THintInfo info;
  info.HintControl = hintControl_;
  info.HintPos = {cursor.x, cursor.y + 20};
  info.HintMaxWidth = Screen ? Screen->Width() : 640;
  info.HintColor = HintColor;
  info.CursorPos = hintControl_->ScreenToClient(cursor);
  std::string text = GetShortHint(hintControl_->Hint());
  bool canShow = true;
  // The handler may change the text, place, width and colour, or refuse the hint, so everything
  // below reads info again.
  if (OnShowHint) OnShowHint(text, canShow, info);
  if (!canShow || text.empty()) return;
  win::RECT r = hintWindow_->CalcHintRect(info.HintMaxWidth, text);
  // Only the size of the calculated rectangle is used. With the cursor at 100, 200 and a text of
  // 80 by 18, the hint spans 100, 220 to 180, 238.
  r = {info.HintPos.x, info.HintPos.y, info.HintPos.x + r.Width(), info.HintPos.y + r.Height()};
  hintWindow_->SetColor(info.HintColor);
  hintWindow_->ActivateHint(r, text);
  hintActive_ = true;
  win::SetTimer(handle_, HintHideTimer, static_cast<win::UINT>(HintHidePause), nullptr);
}

void TApplication::CancelHint() {
  if (handle_ && win::IsWindow(handle_)) {
    win::KillTimer(handle_, HintShowTimer);
    win::KillTimer(handle_, HintHideTimer);
  }
  if (hintActive_ && hintWindow_ && hintWindow_->HandleAllocated())
    win::ShowWindow(hintWindow_->Handle(), win::SW_HIDE);
  hintActive_ = false;
  // Forgetting the control lets the next mouse message over that same control start a new hint,
  // also after the hide timer has run out.
  hintControl_ = nullptr;
}

void ControlFreed(TControl* control) {
  // hintControl_ is a plain pointer that Idle and the hint timer use later, so it must be dropped
  // before the control is gone.
  if (Application && Application->hintControl_ == control) Application->CancelHint();
  if (Screen) Screen->ControlFreed(control);
}

}  // namespace brevan
