/*
 * Exercises the bridge that declares functions by name from a library and then calls them by the
 * returned index. Most tests run over fake services that note loads, lookups, frees and call
 * arguments in the one global Loader, while the call itself still goes through the system service
 * to a real function. The fixture empties Loader, fills its modules and selects the fakes before a
 * test, then selects the system services again. The last tests drop the fakes and work with real
 * shared libraries and with the functions this executable exports.
 */
#include "controls/bridge32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/msgbox.h"
#include "support/driver.h"
#include "support/recorder.h"

namespace brevan {
namespace {

// Loader services over modules the test defines, recording what the bridge asks for.
struct TFakeModule {
  // Maps an export name to a function address. A name left out here is how a test makes a lookup
  // fail.
  std::map<std::string, void*> Exports;
};

// The address of a module inside Modules serves as its handle. std::map keeps its nodes in place,
// so handles stay valid when a test adds another module, but assigning a fresh TFakeLoader ends
// them.
struct TFakeLoader {
  std::map<std::string, TFakeModule> Modules;
  std::vector<std::string> Loads;
  std::vector<std::string> Lookups;
  std::vector<void*> Frees;
  // Filled together with CallArguments, so the same position in both describes the same call.
  std::vector<win::DWORD> PointerMasks;
  std::vector<std::vector<uintptr_t>> CallArguments;
};
TFakeLoader Loader;

// Notes the raw slots first and then makes the real call, so a test can check both what the bridge
// passed and what the function returned. An empty CallArguments therefore means that no call got
// as far as the service.
win::DWORD FakeCall(void* proc, std::span<const uintptr_t> args, win::DWORD pointerMask) {
  Loader.PointerMasks.push_back(pointerMask);
  Loader.CallArguments.emplace_back(args.begin(), args.end());
  return SystemBridgeServices().CallProc32W(proc, args, pointerMask);
}
// Only notes the handle. The module stays in the map, so it can be loaded again and compared by
// address.
win::BOOL FakeFree(void* module) {
  Loader.Frees.push_back(module);
  return win::TRUE;
}
// Finds a module by the exact name the bridge passes. Loading the same name twice returns the same
// handle but leaves two entries in Loads.
void* FakeLoad(const char* name) {
  Loader.Loads.push_back(name);
  const auto module = Loader.Modules.find(name);
  return module == Loader.Modules.end() ? nullptr : &module->second;
}
// Notes the name before searching, so names that were tried in vain appear too, in the order of
// the attempts.
void* FakeLookUp(void* module, const char* name) {
  Loader.Lookups.push_back(name);
  const auto& exports = static_cast<TFakeModule*>(module)->Exports;
  const auto proc = exports.find(name);
  return proc == exports.end() ? nullptr : proc->second;
}
// The order is call, free, load, look up. The tests of an unavailable bridge put null in the first
// or the last place.
constexpr TBridgeServices FakeServices{FakeCall, FakeFree, FakeLoad, FakeLookUp};

// Its presence under kernel32 decides whether the bridge counts as available; without it every
// declaration in the test below fails.
extern "C" win::DWORD FakeGetLastError() { return 0; }
extern "C" int FakeTwice(int value) { return 2 * value; }
extern "C" int FakeNegate(int value) { return -value; }
extern "C" int FakeSum4(int a, int b, int c, int d) { return a + b + c + d; }
extern "C" int FakeSumOf(const int* values, int count, int scale) {
  int sum = 0;
  for (int i = 0; i < count; ++i) sum += values[i];
  return sum * scale;
}
extern "C" win::DWORD FakeEcho(win::DWORD value) { return value; }
// A value that would stand out if it ever reached a test as a window handle.
extern "C" win::DWORD FakeGetCapture() { return 0xBAD; }
// The bar counts tens and the redraw flag ones: bar 1 with redraw 1 gives 11, and losing either
// argument gives 1 or 10.
extern "C" int FakeScrollInfo(win::HWND, int bar, const void*, int redraw) { return bar * 10 + redraw; }

void* Proc(auto* function) { return reinterpret_cast<void*>(function); }

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come first, since it drops the modules along with the records of the test before.
    Loader = {};
    Loader.Modules["kernel32"].Exports["GetLastError"] = Proc(FakeGetLastError);
    Loader.Modules["user32"].Exports = {{"GetCapture", Proc(FakeGetCapture)},
                                        {"GetScrollInfo", Proc(FakeScrollInfo)},
                                        {"SetScrollInfo", Proc(FakeScrollInfo)}};
    // "Probe" and "Scale" are missing under their plain names on purpose, so declaring them
    // succeeds only through a decorated or an "A" name.
    Loader.Modules["probe"].Exports = {{"Twice", Proc(FakeTwice)},
                                       {"Negate", Proc(FakeNegate)},
                                       // Linkers read "@" as a symbol version, so only a module
                                       // of the test's own can export this name.
                                       {"_Probe@16", Proc(FakeSum4)},
                                       {"ScaleA", Proc(FakeTwice)},
                                       {"SumOf", Proc(FakeSumOf)},
                                       {"Echo", Proc(FakeEcho)}};
    SelectBridgeServices(&FakeServices);
  }
  void TearDown() override { SelectBridgeServices(&SystemBridgeServices()); }
  // Answers every message box, noting what it showed, until the test ends.
  void AnswerMessageBoxes(int answer) {
    // The handler reads the answer when a box comes up, so a second call needs only this
    // assignment. Installing the handler again would save it as its own predecessor and lose the
    // one to restore.
    answer_ = answer;
    if (answering_) return;
    answering_ = true;
    previousBox_ = SetPlatformMessageBoxHandler([this](const std::string& text, const std::string& caption,
                                                       unsigned flags) {
      boxes.push_back(caption + "|" + text + "|" + std::to_string(flags));
      return answer_;
    });
  }
  // The handler holds a pointer to this fixture, so it must be gone before the fixture is. Without
  // an earlier AnswerMessageBoxes there is nothing to put back.
  ~BridgeTest() override {
    if (answering_) SetPlatformMessageBoxHandler(previousBox_);
  }
  std::vector<std::string> boxes;

