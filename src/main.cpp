// brevan: the Design Centre. Options in the Linux style come first; the
// program's own arguments ("/d", "/rd", "/p DIR" and form files) follow them.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/null_display.h"
#include "platform/display/sdl_display.h"
#include "shell/formcheck.h"
#include "shell/formfiles.h"
#include "shell/formrender.h"
#include "shell/script.h"
#include "shell/startup.h"

namespace {

// The text goes to the standard output for --help and to the error output after a problem. An
// option added to the loop in main needs its line here too.
constexpr const char* kUsage =
    "Usage: brevan [OPTION]... [/d] [/rd] [/p DIR] [FORM]...\n"
    "Design forms for Brevan, or run them.\n"
    "\n"
    "Options:\n"
    "  --help                 show this help and exit\n"
    "  --version              show the version and exit\n"
    "  --screen WxH           size of the desktop (default: the host's usable screen)\n"
    "  --scale N              show each desktop pixel as N x N host pixels\n"
    "  --headless             run on a desktop in memory instead of a window\n"
    "  --script FILE          run the user actions of FILE, one a line, each when\n"
    "                         the program is idle: click X Y [right|double] [shift]\n"
    "                         [ctrl], move X Y, drag X1 Y1 X2 Y2 [shift], key NAME\n"
    "                         [shift] [ctrl] [alt], type TEXT, wait MS, shot FILE.png,\n"
    "                         clip FILE (the clipboard's text), origin [CAPTION]\n"
    "                         (later X Y in that window's client area), quit\n"
    "  --screenshot FILE.png  save a picture of the desktop once started, then quit\n"
    "  --convert SOURCE DESTINATION\n"
    "                         convert a binary form file to a text one (.TXT) or back\n"
    "  --check FORM...        read each form file into live objects and write it back:\n"
    "                         same, where it differs (byte from 0; a text form's byte\n"
    "                         in its binary form) or why it cannot be read\n"
    "  --render FORM PNG [--size WxH]\n"
    "                         save the picture of the form's window, run on a\n"
    "                         headless desktop of WxH pixels (default 800x600)\n";

// Gives the exit status 2, which main also uses for a script it cannot read or parse; 1 means that
// the desktop could not be shown.
int Usage(const char* problem) {
  std::fprintf(stderr, "brevan: %s\n%s", problem, kUsage);
  return 2;
}

}  // namespace

// Reads the arguments from left to right. The commands --help, --version, --convert, --check and
// --render end the program where they are met, without starting the Design Centre, so what follows
// them is theirs alone. The other options only collect settings, which are used after the loop.
int main(int argc, char** argv) {
  std::vector<std::string> programArgs;
  brevan::SdlOptions display;
  brevan::TStartUp startUp;
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("brevan %s\n", BREVAN_VERSION);
      return 0;
    }
    if (arg == "--convert") {
      // The count includes the option itself: "brevan --convert a b" has argc 4 and i 1, which
      // gives 3. Nothing may follow the two names.
      if (argc - i != 3) return Usage("--convert needs a SOURCE and a DESTINATION");
      return brevan::ConvertCommand(argv[i + 1], argv[i + 2]);
    }
    if (arg == "--check") {
      if (i + 1 >= argc) return Usage("--check needs at least one FORM");
      // Everything after the option is taken as a form name, even when it starts with two dashes.
      return brevan::CheckCommand({argv + i + 1, argv + argc});
    }
    if (arg == "--render") {
      // For "brevan --render F P --size 640x480" argc is 6 and i is 1, so rest is 4 and the size
      // stands at i + 4.
      const int rest = argc - i - 1;
      brevan::win::SIZE desktop = brevan::DefaultRenderDesktop;
      // The count is tested first, which keeps argv[i + 3] within the arguments.
      if (rest == 4 && std::strcmp(argv[i + 3], "--size") == 0) {
        if (!brevan::ParseScreenSize(argv[i + 4], desktop))
          return Usage(("invalid value '" + std::string(argv[i + 4]) + "' for --size").c_str());
      } else if (rest != 2) {
        return Usage("--render needs a FORM and a PNG, then optionally --size WxH");
      }
      return brevan::RenderCommand(argv[i + 1], argv[i + 2], desktop);
    }
    if (arg == "--headless") {
      headless = true;
      continue;
    }
    if (arg == "--script" || arg == "--screenshot") {
      if (i + 1 >= argc) return Usage((arg + " needs a FILE").c_str());
      // Both options fill the same script, so a second one would silently replace the first;
      // giving the same option twice is refused too.
      if (startUp.Scripted) return Usage("only one of --script and --screenshot may be given");
      // Stepping i past the file name keeps the loop from reading it as an argument of its own.
      const std::string file = argv[++i];
      startUp.Scripted = true;
      if (arg == "--screenshot") {
        // A screenshot is run as a script made in memory, so there is no file to read.
        startUp.Script = brevan::ScreenshotScript(file);
        continue;
      }
      std::ifstream in(file, std::ios::binary);
      std::ostringstream text;
      if (!in || !(text << in.rdbuf())) {
        std::fprintf(stderr, "brevan: cannot read the script %s\n", file.c_str());
        return 2;
      }
      try {
        // The script is parsed before any desktop is opened, so a mistake in it ends the program
        // before a window appears.
        startUp.Script = brevan::ParseScript(text.str());
      } catch (const brevan::EScriptError& e) {
        std::fprintf(stderr, "brevan: script %s %s\n", file.c_str(), e.what());
        return 2;
      }
      continue;
    }
    if (arg == "--screen" || arg == "--scale") {
      if (i + 1 >= argc) return Usage((arg + " needs a value").c_str());
      const std::string value = argv[++i];
      const bool ok = arg == "--screen" ? brevan::ParseScreenSize(value, display.screen)
                                        : brevan::ParseScale(value, display.scale);
      if (!ok) return Usage(("invalid value '" + value + "' for " + arg).c_str());
      continue;
    }
    // Two dashes alone end the options, so a form file whose name starts with "--" can still be
    // given after them.
    if (arg == "--") {
      programArgs.insert(programArgs.end(), argv + i + 1, argv + argc);
      break;
    }
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // Arguments such as "/d" pass on to the program, as does anything with a single dash.
    if (arg.rfind("--", 0) == 0) return Usage(("unrecognized option '" + arg + "'").c_str());
    programArgs.push_back(arg);
  }
  std::unique_ptr<brevan::DisplayBackend> backend;
  if (headless) {
    // A desktop in memory has no host screen to take its size from, so without a usable --screen
    // it gets the default that --render uses. The scale plays no part here.
    backend = brevan::CreateNullDisplay(display.screen.cx > 0 ? display.screen : brevan::DefaultRenderDesktop);
  } else {
    try {
      backend = brevan::CreateSdlDisplay(display);
    } catch (const brevan::DisplayUnavailable& e) {
      std::fprintf(stderr, "brevan: cannot show the desktop: %s\n", e.what());
      return 1;
    }
  }
  // Reached only when there is a display to run on; the commands above and the failed starts have
  // returned by now.
  brevan::InstallEndSignals();
  startUp.Arguments = std::move(programArgs);
  return brevan::RunDesignCentre(std::move(backend), startUp);
}
