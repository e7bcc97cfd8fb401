// Scripted sessions.
#include "shell/script.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/display/keys.h"
#include "platform/display/png.h"
#include "platform/user/geometry.h"
#include "platform/user/input.h"
#include "platform/user/window.h"

namespace brevan {

namespace {

// Works byte by byte. The cast to unsigned char is needed because tolower is undefined for
// negative values, which bytes above 127 can be.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct NamedKey {
  const char* name;
  int key;
};

constexpr NamedKey kKeys[] = {
    {"enter", win::VK_RETURN}, {"escape", win::VK_ESCAPE}, {"tab", win::VK_TAB},
    {"delete", win::VK_DELETE}, {"insert", win::VK_INSERT}, {"backspace", win::VK_BACK},
    {"space", win::VK_SPACE},   {"home", win::VK_HOME},     {"end", win::VK_END},
    {"pageup", win::VK_PRIOR},  {"pagedown", win::VK_NEXT}, {"left", win::VK_LEFT},
    {"right", win::VK_RIGHT},   {"up", win::VK_UP},         {"down", win::VK_DOWN},
};

// Tries the table first, then a single letter or digit, then f1 to f12. A lone "f" is therefore
// the letter key, "f5" gives VK_F1 + 4, and "f13" gives 0, which ParseLine reports as an unknown
// key.
int KeyByName(const std::string& name) {
  const std::string lower = Lower(name);
  for (const NamedKey& k : kKeys)
    if (lower == k.name) return k.key;
  if (lower.size() == 1 && std::isalnum(static_cast<unsigned char>(lower[0])))
    return std::toupper(static_cast<unsigned char>(lower[0]));
  if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f') {
    int n = 0;
    // The whole remainder must be digits, so "f1x" is turned down even though a number can be read
    // from its start.
    const auto [end, ec] = std::from_chars(lower.data() + 1, lower.data() + lower.size(), n);
    if (ec == std::errc() && end == lower.data() + lower.size() && n >= 1 && n <= 12) return win::VK_F1 + n - 1;
  }
  return 0;
}

// The character a key types on its own or with Shift, as the keyboard's
// text input gives it; none for keys that type nothing.
std::string TypedBy(int key, uint8_t modifiers) {
  if (modifiers & (ModCtrl | ModAlt)) return {};
  const bool shift = modifiers & ModShift;
  // Letter key codes equal the capital letters in ASCII, so Shift returns the code as it is and
  // its absence lowers it. Digits and the space give text only without Shift.
  if (key >= 'A' && key <= 'Z') return std::string(1, static_cast<char>(shift ? key : std::tolower(key)));
  if (!shift && ((key >= '0' && key <= '9') || key == win::VK_SPACE)) return std::string(1, static_cast<char>(key));
  return {};
}

// The text after the verb and one blank, as written.
std::string RestOfLine(const std::string& text, const std::string& verb) {
  // Only one separator is dropped, so "type" followed by two blanks and "ab" yields " ab". A bare
  // verb yields an empty string. The verb must be passed with the length it has in the line.
  const size_t after = text.find_first_not_of(" \t") + verb.size();
  return after >= text.size() ? std::string() : text.substr(after + 1);
}

// Reads the words of one line and says what is wrong with them.
class LineReader {
 public:
  LineReader(int line, const std::string& text) : line_(line) {
    std::istringstream in(text);
    for (std::string word; in >> word;) words_.push_back(word);
  }

  int Line() const { return line_; }
  size_t Count() const { return words_.size(); }
  const std::string& Word(size_t i) const { return words_[i]; }

