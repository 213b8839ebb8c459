/*
 * Tests scheduling, delivery and the kept file, with a temporary data folder and a clock the test
 * moves by hand. A run of the game is one App: destroying it and calling StartRun again stands for
 * closing and restarting, with only the file carried over. Delivery happens when the App steps, so
 * moving the clock alone shows nothing.
 */
#include "engine/services/LocalNotifications.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/testing/LogCapture.h"

namespace engine {
namespace {

std::vector<int> Ids(const std::vector<LocalNotification>& list) {
  std::vector<int> ids;
  for (const auto& n : list) ids.push_back(n.id);
  return ids;
}

class LocalNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::SetPersistentDataPath(folder.path()); }
  // A run whose clock reads `now`.
  void StartRun() {
    // A new App starts with an uninitialised service, so the clock and Initialize have to be set
    // up again for each run.
    app.emplace();
    LocalNotifications::SetClock([this] { return now; });
    ASSERT_TRUE(LocalNotifications::Initialize({"channel", "Reminders", "Generic notifications"}));
  }
  testing::TempFolder folder;
  testing::LogCapture log;
  // Declared after the folder and the log, so it is destroyed before them.
  std::optional<App> app;
  int64_t now = 1'000'000;
};

TEST_F(LocalNotificationsTest, OnePendingPerIdShownWhenDueThenKeptUntilDismissed) {
  StartRun();
  LocalNotifications::Schedule({.id = 3, .title = "Old", .body = "b", .fireTime = now + 50});
  LocalNotifications::Schedule({.id = 2, .title = "Two", .body = "b", .fireTime = now + 20});
  // Replaces the first entry 3 along with its time: at now + 10 it sorts ahead of 2 at now + 20.
  LocalNotifications::Schedule({.id = 3, .title = "New", .body = "b", .fireTime = now + 10});
  auto pending = LocalNotifications::Pending();
  ASSERT_EQ(Ids(pending), (std::vector<int>{3, 2}));
  EXPECT_EQ(pending[0].title, "New");

  // Lands exactly on the delivery time of 3, which already counts as due; 2 has 10 seconds left.
  now += 10;
  app->Step();
  EXPECT_EQ(Ids(LocalNotifications::Shown()), std::vector<int>{3});
  EXPECT_EQ(Ids(LocalNotifications::Pending()), std::vector<int>{2});
  const auto lines = log.Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Notification 3: New - b"), lines.end());

  LocalNotifications::DismissAll();
  EXPECT_TRUE(LocalNotifications::Shown().empty());
  EXPECT_EQ(Ids(LocalNotifications::Pending()), std::vector<int>{2});
  LocalNotifications::Cancel(2);
  EXPECT_TRUE(LocalNotifications::Pending().empty());
}

TEST_F(LocalNotificationsTest, EntriesOutliveTheRunAndAreDeliveredInTheNext) {
  StartRun();
  LocalNotifications::Schedule({.id = 7, .title = "Later", .body = "", .fireTime = now + 100});
  LocalNotifications::Schedule({.id = 8, .title = "Gone", .body = "", .fireTime = now + 100});
  LocalNotifications::Cancel(8);
  app.reset();

  now += 200;
  StartRun();
  EXPECT_EQ(Ids(LocalNotifications::Pending()), std::vector<int>{7});
  app->Step();
  EXPECT_EQ(Ids(LocalNotifications::Shown()), std::vector<int>{7});
  LocalNotifications::CancelAll();
  app.reset();

  // A third run shows that CancelAll also emptied the file and not just the list in memory.
  StartRun();
  EXPECT_TRUE(LocalNotifications::Pending().empty());
  EXPECT_TRUE(LocalNotifications::Shown().empty());
}

TEST_F(LocalNotificationsTest, ADamagedFileOrAMissingInitialiseSchedulesNothingAndSaysWhy) {
  app.emplace();
  LocalNotifications::Schedule({.id = 1, .title = "t", .body = "b", .fireTime = 0});
  EXPECT_TRUE(LocalNotifications::Pending().empty());
  EXPECT_FALSE(LocalNotifications::IsInitialized());

  std::filesystem::create_directories(LocalNotifications::StoreFile().parent_path());
  // The id is a string, so reading stops there, before the missing title matters.
  std::ofstream(LocalNotifications::StoreFile()) << R"({"entries": [{"id": "x"}]})";
  EXPECT_FALSE(LocalNotifications::Initialize({"c", "n", "d"}));
  EXPECT_TRUE(LocalNotifications::IsInitialized());
  EXPECT_TRUE(LocalNotifications::Pending().empty());
  bool reported = false;
  for (const auto& line : log.Lines()) reported |= line.find("damaged") != std::string::npos;
  EXPECT_TRUE(reported);
  // Works in spite of the damaged file, since Initialize left the service ready. The time is long
  // past, but no frame runs, so the entry stays pending.
  LocalNotifications::Schedule({.id = 1, .title = "t", .body = "b", .fireTime = 5});
  EXPECT_EQ(Ids(LocalNotifications::Pending()), std::vector<int>{1});
}

TEST_F(LocalNotificationsTest, AKeptIdNoIntHoldsMakesTheFileDamaged) {
  // 1e20 and 7.5 are not read as integers, and -2147483649 is one below the smallest 32-bit int.
  // 4294967296 is 2 to the 32nd, which a plain cast to int would turn into 0, a valid id.
  for (const char* id : {"1e20", "4294967296", "-2147483649", "7.5"}) {
    SCOPED_TRACE(id);
    app.reset();
    app.emplace();
    std::filesystem::create_directories(LocalNotifications::StoreFile().parent_path());
    std::ofstream(LocalNotifications::StoreFile(), std::ios::trunc)
        << R"({"entries": [{"id": )" << id << R"(, "title": "t", "body": "b", "fireTime": 0}]})";
    EXPECT_FALSE(LocalNotifications::Initialize({"c", "n", "d"}));
    EXPECT_TRUE(LocalNotifications::Pending().empty());
  }
}

}  // namespace
}  // namespace engine
