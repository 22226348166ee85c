#pragma once

// The processes of the program's tests on a desktop: a desktop server, its window manager, the
// program itself, each started as a user starts it, with its output in a log, and ended and
// reaped when the test is done with it.

#include "tests/wait_bound.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace vexa::test {

inline std::optional<std::filesystem::path> onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && ::access((std::filesystem::path(dir) / name).c_str(), X_OK) == 0)
      return std::filesystem::path(dir) / name;
  return std::nullopt;
}

// The test's environment for a process on a desktop of the test's own: none of the machine's
// display, platform, home or desktop folders.
inline std::vector<std::string> withoutDesktop() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    const std::string name = var.substr(0, var.find('='));
    if (name == "QT_QPA_PLATFORM" || name == "HOME" || name == "DISPLAY" || name.rfind("WAYLAND_", 0) == 0 ||
        name.rfind("XDG_", 0) == 0)
      continue;
    env.push_back(var);
  }
  return env;
}

// Waits for what must come true, within the one bound.
inline bool waitFor(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMustHappenMs);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return condition();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

inline std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A process in `folder` with the environment given, its output in a log, and with `input` lines
// to read that the test writes; ended and reaped when it goes out of scope.
class Child {
 public:
  Child(const std::filesystem::path& folder, const std::vector<std::string>& args,
        const std::vector<std::string>& env, const std::filesystem::path& log, bool input = false) {
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    int lines[2] = {-1, -1};
    if (input && ::pipe2(lines, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      if (::chdir(folder.c_str()) != 0 || out < 0) ::_exit(126);
      if (input) ::dup2(lines[0], 0);
      ::dup2(out, 1);
      ::dup2(out, 2);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    if (input) {
      ::close(lines[0]);
      input_ = lines[1];
    }
  }
  ~Child() {
    if (input_ >= 0) ::close(input_);
    if (pid_ <= 0 || ended()) return;
    ::kill(pid_, SIGTERM);
    if (!waitEnd()) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  bool ended() {
    if (!done_ && ::waitpid(pid_, &status_, WNOHANG) == pid_) done_ = true;
    return done_;
  }
  bool waitEnd() { return waitFor([this] { return ended(); }); }
  bool succeeded() const { return done_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0; }
  bool say(const std::string& line) {
    const std::string text = line + "\n";
    return input_ >= 0 && ::write(input_, text.data(), text.size()) == ssize_t(text.size());
  }

 private:
  int input_ = -1;
  pid_t pid_ = -1;
  bool done_ = false;
  int status_ = 0;
};

}  // namespace vexa::test
