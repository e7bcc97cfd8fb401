/*
 * Checks the table of named data blocks: registering entries, finding them by type and name, and
 * reading one through an ordinary file handle. The small table here is registered next to those
 * the build carries, so both kinds are found by the same lookup.
 */
#include "platform/rtl/resources.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <iterator>

#include "platform/rtl/files.h"

namespace brevan {
namespace {

const uint8_t kGreeting[] = {'h', 'e', 'l', 'l', 'o'};
// One name under two types with different sizes, so the size found tells which entry was picked.
const ResourceEntry kTable[] = {
    {ResourceType::RCData, "GREETING", kGreeting, sizeof kGreeting},
    {ResourceType::Bitmap, "GREETING", kGreeting, 2},
};
// The comma expression registers the table while globals are initialised, before any test runs. It
// must stay below kTable, since globals in one file are initialised in order.
[[maybe_unused]] const bool kRegistered = (RegisterResources(kTable, std::size(kTable)), true);

TEST(Resources, LookUpByTypeAndUpperCaseName) {
  const ResourceEntry* data = FindResource(ResourceType::RCData, "greeting");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->size, 5u);
  EXPECT_EQ(FindResource(ResourceType::Bitmap, "Greeting")->size, 2u);
  EXPECT_EQ(FindResource(ResourceType::Icon, "GREETING"), nullptr);
  // The whole name must match, not just its beginning.
  EXPECT_EQ(FindResource(ResourceType::RCData, "GREETINGS"), nullptr);
}

TEST(Resources, TheBuildCarriesTheApplicationIcon) {
  const ResourceEntry* icon = FindResource(ResourceType::Icon, "APPICON");
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->size, 766u);
  EXPECT_EQ(icon->data[2], 1);   // an icon file
  EXPECT_EQ(icon->data[6], 32);  // 32 pixels wide
}

TEST(Resources, HandleReadsTheDataAndCannotChangeIt) {
  const int h = OpenResourceHandle(*FindResource(ResourceType::RCData, "GREETING"));
  ASSERT_GE(h, 0);
  // Eight zeroed bytes for five of data: the read stops at the end, and the rest terminates the
  // string.
  char buf[8] = {};
  EXPECT_EQ(FileRead(h, buf, sizeof buf), 5);
  EXPECT_STREQ(buf, "hello");
  EXPECT_EQ(FileSeek(h, 1, 0), 1);
  EXPECT_EQ(FileWrite(h, "x", 1), -1);
  EXPECT_EQ(FileWrite(h, nullptr, 0), -1);
  // Even the descriptor itself is sealed against writing.
  EXPECT_EQ(write(FileDescriptor(h), "x", 1), -1);
  const int second = OpenResourceHandle(*FindResource(ResourceType::RCData, "GREETING"));
  EXPECT_GE(second, 0);  // resources share freely
  FileClose(second);
  FileClose(h);
}

}  // namespace
}  // namespace brevan
