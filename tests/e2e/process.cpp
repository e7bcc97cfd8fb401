/*
 * Starts a child with pipes on its standard input and output, and reads from it, waits for it and
 * stops it within time limits. Output gathers in buffer_, from which ReadLine takes single lines
 * and ReadToEnd takes the whole. out_ turns -1 once the output has ended and pid_ turns -1 once
 * the child is reaped, so later calls see that nothing is left to read or wait for. RunProgram
 * joins these steps for a program that runs to its end.
 */
#include "e2e/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

extern char** environ;

namespace brevan::e2e {

std::string FindProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : "";
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  // The bound includes the length itself so that an empty last entry counts: for "/usr/bin:" start
  // becomes 9, the text's length, and "./" plus the name is tried.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return "";
}

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& env, bool quiet) {
  std::string program = FindProgram(argv.at(0));
  if (program.empty()) return;
  int input[2], output[2];
  // Close-on-exec keeps the pipe ends out of the started program; the copies dup2 makes lack the
  // flag and survive as 0 and 1. Returning here leaves pid_ at -1, which Started reports.
  if (pipe2(input, O_CLOEXEC) != 0) return;
  if (pipe2(output, O_CLOEXEC) != 0) {
    close(input[0]);
    close(input[1]);
    return;
  }
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
  for (const std::string& extra : env) {
    // The '=' stays in the compared name, so "A=1" replaces "A=0" but leaves "AB=0" alone.
    std::string name = extra.substr(0, extra.find('=') + 1);
    std::erase_if(environment, [&](const std::string& e) { return e.compare(0, name.size(), name) == 0; });
    environment.push_back(extra);
  }
  // The pointers lead into argv and environment, so environment must be complete first: growing it
  // could move its strings.
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    // A test stopped by force (a time limit) takes its servers and tools along.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(input[0], 0);
    dup2(output[1], 1);
    if (quiet) {
      int null = open("/dev/null", O_WRONLY);
      if (null >= 0) dup2(null, 2);
    }
    execve(program.c_str(), args.data(), envp.data());
    // Reached when execve fails. _exit skips the exit handlers and unflushed output inherited from
    // the parent; Started is still true there, and 127 shows in the wait status.
    _exit(127);
  }
  close(input[0]);
  // As long as the parent held this write end, reading would not come to an end when the child
  // exits.
  close(output[1]);
  in_ = input[1];
  out_ = output[0];
}

Process::~Process() { Stop(); }

void Process::WriteLine(const std::string& line) {
  if (in_ < 0) return;
  std::string text = line + "\n";
  ssize_t ignored = write(in_, text.data(), text.size());
  (void)ignored;
}

// A line already in buffer_ is returned whatever the time limit, even 0. Text without a newline
// stays there for a later read or for ReadToEnd.
std::optional<std::string> Process::ReadLine(int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    size_t newline = buffer_.find('\n');
    if (newline != std::string::npos) {
      std::string line = buffer_.substr(0, newline);
      buffer_.erase(0, newline + 1);
      return line;
    }
    if (out_ < 0) return std::nullopt;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[512];
    ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) {
      close(out_);
      out_ = -1;
      continue;
    }
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

// Lines without the prefix are dropped, so waits must follow the order in which the child prints.
std::optional<std::string> Process::WaitFor(const std::string& prefix, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    auto line = ReadLine(static_cast<int>(left.count()));
    if (!line) return std::nullopt;
    if (line->compare(0, prefix.size(), prefix) == 0) return line;
  }
}

std::optional<std::string> Process::ReadToEnd(int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (out_ >= 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[4096];
    ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) {
      close(out_);
      out_ = -1;
      break;
    }
    buffer_.append(chunk, static_cast<size_t>(n));
  }
  return std::exchange(buffer_, std::string());
}

std::optional<int> Process::Wait(int timeoutMs) {
  if (pid_ <= 0) return std::nullopt;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // A reaped number may be given to another process, so Stop must not signal it.
      pid_ = -1;
      return status;
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    usleep(5000);
  }
}

std::optional<ProgramResult> RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                                        int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  Process process(argv, env, true);
  if (!process.Started()) return std::nullopt;
  // Reading comes before waiting, since a child blocked on a full pipe would not end. Both share
  // one deadline: of 5000 ms, output ending after 4900 leaves 100 for Wait.
  auto output = process.ReadToEnd(timeoutMs);
  if (!output) return std::nullopt;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  auto status = process.Wait(std::max<int>(static_cast<int>(left.count()), 0));
  if (!status) return std::nullopt;
  return ProgramResult{WIFEXITED(*status) ? WEXITSTATUS(*status) : -1, std::move(*output)};
}

int Process::Stop() {
  if (in_ >= 0) close(in_);
  if (out_ >= 0) close(out_);
  in_ = out_ = -1;
  if (pid_ <= 0) return -1;
  int status = 0;
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return status;
    }
    // Sent after the first check, so a child that has already ended keeps its own status. It then
    // has 50 rounds of 20 ms, about a second, before SIGKILL.
    if (i == 0) kill(pid_, SIGTERM);
    usleep(20000);
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return status;
}

}  // namespace brevan::e2e
