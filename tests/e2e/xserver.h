#pragma once
// An X server of a test's own (Xvfb), and the desktop's tools acting on it
// from outside the program under test: xdotool for the pointer and the
// keys, xclip for the clipboard, and the server's own screen file for
// pictures of what is shown.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/process.h"
#include "platform/display/surface.h"
#include "support/tempdir.h"

namespace brevan::e2e {

// The first of the programs that is not on PATH, or "" when all are.
std::string MissingProgram(const std::vector<std::string>& names);

class XServer {
 public:
  // Starts the server with one screen of that size and waits for its number.
  XServer(int width, int height);
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool Started() const { return !display_.empty(); }
  const std::string& Display() const { return display_; }
  // For a program shown on this server: the display, SDL's X11 driver, and
  // no leak report (the X and SDL libraries keep caches for the process's life).
  std::vector<std::string> Environment() const;

  // Runs xdotool with these words (split at spaces); false when it failed
  // or did not end in time.
  bool Xdotool(const std::string& words, int timeoutMs = 10000) const;
  // Types text as keys, whatever characters it holds.
  bool Type(const std::string& utf8) const;
  // The desktop clipboard's text as UTF-8, or nothing when no program owns
  // it or it did not answer in time.
  std::optional<std::string> ClipboardText() const;
  // A program that owns the desktop clipboard with this text (UTF-8) until
  // another one takes it or the handle goes.
  std::unique_ptr<Process> OwnClipboard(const std::string& utf8) const;

  // The whole screen as it is now; false when the server's screen file
  // cannot be read.
  bool Screenshot(Surface& screen) const;

 private:
  testing::ScopedTempDir files_;
  std::string display_;
  std::unique_ptr<Process> server_;
};

}  // namespace brevan::e2e