  // The index counts the verb as word 0. The entire word must be a number that fits an int and is
  // at least low, so "12px", "+5" and an overflowing value all end in Fail.
  int Number(size_t i, int low, const char* what) const {
    if (i >= words_.size()) Fail(std::string("missing ") + what);
    int n = 0;
    const std::string& w = words_[i];
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), n);
    if (ec != std::errc() || end != w.data() + w.size() || n < low) Fail("bad " + std::string(what) + " '" + w + "'");
    return n;
  }

  // Braced initialisation runs left to right, so a bad x is reported before a bad y.
  win::POINT Point(size_t i) const { return win::POINT{Number(i, 0, "x"), Number(i + 1, 0, "y")}; }

  // The words from i on, each one of the allowed flags.
  void Flags(size_t i, TScriptCommand& command, bool buttons, uint8_t allowed) const {
    // Flags may come in any order and may repeat. One that exists but is not allowed for this
    // verb, such as "right" on a drag, fails just like an unknown word.
    for (; i < words_.size(); ++i) {
      const std::string w = Lower(words_[i]);
      if (buttons && w == "right") command.Button = ButtonRight;
      else if (buttons && w == "double") command.Double = true;
      else if (w == "shift" && (allowed & ModShift)) command.Modifiers |= ModShift;
      else if (w == "ctrl" && (allowed & ModCtrl)) command.Modifiers |= ModCtrl;
      else if (w == "alt" && (allowed & ModAlt)) command.Modifiers |= ModAlt;
      else Fail("unexpected '" + words_[i] + "'");
    }
  }

  // The count includes the verb. This catches only surplus words; missing ones have to be caught
  // by Number or by a check on Count.
  void End(size_t count) const {
    if (words_.size() > count) Fail("unexpected '" + words_[count] + "'");
  }

  [[noreturn]] void Fail(const std::string& problem) const { throw EScriptError(line_, problem); }

 private:
  int line_;
  std::vector<std::string> words_;
};

// The line must hold at least one word, since Word(0) is read unchecked. Verbs ignore case, and
// each branch must reject surplus words itself through End or Flags, unless it takes the rest of
// the line as text.
TScriptCommand ParseLine(int line, const std::string& text) {
  LineReader r(line, text);
  TScriptCommand c;
  c.Line = line;
  const std::string verb = Lower(r.Word(0));
  if (verb == "click") {
    c.Action = TScriptAction::Click;
    c.From = r.Point(1);
    r.Flags(3, c, true, ModShift | ModCtrl);
  } else if (verb == "move") {
    c.Action = TScriptAction::Move;
    c.From = r.Point(1);
    r.End(3);
  } else if (verb == "drag") {
    c.Action = TScriptAction::Drag;
    c.From = r.Point(1);
    c.To = r.Point(3);
    r.Flags(5, c, false, ModShift);
  } else if (verb == "key") {
    c.Action = TScriptAction::Key;
    if (r.Count() < 2) r.Fail("missing key name");
    c.Key = KeyByName(r.Word(1));
    if (!c.Key) r.Fail("unknown key '" + r.Word(1) + "'");
    r.Flags(2, c, false, ModShift | ModCtrl | ModAlt);
  } else if (verb == "type") {
    c.Action = TScriptAction::Type;
    // Taken from the raw line rather than from the split words, so that runs of blanks within the
    // text survive.
    c.Text = RestOfLine(text, r.Word(0));
    if (c.Text.empty()) r.Fail("missing text");
  } else if (verb == "wait") {
    c.Action = TScriptAction::Wait;
    c.Milliseconds = static_cast<uint32_t>(r.Number(1, 0, "milliseconds"));
    r.End(2);
  } else if (verb == "shot") {
    c.Action = TScriptAction::Shot;
    if (r.Count() < 2) r.Fail("missing file");
    // The file name is a single word; one with a blank in it fails at End.
    c.Text = r.Word(1);
    r.End(2);
  } else if (verb == "clip") {
    c.Action = TScriptAction::Clip;
    if (r.Count() < 2) r.Fail("missing file");
    c.Text = r.Word(1);
    r.End(2);
  } else if (verb == "origin") {
    // A caption may hold blanks: it is all that follows the verb, trimmed.
    c.Action = TScriptAction::Origin;
    c.Text = RestOfLine(text, r.Word(0));
    // For an empty or all-blank caption the search returns npos and this erase clears the string;
    // the next line then starts at npos + 1, which is 0, and does no harm. An empty caption is
    // valid and selects the screen.
    c.Text.erase(0, c.Text.find_first_not_of(" \t"));
    c.Text.erase(c.Text.find_last_not_of(" \t") + 1);
  } else if (verb == "quit") {
    c.Action = TScriptAction::Quit;
    r.End(1);
  } else {
    r.Fail("unknown command '" + r.Word(0) + "'");
  }
  return c;
}

}  // namespace

EScriptError::EScriptError(int line, const std::string& problem)
    : Exception("line " + std::to_string(line) + ": " + problem), Line(line) {}

