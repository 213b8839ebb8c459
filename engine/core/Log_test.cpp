/*
 * Drives the process-wide log through its public calls and checks which lines a listener hears and
 * that none is lost when threads write together. Each test removes its listener before the locals
 * it captures by reference go away, because the log outlives the test.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

TEST(LogTest, ListenersHearEveryLevelAboveTheMinimumAndAreNotReEntered) {
  Log::SetConsoleEnabled(false);
  std::vector<std::pair<LogLevel, std::string>> heard;
  int id = Log::AddListener([&](LogLevel l, std::string_view t) {
    heard.emplace_back(l, std::string(t));
    Log::Error("from inside a listener");  // must not loop back
  });
  Log::Info("i");
  Log::Warning("w");
  Log::Exception(std::runtime_error("x"));
  Log::SetMinimumLevel(LogLevel::Error);
  Log::Info("dropped");
  Log::Error("e");
  // The minimum is shared by the whole process, so it goes back to Info for later tests.
  Log::SetMinimumLevel(LogLevel::Info);
  Log::RemoveListener(id);
  Log::Info("after removal");
  EXPECT_EQ(heard, (std::vector<std::pair<LogLevel, std::string>>{
                       {LogLevel::Info, "i"}, {LogLevel::Warning, "w"}, {LogLevel::Exception, "x"}, {LogLevel::Error, "e"}}));
}

TEST(LogTest, ConcurrentWritersAllArrive) {
  Log::SetConsoleEnabled(false);
  std::atomic<int> count{0};
  int id = Log::AddListener([&](LogLevel, std::string_view) { ++count; });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 250; ++i) Log::Info("line");
    });
  // Joining first means all 4 × 250 lines are delivered before the listener goes.
  for (auto& t : threads) t.join();
  Log::RemoveListener(id);
  EXPECT_EQ(count.load(), 1000);
}

}  // namespace
