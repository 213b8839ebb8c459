// A restart re-executes the game with its own arguments, once the first run has ended.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// `status` is the raw value from `std::system`, to be decoded with the wait macros.
struct Result {
  int status;
  std::string log;
};

Result RunGame(const std::string& args, const fs::path& data) {
  fs::path log = data / "run.log";
  // Dropping the inherited ENGINE_RESTART_COUNT keeps the caller's environment out of the run.
  // `args` stays unquoted so the shell splits it into separate options.
  std::string cmd = "env -u ENGINE_RESTART_COUNT \"" + std::string(GAME_BINARY) + "\" --headless --data \"" +
                    data.string() + "\" " + args + " 2> \"" + log.string() + "\"";
  int rc = std::system(cmd.c_str());
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  return {rc, text.str()};
}

struct RestartCase {
  const char* name;
  const char* args;
  // Must agree with the number after `--restarts` in `args`, or be 0 without that option.
  int restarts;
};

class RestartTest : public ::testing::TestWithParam<RestartCase> {
 protected:
  void SetUp() override {
    data = fs::path(TEST_OUTPUT_DIR) / (std::string("restart-") + GetParam().name);
    // Clears what an interrupted run left behind; the folder must exist before the shell opens
    // run.log in it.
    fs::remove_all(data);
    fs::create_directories(data);
  }
  void TearDown() override { fs::remove_all(data); }
  fs::path data;
};

TEST_P(RestartTest, EachRestartRunsTheGameAgainAndTheLastRunExitsZero) {
  const RestartCase& c = GetParam();
  Result r = RunGame(c.args, data);
  // WEXITSTATUS means something only after a normal exit, so this check stops the test first.
  ASSERT_TRUE(WIFEXITED(r.status)) << r.log;
  EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.log;
  EXPECT_EQ(Count(r.log, "Restarting"), c.restarts) << r.log;
  EXPECT_EQ(Count(r.log, "Started again"), c.restarts) << "each restart ran a new process: " << r.log;
  // Totals alone would accept one number logged twice. "Twice" expects 1 and 2 once each; "Never"
  // skips the loop and rests on the zero totals.
  for (int i = 1; i <= c.restarts; ++i) {
    EXPECT_EQ(Count(r.log, "Restarting (restart " + std::to_string(i) + ")"), 1) << r.log;
    EXPECT_EQ(Count(r.log, "Started again (restart " + std::to_string(i) + ")"), 1) << r.log;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RestartTest,
                         ::testing::Values(RestartCase{"Once", "--frames 3 --restarts 1", 1},
                                           RestartCase{"Never", "--frames 3", 0},
                                           RestartCase{"Twice", "--frames 2 --restarts 2", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