 private:
  bool answering_ = false;
  int answer_ = 0;
  MessageBoxHandler previousBox_;
};

// One argument takes one bit of a 32-bit mask, so 32 letters are the longest list accepted and 33
// the shortest refused.
const std::string Letters32(32, 'i');
const std::string Letters33(33, 'i');

// The last letter owns bit 0 and each letter before it the next higher bit. In "wipi" the "p" is
// bit 1 and the "w" bit 3, which gives a pointer mask of 2 and a window mask of 8.
TEST(BridgeArgumentMasks, FirstLetterTakesTheHighestBit) {
  struct Case {
    std::string letters;
    std::optional<TBridgeMasks> masks;
  };
  // The pointer mask stands first, the window mask second. One unknown letter voids the whole
  // list, and capitals count as unknown.
  const Case cases[] = {
      {"wipi", TBridgeMasks{2, 8}},
      {"wip", TBridgeMasks{1, 4}},
      {"", TBridgeMasks{0, 0}},
      {"pw", TBridgeMasks{2, 1}},
      {std::string(32, 'p'), TBridgeMasks{0xFFFFFFFF, 0}},
      {"w" + std::string(31, 'i'), TBridgeMasks{0, 0x80000000}},
      {Letters33, std::nullopt},
      {"wiP", std::nullopt},
      {"wx", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(BridgeArgumentMasks(c.letters), c.masks) << c.letters;
}

// An empty file name stands for the program itself. The system names match in either case, but
// only when bare: "user32.so" is taken as a file like other names that already carry ".so".
TEST(BridgeLibraryFileName, SystemModulesAreTheExecutable) {
  const std::pair<std::string, std::string> cases[] = {
      {"user32", ""},           {"KERNEL32", ""},        {"comctl32", "libcomctl32.so"},
      {"libc.so.6", "libc.so.6"}, {"/opt/x/y.so", "/opt/x/y.so"}, {"user32.so", "user32.so"},
  };
  for (const auto& [name, file] : cases) EXPECT_EQ(BridgeLibraryFileName(name), file) << name;
}

// A failed declaration returns minus the number of arguments, less one: -5 for four letters, -4
// for three. The extra one keeps a failure without arguments, -1, apart from index 0.
TEST_F(BridgeTest, UnavailableBridgeFailsEveryDeclaration) {
  const TBridgeServices noCall{nullptr, FakeFree, FakeLoad, FakeLookUp};
  const TBridgeServices noLookup{FakeCall, FakeFree, FakeLoad, nullptr};
  struct Case {
    const char* what;
    const TBridgeServices* services;
    bool kernelExports = true;
  };
  const Case cases[] = {
      {"plain system", nullptr},
      {"no call service", &noCall},
      {"no lookup service", &noLookup},
      {"no GetLastError", &FakeServices, false},
  };
  for (const Case& c : cases) {
    // The exports stay cleared for the rest of the test, so the case that needs this must remain
    // the last.
    if (!c.kernelExports) Loader.Modules["kernel32"].Exports.clear();
    SelectBridgeServices(c.services);
    EXPECT_EQ(DeclareBridgeFunction("SetScrollInfo", "user32", "wipi"), -5) << c.what;
    EXPECT_TRUE(DeclarationFailed()) << c.what;
    const TScrollInfoFunctions scroll = DeclareScrollInfoFunctions();
    EXPECT_EQ(scroll.GetScrollInfo, -4) << c.what;
    EXPECT_EQ(scroll.SetScrollInfo, -5) << c.what;
    EXPECT_FALSE(scroll.UseScrollInfo) << c.what;
  }
}

// The first declaration loads kernel32 for the check and the second does not repeat it. The
// library itself is loaded once per declaration, hence "probe" twice.
TEST_F(BridgeTest, AvailabilityIsProvedOnceThroughKernel32) {
  EXPECT_EQ(DeclareBridgeFunction("Twice", "probe", "i"), 0);
  EXPECT_EQ(DeclareBridgeFunction("Negate", "probe", "i"), 1);
  EXPECT_EQ(Loader.Loads, (std::vector<std::string>{"kernel32", "probe", "probe"}));
  EXPECT_EQ(Loader.Frees.size(), 1u) << "kernel32 is released after the check";
}

TEST_F(BridgeTest, ScrollInfoFunctionsAreDeclaredFromUser32) {
  const TScrollInfoFunctions scroll = DeclareScrollInfoFunctions();
  EXPECT_EQ(scroll.GetScrollInfo, 0);
  EXPECT_EQ(scroll.SetScrollInfo, 1);
  EXPECT_TRUE(scroll.UseScrollInfo);
  // FakeScrollInfo ignores the contents; the test follows only the address, which must arrive
  // unchanged in the third slot. As the third of four arguments it is bit 1 of the pointer mask,
  // hence 2.
  char info[28] = {};
  EXPECT_EQ(BridgeCall(scroll.SetScrollInfo, win::HWND{0x12345}, 1, info, 1), 11u);
  EXPECT_EQ(Loader.PointerMasks.back(), 2u);
  EXPECT_EQ(Loader.CallArguments.back()[2], reinterpret_cast<uintptr_t>(info));
}

// The failed declaration uses up no index, so SetScrollInfo gets 0. One working function is not
// enough to turn UseScrollInfo on.
TEST_F(BridgeTest, ScrollInfoIsOffWhenOneDeclarationFails) {
  Loader.Modules["user32"].Exports.erase("GetScrollInfo");
  const TScrollInfoFunctions scroll = DeclareScrollInfoFunctions();
  EXPECT_EQ(scroll.GetScrollInfo, -4);
  EXPECT_EQ(scroll.SetScrollInfo, 0);
  EXPECT_FALSE(scroll.UseScrollInfo);
}

// The cases share one table and depend on their order: the three successes get 0, 1 and 2, and
// failures in between take no place. A list refused for its letters or its length still counts all
// of them, so 33 letters give -34.
TEST_F(BridgeTest, DeclarationResults) {
  struct Case {
    const char* function;
    const char* library;
    std::string letters;
    int16_t result;
  };
  const Case cases[] = {
      {"Twice", "probe", Letters32, 0},
      {"Twice", "probe", Letters33, -34},
      {"Twice", "probe", "iq", -3},
      {"Twice", "missing", "i", -2},
      {"Missing", "probe", "", -1},
      {"Probe", "probe", "iiii", 1},  // "_Probe@16"
      {"Probe", "probe", "iii", -4},  // "_Probe@12" is not there
      {"Scale", "probe", "i", 2},     // "ScaleA"
  };
  for (const Case& c : cases)
    EXPECT_EQ(DeclareBridgeFunction(c.function, c.library, c.letters), c.result) << c.function << " " << c.letters;
  // Index 1 is the entry found as "_Probe@16", and 1 + 2 + 3 + 4 is 10.
  EXPECT_EQ(BridgeCall(1, 1, 2, 3, 4), 10u);
}

TEST_F(BridgeTest, CallPassesPointersAndIntegers) {
  const int16_t sum = DeclareBridgeFunction("SumOf", "probe", "pii");
  ASSERT_EQ(sum, 0);
  const int values[] = {7, 8, -30};
  // 7 + 8 - 30 is -15, times -3 is 45. The result comes back unsigned, so the cast is what lets a
  // test compare signed values.
  EXPECT_EQ(static_cast<int>(BridgeCall(sum, values, 3, -3)), 45);
  EXPECT_EQ(Loader.PointerMasks.back(), 4u);
}

// FakeEcho returns its slot, so a handle the bridge had altered would show. The values are a live
// window, zero, and numbers on both sides of the 16-bit limit.
TEST_F(BridgeTest, WindowSlotsThatAreNoSmallWindowHandlesPassUnchanged) {
  testing::Driver driver;
  testing::Recorder recorder;
  const win::HWND window = recorder.CreateTop("Bridge", win::WS_OVERLAPPED, win::RECT{0, 0, 100, 100});
  ASSERT_TRUE(win::IsWindow(window));
  const int16_t echo = DeclareBridgeFunction("Echo", "probe", "w");
  ASSERT_EQ(echo, 0);
  const uintptr_t slots[] = {window, 0, 0x1234, 0xFFFF, 0x10000};
  for (const uintptr_t slot : slots) EXPECT_EQ(BridgeCall(echo, slot), slot) << slot;
  EXPECT_EQ(win::GetCapture(), 0u);
  // Shows that passing a "w" argument did not make the bridge look for GetCapture.
  EXPECT_EQ(std::count(Loader.Lookups.begin(), Loader.Lookups.end(), "GetCapture"), 0);
  win::DestroyWindow(window);
}

// Two arguments of four bytes give the suffix "@8". A name of 121 characters is still tried
// decorated and one of 122 is not; the "A" form ends after 125, and from 126 on only the plain
// name is looked up.
TEST_F(BridgeTest, DecoratedNamesAreTriedWithinTheirLengthLimits) {
  struct Case {
    size_t nameLength;
    bool decorated, ansi;
  };
  const Case cases[] = {{121, true, true}, {122, false, true}, {125, false, true}, {126, false, false}};
  // Gets the kernel32 check over with, so that its lookup does not turn up among those of the
  // first case.
  ASSERT_EQ(DeclareBridgeFunction("Twice", "probe", "i"), 0);
  for (const Case& c : cases) {
    const std::string name(c.nameLength, 'f');
    Loader.Lookups.clear();
    EXPECT_LT(DeclareBridgeFunction(name, "probe", "ip"), 0);
    std::vector<std::string> expected{name};
    if (c.decorated) expected.push_back("_" + name + "@8");
    if (c.ansi) expected.push_back(name + "A");
    EXPECT_EQ(Loader.Lookups, expected) << c.nameLength;
  }
}

TEST_F(BridgeTest, FailedLookupReleasesTheLibrary) {
  Loader.Frees.clear();
  EXPECT_EQ(DeclareBridgeFunction("Missing", "probe", "i"), -2);
  // Also guards the index below: with fewer frees the test stops here.
  ASSERT_EQ(Loader.Frees.size(), 2u);  // kernel32, then the library just loaded
  EXPECT_EQ(Loader.Frees[1], &Loader.Modules["probe"]);
}

// Once set, the flag outlives later successes, so a caller can declare a whole group and ask once
// at the end.
TEST_F(BridgeTest, DeclarationFailedStaysSetAfterALaterSuccess) {
  EXPECT_GE(DeclareBridgeFunction("Twice", "probe", "i"), 0);
  EXPECT_FALSE(DeclarationFailed());
  EXPECT_LT(DeclareBridgeFunction("Missing", "probe", "i"), 0);
  EXPECT_TRUE(DeclarationFailed());
  EXPECT_GE(DeclareBridgeFunction("Negate", "probe", "i"), 0);
  EXPECT_TRUE(DeclarationFailed());
}

// Even indexes are Twice and odd ones Negate. Calling the first and the last entries after 25
// declarations shows that growth kept both the functions and their order.
TEST_F(BridgeTest, TableGrowsAndKeepsEveryEntry) {
  for (int i = 0; i < 25; ++i)
    ASSERT_EQ(DeclareBridgeFunction(i % 2 ? "Negate" : "Twice", "probe", "i"), i);
  EXPECT_EQ(BridgeCall(0, 21), 42u);
  EXPECT_EQ(static_cast<int>(BridgeCall(23, 21)), -21);
  EXPECT_EQ(BridgeCall(24, 5), 10u);
}

TEST_F(BridgeTest, ReleaseFreesLibrariesLastToFirst) {
  Loader.Modules["other"].Exports["Twice"] = Proc(FakeTwice);
  ASSERT_EQ(DeclareBridgeFunction("Twice", "probe", "i"), 0);
  ASSERT_EQ(DeclareBridgeFunction("Twice", "other", "i"), 1);
  // Drops the release of kernel32 noted during the first declaration, leaving only what
  // ReleaseBridgeLibraries frees.
  Loader.Frees.clear();
  ReleaseBridgeLibraries();
  EXPECT_EQ(Loader.Frees, (std::vector<void*>{&Loader.Modules["other"], &Loader.Modules["probe"]}));
  EXPECT_THROW(BridgeCall(0, 1), EInvalidOperation);
  EXPECT_EQ(DeclareBridgeFunction("Twice", "probe", "i"), 0) << "the table starts again";
}

// Covers an index past the end, too few arguments and too many. Each is refused before the call
// service is reached, since a wrong count would hand the function slots that nobody filled.
TEST_F(BridgeTest, CallsThatDoNotMatchTheTableAreRefused) {
  ASSERT_EQ(DeclareBridgeFunction("Twice", "probe", "i"), 0);
  EXPECT_THROW(BridgeCall(1, 5), EInvalidOperation);
  EXPECT_THROW(BridgeCall(0), EInvalidOperation);
  EXPECT_THROW(BridgeCall(0, 1, 2), EInvalidOperation);
  EXPECT_TRUE(Loader.CallArguments.empty());
}

// Answer 6 goes on and 7 asks for exit code 1. As the exit handler here only notes the code and
// returns, BridgeCall returns as well, with 0 in both cases.
TEST_F(BridgeTest, CallingAFailedDeclarationAsksWhetherToGoOn) {
  struct Case {
    int answer;
    std::vector<int> exitCodes;
  };
  const Case cases[] = {{6, {}}, {7, {1}}};
  for (const Case& c : cases) {
    boxes.clear();
    AnswerMessageBoxes(c.answer);
    std::vector<int> exitCodes;
    // The handler refers to the local exitCodes, so the previous one must be back before this
    // round of the loop ends.
    const BridgeExitHandler previous = SetBridgeExitHandler([&](int code) { exitCodes.push_back(code); });
    EXPECT_EQ(BridgeCall(-5, 1, 2, 3, 4), 0u);
    SetBridgeExitHandler(previous);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Call32|Error calling 32 bit function, continue?|36"}));
    EXPECT_EQ(exitCodes, c.exitCodes) << c.answer;
  }
  EXPECT_TRUE(Loader.CallArguments.empty());
}

// Says which fake module it frees, for the exit tests' child processes.
win::BOOL FreeAndSay(void* module) {
  // A handle is the address of the fake module, so the name is found by comparing addresses. The
  // output goes to stderr because that is the stream exit tests match.
  for (const auto& [name, fake] : Loader.Modules)
    if (&fake == module) std::fprintf(stderr, "free %s\n", name.c_str());
  return win::TRUE;
}

TEST_F(BridgeTest, ProgramExitReleasesLibrariesLastToFirst) {
  // Static, because the bridge still frees through these services while the program is exiting.
  static constexpr TBridgeServices sayingServices{FakeCall, FreeAndSay, FakeLoad, FakeLookUp};
  Loader.Modules["other"].Exports["Twice"] = Proc(FakeTwice);
  // The child prints "exit" before it calls std::exit, so the expected text proves that the
  // releases happen during the exit and not at the declarations.
  EXPECT_EXIT(
      {
        SelectBridgeServices(&sayingServices);
        DeclareBridgeFunction("Twice", "probe", "i");
        DeclareBridgeFunction("Twice", "other", "i");
        std::fprintf(stderr, "exit\n");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "exit\nfree other\nfree probe\n");
}

// No exit handler is set, so the bridge really ends the process, which is why the call runs in a
// child.
TEST_F(BridgeTest, DecliningToGoOnEndsTheProgramWithCode1) {
  AnswerMessageBoxes(7);
  EXPECT_EXIT(BridgeCall(-1), ::testing::ExitedWithCode(1), "");
}

TEST(SystemBridgeServices, LoadLookUpAndCallSharedLibraries) {
  const TBridgeServices& services = SystemBridgeServices();
  void* probe = services.LoadLibraryEx32W(BRIDGE32_CALL_PROBE_LIB);
  ASSERT_NE(probe, nullptr);
  void* sum = services.GetProcAddress32W(probe, "ProbeSum");
  ASSERT_NE(sum, nullptr);
  const int values[] = {4, -9, 100};
  const uintptr_t args[] = {reinterpret_cast<uintptr_t>(values), 3, BridgeSlot(-2)};
  // 4 - 9 + 100 is 95, times -2 is -190. Mask 4 marks the first of the three arguments as the
  // pointer.
  EXPECT_EQ(static_cast<int>(services.CallProc32W(sum, std::span(args), 4)), -190);
  // ProbeA lives in the other probe library, so a name that is absent must give null.
  EXPECT_EQ(services.GetProcAddress32W(probe, "ProbeA"), nullptr);
  EXPECT_TRUE(services.FreeLibrary32W(probe));

  void* libc = services.LoadLibraryEx32W("libc.so.6");
  ASSERT_NE(libc, nullptr);
  const uintptr_t negative[] = {BridgeSlot(-17)};
  EXPECT_EQ(services.CallProc32W(services.GetProcAddress32W(libc, "abs"), std::span(negative), 0), 17u);
  EXPECT_TRUE(services.FreeLibrary32W(libc));

  EXPECT_EQ(services.LoadLibraryEx32W("no-such-library-here"), nullptr);
}

// The bridge on this platform's own services: "user32" and "kernel32" are
// this program, which exports the window system's functions.
class ExecutableBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectBridgeServices(&SystemBridgeServices());
    window = recorder.CreateTop("Bridge", win::WS_OVERLAPPEDWINDOW | win::WS_VSCROLL, win::RECT{10, 10, 210, 160});
    driver.RunUntilIdle();
  }
  // Empties the table and frees the libraries, so that a later test does not inherit them. The
  // system services are already the selected ones and need no restoring.
  void TearDown() override {
    win::DestroyWindow(window);
    ReleaseBridgeLibraries();
  }
  testing::Driver driver;
  testing::Recorder recorder;
  win::HWND window = 0;
};

TEST_F(ExecutableBridgeTest, ScrollInfoReachesTheWindowSystem) {
  const TScrollInfoFunctions scroll = DeclareScrollInfoFunctions();
  ASSERT_TRUE(scroll.UseScrollInfo);
  // The range is set directly and the page through the bridge. With only SIF_PAGE in the mask the
  // range must survive, so reading back both 25 and 100 shows that the structure arrived intact.
  win::SetScrollRange(window, win::SB_VERT, 0, 100, win::FALSE);
  win::SCROLLINFO page;
  page.fMask = win::SIF_PAGE;
  page.nPage = 25;
  BridgeCall(scroll.SetScrollInfo, window, win::SB_VERT, &page, win::TRUE);
  win::SCROLLINFO shown;
  shown.fMask = win::SIF_ALL;
  EXPECT_TRUE(BridgeCall(scroll.GetScrollInfo, window, win::SB_VERT, &shown));
  EXPECT_EQ(shown.nPage, 25u);
  EXPECT_EQ(shown.nMax, 100);
}

// The capture is set by a direct call and read through the bridge. Equal handles show that the
// bridge reached this program's own window system and not a second copy with its own state.
TEST_F(ExecutableBridgeTest, CaptureIsSeenFromTheExecutable) {
  const int16_t getCapture = DeclareBridgeFunction("GetCapture", "user32", "");
  ASSERT_GE(getCapture, 0);
  win::SetCapture(window);
  EXPECT_EQ(BridgeCall(getCapture), window);
  win::ReleaseCapture();
  EXPECT_EQ(BridgeCall(getCapture), 0u);
}

TEST_F(ExecutableBridgeTest, SharedLibrariesAreFoundWithTheirNameFallbacks) {
  const int16_t probe = DeclareBridgeFunction("Probe", BRIDGE32_ANSI_PROBE_LIB, "i");  // "ProbeA"
  ASSERT_GE(probe, 0);
  EXPECT_EQ(BridgeCall(probe, 7), 21u);
  const int16_t sum = DeclareBridgeFunction("ProbeSum", BRIDGE32_CALL_PROBE_LIB, "pii");
  ASSERT_GE(sum, 0);
  const int values[] = {1, 2, 3, 4};
  // 1 + 2 + 3 + 4 is 10, times -5 is -50.
  EXPECT_EQ(static_cast<int>(BridgeCall(sum, values, 4, -5)), -50);
  EXPECT_EQ(DeclareBridgeFunction("Probe", BRIDGE32_CALL_PROBE_LIB, "i"), -2);
  EXPECT_EQ(DeclareBridgeFunction("ProbeSum", "/no/such/library.so", "pii"), -4);
  EXPECT_TRUE(DeclarationFailed());
}

}  // namespace
}  // namespace brevan
