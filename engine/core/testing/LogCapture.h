#pragma once
// Tests: the engine log lines written while it lives (optionally of one level only), kept off the console.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine::testing {

class LogCapture {
 public:
  explicit LogCapture(std::optional<engine::LogLevel> only = std::nullopt) {
    engine::Log::SetConsoleEnabled(false);
    id_ = engine::Log::AddListener([this, only](engine::LogLevel level, std::string_view text) {
      if (only && level != *only) return;
      std::lock_guard lock(mutex_);
      lines_.emplace_back(text);
    });
  }
  ~LogCapture() {
    engine::Log::RemoveListener(id_);
    engine::Log::SetConsoleEnabled(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  int id_ = 0;
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace engine::testing
