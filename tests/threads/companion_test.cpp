/*
 * Runs the thread library against several builds of its companion library and checks which entry
 * points get called, in what order, what box appears and whether the module is unloaded again. The
 * test parameter names the directory to load from. A loaded companion calls back into
 * CompanionTestRecord, which appends to CompanionCalls, so the tests read that list by position.
 * Tests that call ExitThreadLibrary start the library again before they end.
 */
#include <dlfcn.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "threads/companion.h"
#include "threads/threadtesting.h"

namespace {

struct CompanionCall {
  // A copy, because the literal passed in lies inside the companion library and would dangle once
  // that is unloaded; names are still compared after the exit.
  std::string Name;
  const void* Manager;
};
std::vector<CompanionCall> CompanionCalls;

}  // namespace

// Called by the stand-in companion libraries.
extern "C" __attribute__((visibility("default"))) void CompanionTestRecord(const char* call, const void* manager) {
  CompanionCalls.push_back({call, manager});
}

namespace brevan::testing {
namespace {

std::string VariantDirectory(const std::string& variant) { return BREVAN_BINARY_DIR "/tests/companion/" + variant; }

bool StillLoaded(const std::string& variant) {
  // RTLD_NOLOAD gives a handle only if the library is already in the process, so asking does not
  // load it. A handle still adds a reference, which dlclose gives back.
  void* module = dlopen((VariantDirectory(variant) + "/" + CompanionLibraryName).c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (module) dlclose(module);
  return module != nullptr;
}

class CompanionLibrary : public ThreadLibraryTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    // Must come before the base SetUp, which starts the library: the calls made at start-up are
    // part of what the tests compare.
    CompanionCalls.clear();
    ThreadLibraryTest::SetUp();
  }
  std::string CompanionDirectory() const override { return VariantDirectory(GetParam()); }
  std::vector<std::string> CallNames() const {
    std::vector<std::string> names;
    for (const CompanionCall& call : CompanionCalls) names.push_back(call.Name);
    return names;
  }
};

// One empty class per variant gives each its own suite, so a test runs only with the directory
// instantiated for it. Sharing one class would run the tests against the others' variants too.
class GoodCompanion : public CompanionLibrary {};
class OldCompanion : public CompanionLibrary {};
class PartialCompanion : public CompanionLibrary {};
class RefusingCompanion : public CompanionLibrary {};
class NoCompanion : public CompanionLibrary {};

TEST_P(NoCompanion, StartsWithoutAWord) {
  EXPECT_FALSE(CompanionLibraryInUse());
  EXPECT_TRUE(Boxes.empty());
  EXPECT_TRUE(CompanionCalls.empty());
}
INSTANTIATE_TEST_SUITE_P(Threads, NoCompanion, ::testing::Values("none"));

TEST_P(GoodCompanion, RegistersTheManagerAndDeRegistersAtExit) {
  EXPECT_TRUE(CompanionLibraryInUse());
  EXPECT_TRUE(Boxes.empty());
  // An assertion that stops the test, since the second call is indexed right below.
  ASSERT_EQ(CallNames(), (std::vector<std::string>{"CoreVersion", "RegisterApplication"}));
  // The fixed layout the companion library reads: record pointer, then the task.
  const char* manager = static_cast<const char*>(CompanionCalls[1].Manager);
  EXPECT_EQ(manager, reinterpret_cast<const char*>(ThreadManager));
  const ThreadRecord* record;
  // The offsets count bytes from the start of the manager, so the fields are copied out bytewise,
  // as a reader knowing only the layout would do.
  std::memcpy(&record, manager + ThreadManagerRecordOffset, sizeof record);
  EXPECT_EQ(record, ThreadManager->Record);
  EXPECT_EQ(record->Version, 785);
  uint32_t task;
  std::memcpy(&task, manager + ThreadManagerTaskOffset, sizeof task);
  EXPECT_EQ(task, static_cast<uint32_t>(getpid()));

  // Kept before the exit, as ThreadManager cannot be relied on to point there afterwards.
  const void* registered = ThreadManager;
  ExitThreadLibrary();
  ASSERT_EQ(CallNames(), (std::vector<std::string>{"CoreVersion", "RegisterApplication", "DeRegisterApplication"}));
  EXPECT_EQ(CompanionCalls[2].Manager, registered);
  EXPECT_FALSE(CompanionLibraryInUse());
  EXPECT_FALSE(StillLoaded(GetParam()));
  StartThreadLibrary();
}
INSTANTIATE_TEST_SUITE_P(Threads, GoodCompanion, ::testing::Values("good"));

TEST_P(OldCompanion, IsUnloadedAndNeverCalledAgain) {
  EXPECT_FALSE(CompanionLibraryInUse());
  EXPECT_FALSE(StillLoaded(GetParam()));
  EXPECT_TRUE(Boxes.empty());
  ExitThreadLibrary();
  // The exit adds no DeRegisterApplication, because the library was already dropped after
  // answering its version.
  EXPECT_EQ(CallNames(), (std::vector<std::string>{"CoreVersion"}));
  StartThreadLibrary();
}
INSTANTIATE_TEST_SUITE_P(Threads, OldCompanion, ::testing::Values("old"));

TEST_P(PartialCompanion, ReportsTheMissingEntryAndStillRegisters) {
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, "GetCountByHandle not found");
  EXPECT_EQ(Boxes[0].Caption, "DLL Error");
  EXPECT_EQ(Boxes[0].Flags, 0x40u);
  EXPECT_TRUE(CompanionLibraryInUse());
  EXPECT_EQ(CallNames(), (std::vector<std::string>{"CoreVersion", "RegisterApplication"}));
}
INSTANTIATE_TEST_SUITE_P(Threads, PartialCompanion, ::testing::Values("partial"));

TEST_P(RefusingCompanion, IsUnloadedEvenWhenDeRegistrationRaises) {
  // The companion's exception comes out of ExitThreadLibrary, yet the unloading and the clearing
  // of ThreadManager must have happened by then.
  EXPECT_THROW(ExitThreadLibrary(), std::runtime_error);
  EXPECT_FALSE(CompanionLibraryInUse());
  EXPECT_FALSE(StillLoaded(GetParam()));
  EXPECT_EQ(ThreadManager, nullptr);
  // Starting again with the refusing library would make the next exit raise as well, so the
  // restart uses a directory without a companion.
  SetCompanionLibraryDirectory(VariantDirectory("none"));
  StartThreadLibrary();
}
INSTANTIATE_TEST_SUITE_P(Threads, RefusingCompanion, ::testing::Values("refusing"));

}  // namespace
}  // namespace brevan::testing
