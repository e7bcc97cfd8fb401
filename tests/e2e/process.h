#pragma once
// Child processes for end-to-end tests: started with pipes to their
// standard input and output, read line by line with a time limit, and
// ended when the handle goes.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace brevan::e2e {

class Process {
 public:
  // argv[0] is looked up on PATH; env entries ("NAME=value") are added to
  // ours. A quiet process's error output is dropped.
  Process(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}, bool quiet = false);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool Started() const { return pid_ > 0; }
  void WriteLine(const std::string& line);
  // The next line of output, or nothing when none came in time.
  std::optional<std::string> ReadLine(int timeoutMs);
  // Reads lines until one starts with prefix.
  std::optional<std::string> WaitFor(const std::string& prefix, int timeoutMs);
  // All the output up to its end (the process closing it), or nothing when
  // the end did not come in time.
  std::optional<std::string> ReadToEnd(int timeoutMs);
  // The exit status once the process has ended, or nothing when it is still
  // running after the time given.
  std::optional<int> Wait(int timeoutMs);
  // Stops the process (SIGTERM, then SIGKILL) and returns its exit status.
  int Stop();

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string buffer_;
};

// The full path of a program on PATH, or "" when it is not there.
std::string FindProgram(const std::string& name);

// Runs a program to its end: its exit code and output, or nothing when it
// did not end in time (it is stopped then) or did not start.
struct ProgramResult {
  int code = -1;
  std::string output;
};
std::optional<ProgramResult> RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                                        int timeoutMs);

}  // namespace brevan::e2e
