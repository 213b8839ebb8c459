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

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct Result {
  int status;
  std::string log;
};

Result RunGame(const std::string& args, const fs::path& data) {
  fs::path log = data / "run.log";
  std::string cmd = "env -u ENGINE_RESTART_COUNT \"" + std::string(GAME_BINARY) + "\" --headless --data \"" +
                    data.string() + "\" " + args + " 2> \"" + log.string() + "\"";
  int rc = std::system(cmd.c_str());
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  return {rc, text.str()};
}

class RestartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = fs::path(TEST_OUTPUT_DIR) / ("restart-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(data);
    fs::create_directories(data);
  }
  void TearDown() override { fs::remove_all(data); }
  fs::path data;
};

TEST_F(RestartTest, AHeadlessAppRestartsOnceAndExitsZero) {
  Result r = RunGame("--frames 3 --restarts 1", data);
  ASSERT_TRUE(WIFEXITED(r.status)) << r.log;
  EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.log;
  EXPECT_EQ(Count(r.log, "Restarting (restart 1)"), 1) << r.log;
  EXPECT_EQ(Count(r.log, "Started again (restart 1)"), 1) << "the second process ran: " << r.log;
  EXPECT_EQ(Count(r.log, "Restarting"), 1) << "and did not restart again: " << r.log;
}

TEST_F(RestartTest, WithoutARestartTheAppRunsOnce) {
  Result r = RunGame("--frames 3", data);
  ASSERT_TRUE(WIFEXITED(r.status));
  EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.log;
  EXPECT_EQ(Count(r.log, "Restarting"), 0) << r.log;
  EXPECT_EQ(Count(r.log, "Started again"), 0) << r.log;
}

TEST_F(RestartTest, TwoRestartsRunThreeTimes) {
  Result r = RunGame("--frames 2 --restarts 2", data);
  ASSERT_TRUE(WIFEXITED(r.status));
  EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.log;
  EXPECT_EQ(Count(r.log, "Restarting (restart 1)"), 1) << r.log;
  EXPECT_EQ(Count(r.log, "Restarting (restart 2)"), 1) << r.log;
  EXPECT_EQ(Count(r.log, "Started again"), 2) << r.log;
}

}  // namespace
