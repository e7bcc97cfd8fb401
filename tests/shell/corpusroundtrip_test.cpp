// Every real form file built of the classes the program registers reads into
// live objects and writes back to the same bytes; every other one is refused
// with the reader's message. Which file should be the same follows from what
// is registered, so files join the round trip as their classes come.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/classes/converters.h"
#include "platform/classes/registry.h"
#include "platform/widgets/form.h"
#include "shell/formcheck.h"
#include "shell/headlesssession.h"

namespace brevan {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = BREVAN_CORPUS_DIR;

// Properties that only later versions of the class library publish; files
// carrying them are refused by name.
bool IsLaterVersionProperty(const std::string& name) {
  static const char* const later[] = {"Font.Charset", "Constraints.", "Anchors", "DoubleBuffered",
                                      "ParentDoubleBuffered", "OldCreateOrder", "ExplicitLeft",
                                      "ExplicitTop", "ExplicitWidth", "ExplicitHeight"};
  return std::any_of(std::begin(later), std::end(later), [&](const char* p) {
    const std::string_view prefix(p);
    return prefix.back() == '.' ? name.rfind(prefix, 0) == 0 : name == prefix;
  });
}

// The classic writer wrote a form's PixelsPerInch before everything the form
// publishes after it (Position, Scaled, the events ...); a later writer put
// some of those first, and other things of its time with them. Such files
// are read, but need not come back the same.
bool WrittenByALaterWriter(const std::vector<TStreamEntry>& outline) {
  const std::vector<TPropInfo>& published = TForm::StaticClass()->Properties();
  // Where the form publishes a property (a sub-object's by its own name); unknown ones last.
  const auto place = [&](std::string_view name) -> size_t {
    name = name.substr(0, name.find('.'));
    for (size_t i = 0; i < published.size(); ++i)
      if (published[i].Name == name) return i;
    return std::string::npos;
  };
  const size_t pixelsPerInch = place("PixelsPerInch");
  for (const TStreamEntry& entry : outline) {
    if (entry.Depth > 0 || entry.Place.Property == "PixelsPerInch") break;
    const size_t at = entry.Place.Property.empty() ? std::string::npos : place(entry.Place.Property);
    if (at != std::string::npos && at > pixelsPerInch) return true;
  }
  return false;
}

struct Expectation {
  TCheckOutcome outcome;
  std::string message;  // for a refused file; empty: any message
  bool later = false;   // read, but perhaps not the same
};

// What reading the stream must give: the same bytes, or the reader's message
// for the first class that is not registered or property that is not
// published, whichever the stream reaches first.
Expectation Expect(std::string_view stream) {
  bool complete = false;
  const std::vector<TStreamEntry> outline = FormStreamOutline(stream, &complete);
  if (!complete) return {TCheckOutcome::Unreadable, {}};
  for (const TStreamEntry& entry : outline) {
    if (entry.Depth > 0 && !entry.ClassName.empty() && !GetClass(entry.ClassName))
      return {TCheckOutcome::Unreadable, "Class " + entry.ClassName + " not found"};
    if (IsLaterVersionProperty(entry.Place.Property))
      return {TCheckOutcome::Unreadable, "Property " + entry.Place.Property + " does not exist"};
  }
  return {TCheckOutcome::Same, {}, WrittenByALaterWriter(outline)};
}

std::string Text(std::string_view binary) {
  std::string text;
  try {
    BinaryToText(binary, text);
  } catch (const std::exception& e) {
    text += std::string("\n(") + e.what() + ")";
  }
  return text;
}

std::vector<fs::path> CorpusFiles() {
  std::vector<fs::path> files;
  for (const char* dir : {"binary", "binary-other-kinds", "text"})
    if (fs::is_directory(kCorpus / dir))
      for (const auto& entry : fs::directory_iterator(kCorpus / dir)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(CorpusRoundTrip, EveryFileOfRegisteredClassesIsTheSameAndEveryOtherIsRefused) {
  if (!fs::is_directory(kCorpus)) GTEST_SKIP() << "the form corpus ../shared/corpus is not there";
  THeadlessSession session(win::SIZE{640, 480});
  std::vector<std::string> same;
  for (const fs::path& file : CorpusFiles()) {
    SCOPED_TRACE(file.string());
    // The stream the file holds: behind the resource header, or the text's binary form.
    std::string stream;
    bool readable = true;
    try {
      stream = FormFileStream(file.string());
    } catch (const std::exception&) {
      readable = false;
    }
    const Expectation expected = readable ? Expect(stream) : Expectation{TCheckOutcome::Unreadable, {}};
    const TFormCheck check = CheckFormFile(file.string());
    const std::string line = CheckLine(file.filename().string(), check);
    if (expected.later) {
      EXPECT_NE(check.Outcome, TCheckOutcome::Unreadable) << line;
      if (check.Outcome == TCheckOutcome::Same) same.push_back(file.filename().string());
    } else if (expected.outcome == TCheckOutcome::Same) {
      EXPECT_EQ(check.Outcome, TCheckOutcome::Same)
          << line << "\nwritten back:\n" << Text(check.Written) << "\nthe file holds:\n" << Text(stream);
      if (check.Outcome == TCheckOutcome::Same) same.push_back(file.filename().string());
    } else {
      EXPECT_EQ(check.Outcome, TCheckOutcome::Unreadable) << line;
      if (!expected.message.empty()) {
        EXPECT_EQ(check.Message, expected.message) << line;
      }
    }
  }
  std::string names;
  for (const std::string& name : same) names += " " + name;
  std::printf("files the same after the round trip (%zu):%s\n", same.size(), names.c_str());
}

}  // namespace
}  // namespace brevan
