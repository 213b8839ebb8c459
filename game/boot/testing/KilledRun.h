#pragma once
// Tests: runs one test of this test program again in a child process, with environment values of its own (the rest
// of the environment passed on), for tests that kill a run (SIGKILL) at a step and start the game again after it.
//
//   const int status = boot_testing::RunThisTest("MyKilledRun.DiesAtItsStep", {{"MY_KILL_STEP", "paid"}});
//   EXPECT_TRUE(boot_testing::Killed(status));
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace boot_testing {

// An environment value; empty when unset.
inline const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The child's exit status as waitpid gives it; -1 when it could not run. Values named in `env` replace the
// environment's own.
inline int RunThisTest(const std::string& test, const std::vector<std::pair<std::string, std::string>>& env) {
  std::vector<std::string> values;
  for (const auto& [name, value] : env) values.push_back(name + "=" + value);
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    bool replaced = false;
    for (const auto& [name, value] : env) replaced = replaced || entry.starts_with(name + "=");
    if (!replaced) values.emplace_back(entry);
  }
  std::vector<char*> envp;
  for (std::string& v : values) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=" + test;
  char* argv[] = {self.data(), filter.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return status;
}

inline bool Killed(int status) { return status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
inline bool Passed(int status) { return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

}  // namespace boot_testing
