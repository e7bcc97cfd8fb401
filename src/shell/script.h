#pragma once
// Scripted sessions: a file of user actions (clicks, keys, typing, waits,
// pictures of the desktop, the clipboard's text, quit), each run when the
// program is idle, on either display. Mouse positions are on the screen, or
// in the client area of a window the script names, as a user aims at what
// the window shows wherever it stands.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/backend.h"
#include "platform/rtl/exceptions.h"

namespace brevan {

enum class TScriptAction { Click, Move, Drag, Key, Type, Wait, Shot, Clip, Origin, Quit };

struct TScriptCommand {
  TScriptAction Action = TScriptAction::Quit;
  int Line = 0;
  win::POINT From;  // Click, Move, Drag
  win::POINT To;    // Drag
  int Button = ButtonLeft;
  bool Double = false;
  uint8_t Modifiers = 0;  // DisplayModifier bits
  int Key = 0;            // virtual-key code
  std::string Text;       // Type: UTF-8; Shot, Clip: the file; Origin: the caption
  uint32_t Milliseconds = 0;
};

// A line that is not a command; the message names the line.
class EScriptError : public Exception {
 public:
  EScriptError(int line, const std::string& problem);
  int Line;
  const char* ClassName() const override { return "EScriptError"; }
};

// Blank lines and lines starting with '#' are skipped.
std::vector<TScriptCommand> ParseScript(const std::string& text);
// The script "shot FILE" then "quit".
std::vector<TScriptCommand> ScreenshotScript(const std::string& file);

// Stands between the window system and the real display: the script's input
// comes first, a wait is kept by the display's own clock, and the last frame
// presented is kept for pictures. The window system asks it for input only
// when it has nothing left to do (no message, no paint), in the main loop
// and in every modal one (dialogs, menus); that is the idle moment OnIdle
// is told of.
class TScriptedDisplay final : public DisplayBackend {
 public:
  explicit TScriptedDisplay(std::unique_ptr<DisplayBackend> inner);

  win::SIZE ScreenSize() const override { return inner_->ScreenSize(); }
  void Present(const Surface& desktop, const std::vector<win::RECT>& dirty) override;
  bool PollEvent(DisplayEvent& event) override;
  bool WaitEvent(DisplayEvent& event, int timeoutMs) override;
  void SetCursorShape(CursorShape shape) override { inner_->SetCursorShape(shape); }
  void SetCustomCursor(const CursorImage& image) override { inner_->SetCustomCursor(image); }
  std::string ClipboardText() override { return inner_->ClipboardText(); }
  void SetClipboardText(const std::string& utf8) override { inner_->SetClipboardText(utf8); }
  void Beep() override { inner_->Beep(); }
  uint32_t TickCount() const override { return inner_->TickCount(); }

  DisplayBackend& Inner() { return *inner_; }
  void Inject(DisplayEvent event);
  bool Injecting() const { return next_ < injected_.size(); }
  // Until then no wait for input lasts past that time.
  void WaitUntil(uint32_t tick);
  bool Waiting() const;
  // The whole desktop as last presented; null before the first frame.
  const Surface* LastDesktop() const { return desktop_; }
  std::function<void()> OnIdle;

 private:
  std::unique_ptr<DisplayBackend> inner_;
  std::vector<DisplayEvent> injected_;
  size_t next_ = 0;
  bool waiting_ = false;
  uint32_t waitEnd_ = 0;
  const Surface* desktop_ = nullptr;
};

// Runs the commands one per idle moment of the program.
class TScriptRunner {
 public:
  // Takes the display's idle moments until it is destroyed.
  TScriptRunner(std::vector<TScriptCommand> commands, TScriptedDisplay& display);
  ~TScriptRunner();
  TScriptRunner(const TScriptRunner&) = delete;
  TScriptRunner& operator=(const TScriptRunner&) = delete;

  // Runs the next command, unless a wait is still running or the input of
  // the last one is still on its way.
  void Idle();
  bool Finished() const { return next_ >= commands_.size() && paced_.empty(); }

  // "quit": the program is asked to end as when its main window is closed.
  std::function<void()> OnQuit;
  // A command that failed (a picture that cannot be written): the message
  // names the line; the script stops.
  std::function<void(const std::string&)> OnFailure;

 private:
  void Run(const TScriptCommand& command);
  void Mouse(DisplayEventKind kind, win::POINT pos, int button, uint8_t modifiers, bool paced = false);
  // Gives one event to the display now.
  void Deliver(const DisplayEvent& event);
  void KeyStroke(int key, uint8_t modifiers);
  void TypeText(const std::string& utf8);
  bool SetOrigin(const TScriptCommand& command);
  void Fail(const TScriptCommand& command, const std::string& problem);

  std::vector<TScriptCommand> commands_;
  TScriptedDisplay& display_;
  size_t next_ = 0;
  // Input given one event at each idle moment, as a hand moves the mouse:
  // the program sees every step of a drag instead of their sum.
  std::deque<DisplayEvent> paced_;
  win::POINT origin_;  // where the named window's client area starts
  bool pressed_ = false;
  uint32_t lastPress_ = 0;
};

}  // namespace brevan
