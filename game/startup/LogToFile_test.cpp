/*
 * Checks the log file through real files in a temporary folder, and the byte ring in memory. Each
 * LogToFileTest gets its own data folder, starts an engine::App as one run, registers the log and
 * reads the file back. Leaving the App's scope ends the run and closes the file, which the restart
 * and failure tests rely on.
 */
#include "game/startup/LogToFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/startup/LogBuffer.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

class LogToFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run in parallel out of each other's folders.
    dir_ = fs::temp_directory_path() /
           ("logtofile-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::Application::SetPersistentDataPath(dir_);
    engine::Log::SetConsoleEnabled(false);
  }
  void TearDown() override {
    engine::Log::SetConsoleEnabled(true);
    // The level is global to the log, so a test that raises it would otherwise silence the ones
    // after it.
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    fs::remove_all(dir_);
  }

  fs::path logFile() const { return dir_ / "Log" / "output_log.txt"; }

  std::vector<std::string> FileLines() const {
    std::ifstream in(logFile());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // The message part of each line, once its time stamp is checked.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& line : FileLines()) out.push_back(MessageOf(line));
    return out;
  }

  // "[tag]" kept, the time stamp checked and dropped.
  static std::string MessageOf(const std::string& line) {
    // The first ": " ends the time stamp, so only a ']' before it belongs to a tag. In
    // "[3]2024-03-05 07:08:09: abc" it is at 22, the ']' at 2, and `at` becomes 3. For an untagged
    // "[ZenkorGame] hello" the bracket comes after the stamp, and `at` stays 0.
    size_t at = line.rfind(']', line.find(": ")) == std::string::npos ? 0 : line.find(']') + 1;
    std::string tag = line.substr(0, at);
    // 21 is the 19 characters of date and time plus the colon and space.
    std::string stamp = line.substr(at, 21);
    EXPECT_THAT(stamp, ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}: ")) << line;
    // The min keeps substr from throwing on a line too short to hold a stamp, which has already
    // failed the check above.
    return tag + line.substr(std::min(line.size(), at + 21));
  }

  fs::path dir_;
};

