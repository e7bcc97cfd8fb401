/*
 * Runs an Xvfb server as a child process and works on it through short runs of xdotool and xclip,
 * each given the server's display in its environment. The constructor learns the display number
 * from the server's output, and the tools depend on it. Screenshot needs no tool: it decodes the
 * window dump that the server keeps in files_.
 */
#include "e2e/xserver.h"

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace brevan::e2e {

namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Reads the 32-bit word at index field, high byte first: bytes 00 00 03 20 give 800. The caller
// makes sure that the text is long enough.
uint32_t BigEndian(const std::string& bytes, size_t field) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + field * 4;
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

}  // namespace

std::string MissingProgram(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (FindProgram(name).empty()) return name;
  return "";
}

XServer::XServer(int width, int height) {
  // The server keeps its screen in a file there, as a window dump.
  server_ = std::make_unique<Process>(
      std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0",
                               std::to_string(width) + "x" + std::to_string(height) + "x24", "-fbdir",
                               files_.Dir().string(), "-nolisten", "tcp"},
      std::vector<std::string>{}, true);
  // The server picks a free number and writes it to descriptor 1, our pipe: "99" becomes ":99".
  // Without an answer display_ stays empty and Started is false.
  auto number = server_->ReadLine(10000);
  if (number && !number->empty()) display_ = ":" + *number;
}

std::vector<std::string> XServer::Environment() const {
  return {"DISPLAY=" + display_, "ASAN_OPTIONS=detect_leaks=0", "SDL_VIDEODRIVER=x11"};
}

bool XServer::Xdotool(const std::string& words, int timeoutMs) const {
  std::vector<std::string> argv = {"xdotool"};
  for (std::string& w : Words(words)) argv.push_back(std::move(w));
  auto result = RunProgram(argv, Environment(), timeoutMs);
  return result && result->code == 0;
}

// The text goes as one argument, so its spaces survive, unlike in Xdotool; "--" lets it begin with
// a dash.
bool XServer::Type(const std::string& utf8) const {
  auto result = RunProgram({"xdotool", "type", "--delay", "8", "--", utf8}, Environment(), 10000);
  return result && result->code == 0;
}

std::optional<std::string> XServer::ClipboardText() const {
  auto result = RunProgram({"xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"}, Environment(), 5000);
  if (!result || result->code != 0) return std::nullopt;
  return result->output;
}

std::unique_ptr<Process> XServer::OwnClipboard(const std::string& utf8) const {
  const std::string file = files_.Path("clipboard.txt");
  std::ofstream(file, std::ios::binary) << utf8;
  // In the foreground, so that the handle ends it.
  auto owner = std::make_unique<Process>(
      std::vector<std::string>{"xclip", "-quiet", "-i", "-selection", "clipboard", "-t", "UTF8_STRING", file},
      Environment(), true);
  // The text is on the clipboard once it can be read back.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // An unanswered request compares unequal, like a wrong text, and is tried again. When the
    // attempts run out, owner's destructor stops xclip.
    if (ClipboardText() == utf8) return owner;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return nullptr;
}

bool XServer::Screenshot(Surface& screen) const {
  std::ifstream in(files_.Path("Xvfb_screen0"), std::ios::binary);
  const std::string dump{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  constexpr size_t fields = 25;
  if (dump.size() < fields * 4) return false;
  const uint32_t headerSize = BigEndian(dump, 0), width = BigEndian(dump, 4), height = BigEndian(dump, 5);
  const uint32_t lsbFirst = BigEndian(dump, 7) == 0, bitsPerPixel = BigEndian(dump, 11);
  const uint32_t bytesPerLine = BigEndian(dump, 12), colours = BigEndian(dump, 19);
  // The pixels follow the header and a colour table of 12 bytes an entry.
  const size_t start = size_t{headerSize} + size_t{colours} * 12;
  // The size limits are tested before width * 4, which therefore cannot overflow. For 800 pixels a
  // line needs at least 3200 bytes. The surface is resized after these checks, so a refused dump
  // leaves it untouched.
  if (bitsPerPixel != 32 || width == 0 || height == 0 || width > 8192 || height > 8192 ||
      bytesPerLine < width * 4 || dump.size() < start + size_t{bytesPerLine} * height)
    return false;
  screen.Resize(static_cast<int>(width), static_cast<int>(height));
  for (uint32_t y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const unsigned char*>(dump.data()) + start + size_t{y} * bytesPerLine;
    uint32_t* out = screen.Row(static_cast<int>(y));
    for (uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = row + x * 4;
      // Both byte orders end as 0xRRGGBB: with the low byte first, 10 20 30 00 gives 0x302010.
      out[x] = lsbFirst ? uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]
                        : uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
    }
  }
  return true;
}

}  // namespace brevan::e2e
