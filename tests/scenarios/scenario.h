#pragma once
// One scenario: the real program run headless on a script of user actions,
// in a fresh directory that is also its HOME (where its Save and Open boxes
// start), so that a run never touches the user's files. What it wrote there
// is what the tests check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/surface.h"
#include "platform/rtl/wintypes.h"
#include "support/tempdir.h"

namespace brevan::scenarios {

// The desktop the scripts' positions were taken on.
inline constexpr const char* ScreenSize = "1024x768";

struct TRun {
  int ExitCode = -1;   // -1: it had to be stopped
  std::string Errors;  // its error output
};

// A component of a text form: its name, class, the name of the component
// whose text block holds it (empty for the form's own components) and its
// caption; Properties are its lines as written, without indentation.
struct TComponentText {
  std::string Name, ClassName, Parent, Caption;
  std::vector<std::string> Properties;
};
bool operator==(const TComponentText& a, const TComponentText& b);
void PrintTo(const TComponentText& c, std::ostream* out);

// The components of a text form or of clipboard text, in their order; the
// root object of a form file is not among them.
std::vector<TComponentText> Components(const std::string& text, bool formFile);

class Scenario : public brevan::testing::TempDirTest {
 protected:
  // Runs tests/scenarios/SCRIPT with the program's own arguments after the
  // options; stops it after the time limit.
  TRun Play(const std::string& script, const std::vector<std::string>& arguments = {});
  // Runs the program with only these arguments (--convert, --check).
  TRun Tool(const std::vector<std::string>& arguments);

  // A file of the scenario's directory, or "" when there is none.
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // Copies a fixture of tests/scenarios into the directory.
  void Provide(const std::string& fixture, const std::string& as = "");
  // The text form of a form file of the directory, by the program's own
  // converter.
  std::string AsText(const std::string& name);

 private:
  TRun Start(std::vector<std::string> argv);
};

// Whether every pixel of a picture appears at one place in another; the
// place found, or (-1, -1).
struct TPlace {
  int x = -1, y = -1;
  bool Found() const { return x >= 0; }
};
TPlace FindPicture(const std::string& haystackPng, const std::string& needlePng);

// A picture file, or an empty surface when it cannot be read.
Surface LoadPicture(const std::string& png);
// The part of a picture inside rect.
Surface Crop(const Surface& picture, const win::RECT& rect);
// The smallest rectangle holding every pixel in which two pictures of one
// size differ; empty when they are the same.
win::RECT Differences(const Surface& a, const Surface& b);

}  // namespace brevan::scenarios