// The whole script is parsed before any command is returned, so a mistake on the last line throws
// before the first command can run.
std::vector<TScriptCommand> ParseScript(const std::string& text) {
  std::vector<TScriptCommand> commands;
  std::istringstream in(text);
  int line = 0;
  for (std::string s; std::getline(in, s);) {
    // Blank and comment lines are counted too, so that the numbers in error messages match the
    // script's text.
    ++line;
    // getline leaves the carriage return of a CRLF line ending, which would otherwise end up in
    // typed text.
    if (!s.empty() && s.back() == '\r') s.pop_back();
    const size_t first = s.find_first_not_of(" \t");
    // A '#' starts a comment only as the first character after blanks; in "type #1" it is text.
    if (first == std::string::npos || s[first] == '#') continue;
    commands.push_back(ParseLine(line, s));
  }
  return commands;
}

// Built directly instead of parsed, so the file name may hold blanks. If the picture fails, Fail
// ends the script and the quit command is not run.
std::vector<TScriptCommand> ScreenshotScript(const std::string& file) {
  TScriptCommand shot;
  shot.Action = TScriptAction::Shot;
  shot.Line = 1;
  shot.Text = file;
  TScriptCommand quit;
  quit.Action = TScriptAction::Quit;
  quit.Line = 2;
  return {shot, quit};
}

TScriptedDisplay::TScriptedDisplay(std::unique_ptr<DisplayBackend> inner) : inner_(std::move(inner)) {}

void TScriptedDisplay::Present(const Surface& desktop, const std::vector<win::RECT>& dirty) {
  // Only the address is kept, so the surface has to outlive its use for a later picture.
  desktop_ = &desktop;
  inner_->Present(desktop, dirty);
}

bool TScriptedDisplay::PollEvent(DisplayEvent& event) {
  // Injected events go ahead of real ones, in the order they were queued. When the last is handed
  // out, the list and its index are reset together.
  if (Injecting()) {
    event = injected_[next_++];
    if (!Injecting()) {
      injected_.clear();
      next_ = 0;
    }
    return true;
  }
  return inner_->PollEvent(event);
}

bool TScriptedDisplay::WaitEvent(DisplayEvent& event, int timeoutMs) {
  if (PollEvent(event)) return true;
  // OnIdle runs only when neither a scripted nor a real event is at hand, so the program has
  // fetched the earlier input before the script goes on. The second poll picks up what it
  // injected.
  if (OnIdle && !Waiting()) {
    OnIdle();
    if (PollEvent(event)) return true;
  }
  if (Waiting()) {
    const int left = static_cast<int>(waitEnd_ - TickCount());
    // The caller's timeout wins when it is the shorter: with 500 ms of the script's wait left and
    // a timeout of 100, this waits 100 and the rest is left for later calls. A negative timeout
    // falls through to the script's remaining time.
    if (timeoutMs >= 0 && timeoutMs <= left) return inner_->WaitEvent(event, timeoutMs);
    if (inner_->WaitEvent(event, left)) return true;
    // The script still has input to come: the window system must not take
    // this wait for a display with nothing left to give.
    event = DisplayEvent{};
    event.kind = DisplayEventKind::ClipboardChanged;
    event.time = TickCount();
    return true;
  }
  return inner_->WaitEvent(event, timeoutMs);
}

void TScriptedDisplay::Inject(DisplayEvent event) {
  // The time is that of injection, replacing any value in the event, so a paced event is stamped
  // when it is delivered and not when it was planned.
  event.time = TickCount();
  injected_.push_back(std::move(event));
}

void TScriptedDisplay::WaitUntil(uint32_t tick) {
  waiting_ = true;
  waitEnd_ = tick;
}

bool TScriptedDisplay::Waiting() const {
  // The signed difference stays right when the tick counter wraps: an end at 5 seen from
  // 0xFFFFFFFB is 10 ticks ahead.
  return waiting_ && static_cast<int32_t>(waitEnd_ - TickCount()) > 0;
}

TScriptRunner::TScriptRunner(std::vector<TScriptCommand> commands, TScriptedDisplay& display)
    : commands_(std::move(commands)), display_(display) {
  // The callback holds this runner's address, so the display must outlive the runner, and the
  // destructor has to take the callback back.
  display_.OnIdle = [this] { Idle(); };
}

