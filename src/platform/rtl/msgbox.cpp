/*
 * Passes message-box requests to a replaceable handler held in one process-wide slot. The starting
 * handler prints to stderr and works out the default button's answer without waiting for anyone. A
 * mutex guards the slot, and an empty handler is swapped for the starting one, so calls need no
 * test.
 */
#include "platform/rtl/msgbox.h"

#include <cstdio>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

namespace brevan {
namespace {

// The window system's button sets and answers, as far as a default answer needs them.
constexpr unsigned kButtonSetMask = 0x000F;
constexpr unsigned kDefaultButtonShift = 8;
constexpr unsigned kDefaultButtonMask = 0x0F00;
enum Answer { IdOk = 1, IdCancel = 2, IdAbort = 3, IdRetry = 4, IdIgnore = 5, IdYes = 6, IdNo = 7 };

int DefaultAnswer(unsigned flags) {
  // The row is the low nibble of the flags and the column the default-button field: 0x0104 picks
  // {IdYes, IdNo} and index 1, so IdNo. Reordering the rows would change the answers.
  static const std::vector<int> kButtons[] = {
      {IdOk}, {IdOk, IdCancel}, {IdAbort, IdRetry, IdIgnore},
      {IdYes, IdNo, IdCancel}, {IdYes, IdNo}, {IdRetry, IdCancel},
  };
  const unsigned set = flags & kButtonSetMask;
  if (set >= std::size(kButtons)) return IdOk;
  const auto& buttons = kButtons[set];
  const unsigned index = (flags & kDefaultButtonMask) >> kDefaultButtonShift;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

int StderrMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  return DefaultAnswer(flags);
}

std::mutex handlerMutex;
MessageBoxHandler& CurrentHandler() {
  static MessageBoxHandler handler = StderrMessageBox;
  return handler;
}

}  // namespace

int PlatformMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  MessageBoxHandler handler;
  {
    std::lock_guard lock(handlerMutex);
    // Copied so that the call runs unlocked: a handler may then block, or install another handler,
    // without a deadlock.
    handler = CurrentHandler();
  }
  return handler(text, caption, flags);
}

MessageBoxHandler SetPlatformMessageBoxHandler(MessageBoxHandler handler) {
  std::lock_guard lock(handlerMutex);
  if (!handler) handler = StderrMessageBox;
  return std::exchange(CurrentHandler(), std::move(handler));
}

}  // namespace brevan
