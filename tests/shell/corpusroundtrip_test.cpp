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

struct Expectation {
  TCheckOutcome outcome;
  std::string message;  // for a refused file; empty: any message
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
  return {TCheckOutcome::Same, {}};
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
    if (expected.outcome == TCheckOutcome::Same) {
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