TScriptRunner::~TScriptRunner() { display_.OnIdle = nullptr; }

// Runs from the display's WaitEvent and stops as soon as input is queued or a wait begins, so each
// command meets a program that has fetched the input before it.
void TScriptRunner::Idle() {
  // Commands without input of their own (a picture, a wait) go on at once.
  while (!Finished() && !display_.Waiting() && !display_.Injecting()) {
    // One paced event goes out per idle call, which lets the program react to each step of a drag
    // before the next arrives. They come before the next command.
    if (!paced_.empty()) {
      Deliver(paced_.front());
      paced_.pop_front();
      return;
    }
    // A single click or a drag waits until its press cannot make a double
    // click with the press before it, as a hand's next one comes on a real
    // clock.
    const TScriptCommand& c = commands_[next_];
    const bool single = (c.Action == TScriptAction::Click && !c.Double) || c.Action == TScriptAction::Drag;
    const uint32_t apart = display_.TickCount() - lastPress_;
    // With a double-click time of 500, a press at tick 1000 and the clock at 1200, the command is
    // held until 1501. It has not been counted as done, so a later idle call takes it up again.
    // Double clicks are not held back.
    if (single && pressed_ && apart <= win::GetDoubleClickTime()) {
      display_.WaitUntil(lastPress_ + win::GetDoubleClickTime() + 1);
      continue;
    }
    // Advanced before Run, because Run may move the index to the end on failure or quit, and an
    // increment afterwards would push it past the end.
    ++next_;
    Run(c);
  }
}

void TScriptRunner::Mouse(DisplayEventKind kind, win::POINT pos, int button, uint8_t modifiers, bool paced) {
  DisplayEvent e;
  e.kind = kind;
  e.pos = pos;
  e.button = button;
  e.modifiers = modifiers;
  // Paced events wait in their own queue for Idle; the others are injected at once, so a whole
  // click is queued in one go.
  if (paced) paced_.push_back(e);
  else Deliver(e);
}

void TScriptRunner::Deliver(const DisplayEvent& e) {
  display_.Inject(e);
  // Noted at delivery rather than when a drag is planned, so the double-click spacing in Idle
  // counts from the press as the program sees it.
  if (e.kind == DisplayEventKind::MouseDown) {
    pressed_ = true;
    lastPress_ = display_.TickCount();
  }
}

// Modifiers travel as flags on the key events; no separate press of Shift, Ctrl or Alt is
// injected.
void TScriptRunner::KeyStroke(int key, uint8_t modifiers) {
  DisplayEvent e;
  e.kind = DisplayEventKind::KeyDown;
  e.key = key;
  e.modifiers = modifiers;
  display_.Inject(e);
  // A key that types a character gives its text between press and release.
  if (const std::string typed = TypedBy(key, modifiers); !typed.empty()) {
    DisplayEvent t;
    t.kind = DisplayEventKind::Text;
    t.text = typed;
    display_.Inject(t);
  }
  e.kind = DisplayEventKind::KeyUp;
  display_.Inject(e);
}

void TScriptRunner::TypeText(const std::string& utf8) {
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells the length of a UTF-8 character: 0xC3 starts two bytes, 0xE2 three, 0xF0
    // four. Anything below 0xC0 counts as one byte, so the loop advances even on a stray
    // continuation byte, and substr clips a character cut off at the end.
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // Each character with its key press, as a keyboard types it.
    const int key = length == 1 && std::isalnum(lead) ? std::toupper(lead) : (lead == ' ' ? win::VK_SPACE : 0);
    DisplayEvent e;
    e.kind = DisplayEventKind::KeyDown;
    e.key = key;
    // Characters without a key code here, such as punctuation and accented letters, send their
    // text event alone.
    if (key) display_.Inject(e);
    e.kind = DisplayEventKind::Text;
    e.text = utf8.substr(i, length);
    display_.Inject(e);
    e.kind = DisplayEventKind::KeyUp;
    if (key) display_.Inject(e);
    i += length;
  }
}

namespace {

// Whether a caption is the one a script names: exactly, or, written with a
// leading '*', by its end (a form captioned with its file's full path).
bool CaptionMatches(const std::string& caption, const std::string& wanted) {
  // "*form.txt" matches "C:\work\form.txt", and "*" alone matches any caption. The length test
  // must come first, or the subtraction would wrap for a caption shorter than the ending.
  if (wanted.empty() || wanted[0] != '*') return caption == wanted;
  const size_t n = wanted.size() - 1;
  return caption.size() >= n && caption.compare(caption.size() - n, n, wanted, 1, n) == 0;
}

}  // namespace

