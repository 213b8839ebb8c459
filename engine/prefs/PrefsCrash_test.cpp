// A child process opens the store, then saves records in a loop and is killed with SIGKILL at random moments.
// After each kill every key must read back as one whole flush: the same generation everywhere, each text
// complete, nothing the child had reported as saved lost, and the file never judged damaged.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Sample {
  int generation = 0;
  std::string key;
  std::vector<int> values;
  std::string padding;
  JSON_RECORD(Sample, generation, key, values, padding)
};

constexpr int kKeys = 8;

std::string KeyName(int k) { return "Record" + std::to_string(k); }

std::string Expected(int k, int generation) {
  Sample s;
  s.generation = generation;
  s.key = KeyName(k);
  for (int i = 0; i < 400; ++i) s.values.push_back(generation * 1000 + i * (k + 1));
  s.padding.assign(4000 + (generation * 37 + k * 11) % 3000, static_cast<char>('a' + (generation + k) % 26));
  return json::ToText(s);
}

[[noreturn]] void RunChild(const fs::path& file, int firstGeneration, int reportFd) {
  auto store = PrefsStore::Open(file);
  // "Ready" (the generation already stored): the parent times its kill from the child's reports, so a slow start
  // does not use up the time meant for flushes.
  int ready = firstGeneration - 1;
  if (write(reportFd, &ready, sizeof ready) != sizeof ready) _exit(4);
  for (int generation = firstGeneration;; ++generation) {
    for (int k = 0; k < kKeys; ++k) store->SetString(KeyName(k), Expected(k, generation));
    store->SetInt("generation", generation);
    if (!store->Flush()) _exit(3);
    if (write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(4);
  }
}

TEST(PrefsCrash, KilledWritersLeaveWholeFlushes) {
  fs::path dir = fs::temp_directory_path() / ("prefs-crash-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path file = dir / "prefs.sqlite";

  std::mt19937 rng(20240607);
  int stored = 0;
  int killsMidRun = 0;
  for (int round = 0; round < 25; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunChild(file, stored + 1, fds[1]);
    }
    close(fds[1]);
    // The kill moment follows the child's own progress (ready, then a random number of flushes, none in some
    // rounds, then a random pause), so it lands in the save loop however fast the machine or the build is.
    int reported = stored;
    for (int reports = 1 + static_cast<int>(rng() % 4); reports > 0; --reports)
      ASSERT_EQ(read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported))
          << "the child stopped before it was killed";
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 10000));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself, status " << status;

    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    for (int g; read(fds[0], &g, sizeof g) == sizeof g;) reported = g;
    close(fds[0]);

    auto store = PrefsStore::Open(file);
    ASSERT_TRUE(store->persistent());
    int generation = store->GetInt("generation");
    ASSERT_GE(generation, reported) << "a flush the child saw succeed was lost";
    ASSERT_GE(generation, stored);
    if (generation > 0) {
      for (int k = 0; k < kKeys; ++k) {
        ASSERT_EQ(store->GetString(KeyName(k)), Expected(k, generation)) << "round " << round << " key " << k;
      }
    }
    if (generation > stored) ++killsMidRun;
    stored = generation;
  }
  EXPECT_GT(killsMidRun, 10) << "the children barely got to write";
  for (auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
