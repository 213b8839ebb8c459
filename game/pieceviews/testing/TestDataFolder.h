#pragma once
// Tests: the saved records of a board run go to a folder of their own, never the player's data folder that every
// other test run on the machine shares; declare it before the run so it outlives the run's last save.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"

// A fresh data folder for the run's saved records, removed after the run.
struct TestDataFolder {
  TestDataFolder() {
    static int made = 0;  // several boards in one test process, one after the other
    path = std::filesystem::temp_directory_path() /
           ("board-test-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    std::filesystem::create_directories(path);
    saved = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(path);
  }
  ~TestDataFolder() {
    engine::Application::SetPersistentDataPath(saved);
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path, saved;
};

