// A child process plays island actions in a loop, each written at once, and is killed with SIGKILL at random
// moments: the island record then reads back whole, as one action left it, with no action it saw saved lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/islands/land/DataEventLand.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void RunChild(const fs::path& dir, int reportFd) {
  engine::Application::SetPersistentDataPath(dir);
  engine::App app;
  DataEventLand& land = *DataEventLand::Instance();
  land.Init();
  for (int action = 0;; ++action) {
    // One ship a step: the counter and the map must always agree in what is stored.
    land.UpdateShip(LootTable{{"E1_A" + std::to_string(action % 7 + 1), action + 1}});
    if (!engine::PlayerPrefs::Save()) _exit(3);
    const int ships = static_cast<int>(land.GetShipList().size());
    if (write(reportFd, &ships, sizeof ships) != sizeof ships) _exit(4);
  }
}

TEST(EventLandKill, AKillWhileTheRecordIsWrittenLeavesAWholeRecord) {
  const fs::path dir = fs::temp_directory_path() / ("event-land-kill-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::mt19937 rng(20261229);
  int stored = 0;
  for (int round = 0; round < 8; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunChild(dir, fds[1]);
    }
    close(fds[1]);
    int reported = stored;
    for (int reports = 1 + static_cast<int>(rng() % 5); reports > 0; --reports)
      ASSERT_EQ(read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 5000));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    for (int n; read(fds[0], &n, sizeof n) == sizeof n;) reported = n;
    close(fds[0]);

    auto store = engine::PrefsStore::Open(dir / engine::PlayerPrefs::kFileName);
    ASSERT_TRUE(store);
    DataEventLand::EventLandDataSave record;
    ASSERT_NO_THROW(engine::json::FromText(store->GetString(DataEventLand::kKey), record)) << "round " << round;
    const int ships = static_cast<int>(record.shipList.size());
    EXPECT_EQ(record.shipIndex, ships) << "round " << round << ": the counter and the ships of one write";
    EXPECT_GE(ships, reported) << "an action the child saw saved was lost";
    stored = ships;
  }
  EXPECT_GT(stored, 0);
  fs::remove_all(dir);
}

}  // namespace
