#include "platform/rtl/msgbox.h"

#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"

namespace brevan {
namespace {

TEST(PlatformMessageBox, WithoutAWindowSystemAnswersTheDefaultButton) {
  const struct {
    unsigned flags;
    int answer;
  } cases[] = {
      {0x0000, 1},           // OK
      {0x0001, 1},           // OK, Cancel
      {0x0101, 2},           // OK, Cancel with the second as default
      {0x0003 | 0x0030, 6},  // Yes, No, Cancel with an icon
      {0x0203, 2},           // third button: Cancel
      {0x0004 | 0x0100, 7},  // Yes, No: No
      {0x0005, 4},           // Retry, Cancel
      {0x0902, 3},           // a default beyond the buttons falls back to the first
  };
  testing::internal::CaptureStderr();
  for (const auto& c : cases) EXPECT_EQ(PlatformMessageBox("text", "caption", c.flags), c.answer) << std::hex << c.flags;
  EXPECT_NE(testing::internal::GetCapturedStderr().find("caption: text\n"), std::string::npos);
}

TEST(PlatformMessageBox, AnInstalledHandlerTakesOver) {
  std::string seen;
  const MessageBoxHandler previous = SetPlatformMessageBoxHandler([&](const std::string& text, const std::string& caption, unsigned flags) {
    seen = caption + "|" + text + "|" + std::to_string(flags);
    return 7;
  });
  EXPECT_EQ(PlatformMessageBox("Save changes?", "Brevan", 4), 7);
  EXPECT_EQ(seen, "Brevan|Save changes?|4");
  SetPlatformMessageBoxHandler(previous);
  testing::internal::CaptureStderr();
  EXPECT_EQ(PlatformMessageBox("x", "y", 4), 6);
  testing::internal::GetCapturedStderr();
}

TEST(Exceptions, NamesMessagesAndFamilies) {
  try {
    Abort();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.ClassName(), "EAbort");
    EXPECT_EQ(e.Message, "Operation aborted");
  }
  const EReadError read("Stream read error");
  const EStreamError& asStream = read;
  EXPECT_STREQ(asStream.ClassName(), "EReadError");
  EXPECT_STREQ(asStream.what(), "Stream read error");
  EXPECT_NE(dynamic_cast<const EFilerError*>(&asStream), nullptr);
  EXPECT_EQ(EConvertError("x", 40).HelpContext, 40);
}

}  // namespace
}  // namespace brevan
