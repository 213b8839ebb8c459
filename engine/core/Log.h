#pragma once
// The engine log: every line goes to the registered listeners (the game's log file attaches here) and, unless
// switched off, to standard error. Safe to call from any thread; a listener that logs is not re-entered.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

const char* LogLevelName(LogLevel level);

class Log {
 public:
  using Listener = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Exception(const std::exception& e);
  static void Exception(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Returns an id for RemoveListener. Listeners run on the logging thread, under the log's lock.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  // Lines below this level are dropped before reaching anyone (release builds pass only errors).
  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();
  static void SetConsoleEnabled(bool enabled);
};

}  // namespace engine
