// The program on the X server in the end-to-end test. It shows the desktop
// in the SDL window and reports, one line at a time on its output, what
// arrives: "ready", "down <x> <y> <button>", "clipboard <hex bytes>".
// Commands come on its input: "clipboard" asks for the clipboard, "quit" ends.
// With --set-clipboard TEXT it only owns the clipboard with TEXT.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/display/sdl_display.h"

namespace {

using namespace brevan;

std::string ReadCommand() {
  pollfd p{0, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return "";
  char buffer[256];
  ssize_t n = read(0, buffer, sizeof buffer - 1);
  if (n <= 0) return "quit";
  buffer[n] = 0;
  std::string command(buffer);
  while (!command.empty() && (command.back() == '\n' || command.back() == '\r')) command.pop_back();
  return command;
}

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string Hex(const std::string& bytes) {
  std::string out;
  char digits[4];
  for (unsigned char c : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", c);
    out += digits;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  bool owner = argc == 3 && std::strcmp(argv[1], "--set-clipboard") == 0;
  SdlOptions options;
  options.screen = {320, 240};
  std::unique_ptr<DisplayBackend> display;
  try {
    display = CreateSdlDisplay(options);
  } catch (const DisplayUnavailable& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  if (owner) {
    display->SetClipboardText(argv[2]);
    Say("set");
  } else {
    // Ready once the X server has shown the window, so the pointer can find it.
    DisplayEvent event;
    for (int waited = 0; waited < 5000; waited += 20)
      if (display->WaitEvent(event, 20) && event.kind == DisplayEventKind::Expose) break;
    Surface desktop(320, 240);
    desktop.Fill(0x008080);
    display->Present(desktop, {{0, 0, 320, 240}});
    Say("ready");
  }
  for (;;) {
    std::string command = ReadCommand();
    if (command == "quit") return 0;
    if (command == "clipboard") Say("clipboard " + Hex(display->ClipboardText()));
    DisplayEvent event;
    // The X server asks the clipboard's owner for its text through events,
    // so both modes keep taking them.
    if (!display->WaitEvent(event, 20)) continue;
    if (event.kind == DisplayEventKind::MouseDown)
      Say("down " + std::to_string(event.pos.x) + " " + std::to_string(event.pos.y) + " " + std::to_string(event.button));
    if (event.kind == DisplayEventKind::Quit) return 0;
  }
}