TEST(LogToFileFormat, LinesWithAndWithoutTag) {
  const engine::DateTime at{2024, 3, 5, 7, 8, 9};
  struct Case {
    int tag;
    const char* line;
  } cases[] = {
      {0, "2024-03-05 07:08:09: abc"},
      {-2, "2024-03-05 07:08:09: abc"},
      {3, "[3]2024-03-05 07:08:09: abc"},
      {12, "[12]2024-03-05 07:08:09: abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(LogToFile::FormatLine(at, "abc", c.tag), c.line) << c.tag;
  EXPECT_EQ(LogToFile::FormatLine(at, "{0} 100%", 0), "2024-03-05 07:08:09: {0} 100%") << "messages are not patterns";
}

TEST_F(LogToFileTest, EveryEngineLineGoesToTheFileWithoutLevel) {
  engine::App app;
  LOG::RegLogHander(true);
  EXPECT_EQ(LogToFile::logFilePath(), logFile());
  engine::Log::Info("[ZenkorGame] hello");
  engine::Log::Warning("abc");
  engine::Log::Error("broken: 中文");
  LogToFile::WriteLogToFile("tagged", 3);
  // WriteLogToFile does not flush, so the tagged line could still sit in the buffer when the file
  // is read through a second stream.
  LogToFile::FlushLog();
  EXPECT_THAT(Messages(), ElementsAre("[ZenkorGame] hello", "abc", "broken: 中文", "[3]tagged"));
}

TEST_F(LogToFileTest, EachStartEmptiesTheFile) {
  {
    engine::App app;
    LOG::RegLogHander(true);
    engine::Log::Warning("first run");
  }
  EXPECT_THAT(Messages(), ElementsAre("first run"));
  {
    engine::App app;
    // The first run's listener is gone and the second is not yet registered, so this line reaches
    // no file.
    engine::Log::Warning("between runs, no file");
    LOG::RegLogHander(true);
    engine::Log::Warning("second run");
  }
  EXPECT_THAT(Messages(), ElementsAre("second run"));
}

TEST_F(LogToFileTest, AtTheErrorsOnlyLevelOnlyErrorsReachTheFile) {
  engine::App app;
  LOG::RegLogHander(true);
  // The filter is the engine log's own: lines below the level never get to the listener.
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  engine::Log::Info("info");
  engine::Log::Warning("warning");
  engine::Log::Error("error");
  engine::Log::Exception("exception");
  EXPECT_THAT(Messages(), ElementsAre("error", "exception"));
}

TEST_F(LogToFileTest, SwitchedOffWritesNothing) {
  engine::App app;
  LOG::RegLogHander(false);
  engine::Log::Warning("not kept");
  EXPECT_FALSE(fs::exists(logFile()));
  // Registration hooked the listener even with saving off, so opening the file is enough to start
  // the copying.
  LogToFile::InitLogFile(true);
  engine::Log::Warning("kept");
  EXPECT_THAT(Messages(), ElementsAre("kept"));
}

TEST_F(LogToFileTest, FolderThatCannotBeMadeTurnsTheFileOff) {
  // A plain file named "Log" makes create_directories fail, whatever rights the test runs with.
  std::ofstream(dir_ / "Log") << "a file where the folder should be";
  std::vector<std::string> reported;
  int id = engine::Log::AddListener([&](engine::LogLevel, std::string_view t) { reported.emplace_back(t); });
  engine::App app;
  LOG::RegLogHander(true);
  engine::Log::Warning("still logged");
  // The listener holds a reference to the local vector and must be removed before that goes out of
  // scope.
  engine::Log::RemoveListener(id);
  EXPECT_FALSE(LogToFile::isOpen());
  // One report of the failed start and the warning itself; the warning causes no second report
  // because writing was switched off.
  ASSERT_THAT(reported, SizeIs(2));
  EXPECT_THAT(reported[0], HasSubstr("initLogFile errormsg:"));
  EXPECT_EQ(reported[1], "still logged");
}

TEST_F(LogToFileTest, WriteFailureIsReportedOnceAndNeverWrittenBack) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
  fs::create_directories(dir_ / "Log");
  // Opening /dev/full succeeds and flushing to it fails with "no space", so the failure comes at
  // the first line and not at the start.
  fs::create_symlink("/dev/full", logFile());
  std::vector<std::string> reported;
  int id = engine::Log::AddListener([&](engine::LogLevel, std::string_view t) { reported.emplace_back(t); });
  // The fixture turned the console off, and the reports are counted in what it prints.
  engine::Log::SetConsoleEnabled(true);
  ::testing::internal::CaptureStderr();
  {
    // The run ends inside the capture, so a second report made while closing would be counted too.
    engine::App app;
    LOG::RegLogHander(true);
    for (int i = 0; i < 5; ++i) engine::Log::Warning("line " + std::to_string(i));
    LogToFile::WriteLogToFileFlush("direct", 0);
  }
  const std::string console = ::testing::internal::GetCapturedStderr();
  engine::Log::RemoveListener(id);

  size_t reports = 0;
  for (size_t at = console.find("errormsg:"); at != std::string::npos; at = console.find("errormsg:", at + 1))
    ++reports;
  EXPECT_EQ(reports, 1u) << console;
  EXPECT_THAT(console, HasSubstr("FlushLog errormsg:No space left on device"));
  EXPECT_THAT(console, HasSubstr("line 4"));
}

TEST_F(LogToFileTest, LinesFromManyThreadsNeverInterleave) {
  engine::App app;
  LOG::RegLogHander(true);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) {
        // Odd numbers go through the engine log and even ones straight to the file, so both paths
        // compete for the lock.
        if (i % 2) engine::Log::Warning("thread " + std::to_string(t) + " line " + std::to_string(i));
        else LogToFile::WriteLogToFileFlush("thread " + std::to_string(t) + " direct " + std::to_string(i), 0);
      }
    });
  }
  for (auto& th : threads) th.join();
  auto messages = Messages();
  // 4 threads of 200 lines each; a torn or merged line would change the count or fail the pattern
  // below.
  EXPECT_THAT(messages, SizeIs(800));
  for (const auto& m : messages) EXPECT_THAT(m, ::testing::MatchesRegex("thread [0-3] (line|direct) [0-9]+"));
}

TEST(LogBuffer, KeepsTheNewestBytes) {
  LogBuffer ring(4);
  // Bytes 5 and 6 overwrite places 0 and 1 and move the head to 2, so reading takes places 2, 3,
  // 0, 1.
  for (uint8_t b = 1; b <= 6; ++b) ring.EnQueue(b);
  EXPECT_TRUE(ring.IsFull());
  EXPECT_THAT(ring.DeAllQueue(), ElementsAre(3, 4, 5, 6));
  EXPECT_TRUE(ring.IsEmpty());
  EXPECT_TRUE(ring.DeAllQueue().empty());

  // Draining left head and tail at 2, so these three bytes wrap around the end, at places 2, 3 and
  // 0.
  ring.EnQueue("é!");  // two bytes of UTF-8 and one of ASCII
  EXPECT_EQ(ring.Count(), 3);
  EXPECT_THAT(ring.DeAllQueue(), ElementsAre(0xC3, 0xA9, '!'));
  ring.Clear();
  EXPECT_EQ(ring.Count(), 0);
  EXPECT_EQ(ring.Capacity(), 4);
}

TEST(LogBuffer, HeadAndTailAtTheLastPlace) {
  LogBuffer ring(3);
  ring.EnQueue(uint8_t{1});
  ring.EnQueue(uint8_t{2});
  EXPECT_TRUE(ring.IsTailTail());
  EXPECT_FALSE(ring.IsHeadTail());
  ring.EnQueue(uint8_t{3});
  ring.EnQueue(uint8_t{4});
  // Bytes 4 and 5 replaced places 0 and 1, each pushing the head on by one.
  ring.EnQueue(uint8_t{5});  // oldest now at index 2
  EXPECT_TRUE(ring.IsHeadTail());

  // With no room, count and capacity are both 0, so the ring is full and empty at once.
  LogBuffer none(0);
  none.EnQueue("ignored");
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_TRUE(none.IsFull());
}

}  // namespace
