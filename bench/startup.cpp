// The program from its start to the first moment it waits for the user
// (the About box shown), then its orderly end, as a whole process: headless,
// and with the SDL display on an X server of the benchmark's own (Xvfb;
// left out when it is not installed).
// Goals: at most 50 ms headless and 80 ms with the SDL display; peak
// resident memory at most 27 MiB.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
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

// Runs the program once with these options and extra environment entries;
// answers its peak resident memory in KiB, or -1.
long RunOnce(std::vector<std::string> args, const std::vector<std::string>& extraEnv) {
  args.insert(args.begin(), BREVAN_EXECUTABLE);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const bool replaced = std::any_of(extraEnv.begin(), extraEnv.end(), [&](const std::string& extra) {
      return entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0;
    });
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

// The script that ends the program at its first idle moment.
class QuitScript {
 public:
  QuitScript() : path_("/tmp/bench_startup_" + std::to_string(getpid()) + ".txt") { std::ofstream(path_) << "quit\n"; }
  ~QuitScript() { std::remove(path_.c_str()); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// An X server on a display number it picks itself, for the benchmark's life.
class XvfbServer {
 public:
  XvfbServer() {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    std::vector<std::string> args = {"Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      // A benchmark stopped by force takes its server along.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      dup2(out[1], 1);
      const int null = open("/dev/null", O_WRONLY);
      if (null >= 0) dup2(null, 2);
      execvp("Xvfb", argv.data());
      _exit(127);
    }
    close(out[1]);
    // The server writes its display number once it takes connections.
    std::string number;
    char c = 0;
    pollfd p{out[0], POLLIN, 0};
    while (pid_ > 0 && poll(&p, 1, 10000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') number += c;
    close(out[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~XvfbServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

void Measure(benchmark::State& state, const std::vector<std::string>& options, const std::vector<std::string>& env) {
  long peak = 0;
  for (auto _ : state) {
    const long rss = RunOnce(options, env);
    if (rss < 0) {
      state.SkipWithError("the program did not start and end cleanly");
      break;
    }
    peak = std::max(peak, rss);
  }
  state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const QuitScript script;
  benchmark::RegisterBenchmark("BM_StartupToFirstIdleThenQuit", [&](benchmark::State& state) {
    Measure(state, {"--headless", "--script", script.Path()}, {});
  })->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
  const XvfbServer server;
  if (server.Display().empty()) {
    std::fprintf(stderr, "bench_startup: Xvfb is not installed or did not start; the SDL display is not measured\n");
  } else {
    const std::vector<std::string> env = {"DISPLAY=" + server.Display(), "SDL_VIDEODRIVER=x11"};
    benchmark::RegisterBenchmark("BM_SdlStartupToFirstIdleThenQuit", [&script, env](benchmark::State& state) {
      Measure(state, {"--screen", "1024x768", "--script", script.Path()}, env);
    })->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
