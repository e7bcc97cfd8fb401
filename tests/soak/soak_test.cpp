// The seeded soak of the Design Centre: random but valid user actions on
// three edited forms (gestures, palette picks, inspector edits, menu
// commands, clipboard round trips, saves and reopenings), the designer's
// rules and the inspector checked after every one, every saved file read
// back and written again in both formats.
//
// CI runs a short stretch. By hand, the long run:
//   BREVAN_SOAK_ACTIONS=100000 BREVAN_SOAK_SEED=$RANDOM build/tests/soak/test_soak
// A failure names its seed and step; the same two variables replay it, and
// BREVAN_SOAK_KEEP=DIR keeps the form files as the failure left them.
#include "soak.h"

namespace brevan::soak {
namespace {

TEST_F(Soak, RandomUserActionsKeepTheDesignersRulesAndEverySaveReadsBackTheSame) {
  seed = SoakSeed(19);
  rng.seed(seed);
  const int count = SoakActions(800);
  Start();
  ASSERT_EQ(FormEditors.size(), 3u);
  CheckAll();
  for (step = 0; step < count && !HasFailure(); ++step) {
    try {
      Act();
    } catch (const std::exception& e) {
      FAIL() << "\"" << e.what() << "\" came out of the action, " << Where();
    }
    if (HasFatalFailure()) return;
    CheckAll();
  }
  std::string summary = "seed " + std::to_string(seed) + ", " + std::to_string(step) + " actions, " +
                        std::to_string(saves) + " saves;";
  for (const auto& [what, n] : actions) summary += " " + what + " " + std::to_string(n);
  summary += "; boxes:";
  for (const auto& [text, n] : boxes) summary += "\n  " + std::to_string(n) + " x " + text;
  RecordProperty("soak", summary);
  std::printf("%s\n", summary.c_str());
}

}  // namespace
}  // namespace brevan::soak