// The front-most visible top-level window with that caption; an empty one
// is the screen itself.
bool TScriptRunner::SetOrigin(const TScriptCommand& c) {
  // Reset first, so an empty caption leaves the screen's corner as the origin.
  origin_ = win::POINT{};
  if (c.Text.empty()) return true;
  win::HWND found = 0;
  // Windows are enumerated from the front to the back, so returning FALSE at the first match picks
  // the front-most.
  win::EnumWindows([&](win::HWND h) {
    if (!win::IsWindowVisible(h) || !CaptionMatches(win::GetWindowText(h), c.Text)) return win::TRUE;
    found = h;
    return win::FALSE;
  });
  if (!found) {
    Fail(c, "no window '" + c.Text + "'");
    return false;
  }
  // The origin is the corner of the client area, not of the frame. It is read once: if the window
  // moves later, the script needs another origin command to follow it.
  win::ClientToScreen(found, &origin_);
  return true;
}

// Ends the script by moving to its end, and drops the undelivered steps of a drag. Events already
// injected still reach the program.
void TScriptRunner::Fail(const TScriptCommand& c, const std::string& problem) {
  next_ = commands_.size();
  paced_.clear();
  if (OnFailure) OnFailure("line " + std::to_string(c.Line) + ": " + problem);
}

void TScriptRunner::Run(const TScriptCommand& c) {
  const win::POINT from{origin_.x + c.From.x, origin_.y + c.From.y};
  const win::POINT to{origin_.x + c.To.x, origin_.y + c.To.y};
  switch (c.Action) {
    case TScriptAction::Click:
      Mouse(DisplayEventKind::MouseMove, from, ButtonNone, c.Modifiers);
      // Both pairs of a double click are injected together with nothing to wait for in between,
      // which keeps them close in time.
      for (int i = 0; i < (c.Double ? 2 : 1); ++i) {
        Mouse(DisplayEventKind::MouseDown, from, c.Button, c.Modifiers);
        Mouse(DisplayEventKind::MouseUp, from, c.Button, c.Modifiers);
      }
      break;
    case TScriptAction::Move: Mouse(DisplayEventKind::MouseMove, from, ButtonNone, 0); break;
    case TScriptAction::Drag: {
      constexpr int steps = 4;
      Mouse(DisplayEventKind::MouseMove, from, ButtonNone, c.Modifiers, true);
      Mouse(DisplayEventKind::MouseDown, from, ButtonLeft, c.Modifiers, true);
      for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the target: from 0 to 10
        // the points are 2, 5, 7 and 10.
        const win::POINT p{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        Mouse(DisplayEventKind::MouseMove, p, ButtonNone, c.Modifiers, true);
      }
      Mouse(DisplayEventKind::MouseUp, to, ButtonLeft, c.Modifiers, true);
      break;
    }
    case TScriptAction::Key: KeyStroke(c.Key, c.Modifiers); break;
    case TScriptAction::Type: TypeText(c.Text); break;
    case TScriptAction::Wait: display_.WaitUntil(display_.TickCount() + c.Milliseconds); break;
    case TScriptAction::Shot: {
      // The window system presents the frame before it waits for input.
      std::string error = "nothing shown yet";
      const Surface* desktop = display_.LastDesktop();
      if (!desktop || !SavePng(*desktop, c.Text, &error)) Fail(c, "cannot write " + c.Text + ": " + error);
      break;
    }
    case TScriptAction::Clip: {
      std::ofstream out(c.Text, std::ios::binary | std::ios::trunc);
      const std::string text = display_.ClipboardText();
      // An empty clipboard text gives an empty file and is not a failure.
      if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())))
        Fail(c, "cannot write " + c.Text);
      break;
    }
    case TScriptAction::Origin: SetOrigin(c); break;
    case TScriptAction::Quit:
      // Commands after quit are dropped before OnQuit is called, so none of them can run while the
      // program ends.
      next_ = commands_.size();
      if (OnQuit) OnQuit();
      break;
  }
}

}  // namespace brevan
