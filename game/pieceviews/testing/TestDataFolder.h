#pragma once
// Tests: the saved records of a board run go to a folder of their own, never the player's data folder that every
// other test run on the machine shares; declare it before the run so it outlives the run's last save.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Application.h"

// A fresh, empty data folder for the run's saved records, removed after the run. Made by mkdtemp, not named by
// the process id: ids come round again within one full test run (the kernel hands out 32768), and a board
// process that died before its cleanup would hand its saves to the next process given its id.
struct TestDataFolder {
  TestDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "board-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      ADD_FAILURE() << "no data folder of its own for the board run: " << std::strerror(errno);
      return;  // the process's private data folder takes the saves
    }
    path = pattern;
    saved = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(path);
  }
  ~TestDataFolder() {
    if (path.empty()) return;
    engine::Application::SetPersistentDataPath(saved);
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path, saved;
};
