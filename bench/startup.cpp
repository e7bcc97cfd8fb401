// The program from its start to the first moment it waits for the user
// (the About box shown), then its orderly end: headless, as a whole process.
// Goals: at most 50 ms; peak resident memory at most 27 MiB.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program once; answers its peak resident memory in KiB, or -1.
long RunOnce(const std::string& script) {
  std::vector<std::string> args = {BREVAN_EXECUTABLE, "--headless", "--script", script};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

void BM_StartupToFirstIdleThenQuit(benchmark::State& state) {
  const std::string script = "/tmp/bench_startup_" + std::to_string(getpid()) + ".txt";
  std::ofstream(script) << "quit\n";
  long peak = 0;
  for (auto _ : state) {
    const long rss = RunOnce(script);
    if (rss < 0) {
      state.SkipWithError("the program did not start and end cleanly");
      break;
    }
    peak = std::max(peak, rss);
  }
  std::remove(script.c_str());
  state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_StartupToFirstIdleThenQuit)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
