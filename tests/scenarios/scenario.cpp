/*
 * Runs the program as a child process and examines what it leaves behind: exit code, error output,
 * form files and screenshots. Play and Tool each build an argument list and hand it to Start,
 * which runs the program inside the scenario's directory and waits for it with a time limit. That
 * directory is what the steps share, so Provide has to put files there before a run, and Read,
 * AsText or LoadPicture pick up results afterwards. Components turns form text into records that
 * tests can compare, while Crop, Differences and FindPicture work on the pixels.
 */
#include "scenarios/scenario.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/display/png.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace brevan::scenarios {

namespace fs = std::filesystem;

namespace {

// Long enough for a sanitizer build on a busy machine; a journey takes a
// few seconds there.
constexpr auto TimeLimit = std::chrono::seconds(90);

// Binary mode keeps line ends as they are, so texts can be compared byte for byte. A file that
// cannot be opened gives an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

}  // namespace

// Properties are left out, so an expected list can leave them empty and tests look for single
// properties themselves.
bool operator==(const TComponentText& a, const TComponentText& b) {
  return a.Name == b.Name && a.ClassName == b.ClassName && a.Parent == b.Parent && a.Caption == b.Caption;
}

// GoogleTest finds this by argument type and uses it to print components when a comparison fails.
void PrintTo(const TComponentText& c, std::ostream* out) {
  *out << c.Name << ": " << c.ClassName << " in '" << c.Parent << "' captioned '" << c.Caption << "'";
}

// Keeps a stack of the objects not yet ended. In a form file, Form1 pushes -1, a Panel1 in it
// becomes entry 0 with no parent, and a Button1 inside that becomes entry 1 with parent "Panel1";
// each "end" pops one. Without formFile the first object already counts as a component.
std::vector<TComponentText> Components(const std::string& text, bool formFile) {
  std::vector<TComponentText> found;
  std::vector<int> open;  // indexes into found; -1 for the form itself
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string t = Trimmed(line);
    if (t.rfind("object ", 0) == 0) {
      // The form is pushed though it is not listed, so that its own "end" has an entry to pop and
      // its properties are passed over.
      if (formFile && open.empty()) {
        open.push_back(-1);
        continue;
      }
      TComponentText c;
      const std::string head = t.substr(7);
      const size_t colon = head.find(": ");
      // "Button1: TButton" splits at the colon; a head without one is a class alone, and the name
      // stays empty.
      c.Name = colon == std::string::npos ? std::string() : head.substr(0, colon);
      c.ClassName = colon == std::string::npos ? head : head.substr(colon + 2);
      if (!open.empty() && open.back() >= 0) c.Parent = found[static_cast<size_t>(open.back())].Name;
      found.push_back(c);
      // An index stays valid when found grows and moves its elements, which a pointer would not.
      open.push_back(static_cast<int>(found.size() - 1));
    } else if (t == "end") {
      if (!open.empty()) open.pop_back();
    } else if (!open.empty() && open.back() >= 0) {
      TComponentText& c = found[static_cast<size_t>(open.back())];
      c.Properties.push_back(t);
      // The opening part is 11 characters long. "Caption = 'Press'" has 17, so 17 - 12 = 5
      // characters are taken from position 11. The size check keeps that subtraction from going
      // below zero when the closing quote is absent.
      if (t.rfind("Caption = '", 0) == 0 && t.size() >= 12) c.Caption = t.substr(11, t.size() - 12);
    }
  }
  return found;
}

TRun Scenario::Play(const std::string& script, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {BREVAN_EXECUTABLE, "--headless", "--screen", ScreenSize, "--script",
                                   std::string(BREVAN_SOURCE_DIR) + "/tests/scenarios/" + script};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return Start(argv);
}

TRun Scenario::Tool(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {BREVAN_EXECUTABLE};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return Start(argv);
}

