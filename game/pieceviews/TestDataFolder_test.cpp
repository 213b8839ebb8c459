// The board runs' data folder: every run starts from an empty folder of its own, whatever earlier processes left in
// the temporary folder (a board process that died kept its saves there, and process ids come round again).
#include "game/pieceviews/testing/TestDataFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"

namespace {

namespace fs = std::filesystem;

TEST(BoardDataFolder, EachRunGetsAnEmptyFolderOfItsOwnThatGoesWithIt) {
  const fs::path before = engine::Application::persistentDataPath();
  fs::path first, second;
  {
    TestDataFolder a;
    first = a.path;
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(engine::Application::persistentDataPath(), first) << "the run saves there";
    EXPECT_TRUE(fs::is_directory(first));
    EXPECT_TRUE(fs::is_empty(first));
    std::ofstream(first / "prefs.sqlite") << "a saved board";
    {
      TestDataFolder b;  // a second board in the same process, while the first still stands
      second = b.path;
      EXPECT_NE(second, first);
      EXPECT_TRUE(fs::is_empty(second)) << "nothing of the first run's saves";
    }
    EXPECT_FALSE(fs::exists(second));
    EXPECT_EQ(engine::Application::persistentDataPath(), first) << "back to the first run's folder";
  }
  EXPECT_FALSE(fs::exists(first)) << "its saves go with it";
  EXPECT_EQ(engine::Application::persistentDataPath(), before);
}

// What a board process of the same id left when it died, under the names a folder named after the process would
// take: none of it is read.
TEST(BoardDataFolder, WhatAnEarlierProcessOfTheSameIdLeftIsNotTakenOver) {
  std::vector<fs::path> left;
  for (int i = 1; i <= 20; ++i) {
    left.push_back(fs::temp_directory_path() / ("board-test-" + std::to_string(::getpid()) + "-" + std::to_string(i)));
    fs::create_directories(left.back());
    std::ofstream(left.back() / "prefs.sqlite") << "another run's board";
  }
  {
    TestDataFolder folder;
    ASSERT_FALSE(folder.path.empty());
    EXPECT_TRUE(fs::is_empty(folder.path));
  }
  for (const fs::path& p : left) fs::remove_all(p);
}

}  // namespace