TRun Scenario::Start(std::vector<std::string> argv) {
  TRun run;
  // The program's HOME is the scenario's directory; the rest of the
  // environment (the sanitizers' options) is ours.
  std::vector<std::string> env = {"HOME=" + Dir().string()};
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "HOME=", 5) != 0) env.emplace_back(*e);
  // These point into the strings of argv and env, so neither vector may change before execve. Both
  // lists must end with a null pointer.
  std::vector<char*> args, vars;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  for (std::string& v : env) vars.push_back(v.data());
  vars.push_back(nullptr);
  const std::string errors = Path(".errors");
  const pid_t pid = fork();
  if (pid == 0) {
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int none = open("/dev/null", O_RDWR);
    // _exit leaves without running the exit handlers or flushing the buffers copied from the test
    // process. The parent sees 127 as the exit code.
    if (err < 0 || none < 0 || chdir(Dir().c_str()) != 0) _exit(127);
    dup2(none, 0);
    dup2(none, 1);
    // Errors go to a file, not a pipe, so the program cannot block on a full pipe while the parent
    // only waits for its end.
    dup2(err, 2);
    execve(args[0], args.data(), vars.data());
    _exit(127);
  }
  EXPECT_GT(pid, 0) << "the program could not be started";
  if (pid <= 0) return run;
  const auto deadline = std::chrono::steady_clock::now() + TimeLimit;
  int status = 0;
  pid_t done = 0;
  // With WNOHANG, waitpid gives 0 as long as the program runs, so the loop looks every 10
  // milliseconds until it ends or the time is up.
  while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (done == 0) {
    kill(pid, SIGKILL);
    // The second wait collects the killed process, which would otherwise stay behind as a zombie.
    waitpid(pid, &status, 0);
    ADD_FAILURE() << "the program did not end in time";
  } else if (WIFEXITED(status)) {
    // Set only after a normal exit; a program ended by a signal or by the time limit leaves
    // ExitCode at its initial value.
    run.ExitCode = WEXITSTATUS(status);
  }
  run.Errors = ReadAll(errors);
  fs::remove(errors);
  return run;
}

// A missing file reads like an empty one; where that matters, ask Exists as well.
std::string Scenario::Read(const std::string& name) const { return Exists(name) ? ReadAll(Path(name)) : ""; }

bool Scenario::Exists(const std::string& name) const { return fs::exists(Path(name)); }

void Scenario::Provide(const std::string& fixture, const std::string& as) {
  const fs::path from = fs::path(BREVAN_SOURCE_DIR) / "tests/scenarios" / fixture;
  // A directory named in the target must already be there, as copy_file makes none.
  fs::copy_file(from, Path(as.empty() ? from.filename().string() : as), fs::copy_options::overwrite_existing);
}

std::string Scenario::AsText(const std::string& name) {
  const std::string out = Path(".converted.TXT");
  const TRun run = Tool({"--convert", Path(name), out});
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
  const std::string text = ReadAll(out);
  // The name is the same for every conversion, so the file is removed before a later call could
  // read an old result.
  fs::remove(out);
  return text;
}

Surface LoadPicture(const std::string& png) {
  Surface picture;
  std::string error;
  EXPECT_TRUE(LoadPng(png, picture, &error)) << error;
  return picture;
}

// Parts beyond the picture's right or lower edge are filled with 0. The left and top must not be
// negative, as only the far edges are checked.
Surface Crop(const Surface& picture, const win::RECT& rect) {
  Surface part;
  part.Resize(rect.right - rect.left, rect.bottom - rect.top);
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      part.Row(y - rect.top)[x - rect.left] =
          x < picture.Width() && y < picture.Height() ? picture.At(x, y) : 0u;
  return part;
}

win::RECT Differences(const Surface& a, const Surface& b) {
  // Starts inside out, so the first differing pixel sets all four edges. The right and bottom are
  // exclusive: a single difference at 5, 7 gives 5, 7, 6, 8. Only the area both pictures share is
  // compared, so a difference in size has to be checked separately.
  win::RECT r{a.Width(), a.Height(), 0, 0};
  for (int y = 0; y < std::min(a.Height(), b.Height()); ++y)
    for (int x = 0; x < std::min(a.Width(), b.Width()); ++x)
      if (a.At(x, y) != b.At(x, y)) {
        r.left = std::min<win::LONG>(r.left, x);
        r.top = std::min<win::LONG>(r.top, y);
        r.right = std::max<win::LONG>(r.right, x + 1);
        r.bottom = std::max<win::LONG>(r.bottom, y + 1);
      }
  return r.left < r.right ? r : win::RECT{};
}

// Tries each position row by row and returns the first where all pixels are equal. A needle larger
// than the haystack is never tried.
TPlace FindPicture(const std::string& haystackPng, const std::string& needlePng) {
  const Surface big = LoadPicture(haystackPng);
  const Surface small = LoadPicture(needlePng);
  for (int y = 0; y + small.Height() <= big.Height(); ++y)
    for (int x = 0; x + small.Width() <= big.Width(); ++x) {
      bool same = true;
      for (int j = 0; same && j < small.Height(); ++j)
        for (int i = 0; same && i < small.Width(); ++i) same = big.At(x + i, y + j) == small.At(i, j);
      if (same) return {x, y};
    }
  return {};
}

}  // namespace brevan::scenarios
