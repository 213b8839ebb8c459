/*
 * Copies engine log lines and direct writes into one file that lasts for a run of the app.
 * RegLogHander creates the RunLog module, whose listener sends each line through
 * LogHandlerCallback to WriteLine, and then InitLogFile opens the file. All state sits in one
 * FileState behind a single mutex. Failures are collected under that lock and reported to the
 * engine log only after it is released.
 */
#include "game/startup/LogToFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/text/Format.h"

namespace {

struct FileState {
  std::mutex lockObj;
  std::filesystem::path m_strLogFile;
  bool m_bWriteToFile = false;
  std::FILE* fileStream = nullptr;
  bool failureReported = false;
};

// The process's, like the engine log it copies: worker threads write through it. Its run ends it (RunLog).
FileState& F() {
  // Allocated and never deleted, so a thread that still logs while statics are destroyed finds a
  // live mutex.
  static FileState& state = *new FileState;
  return state;
}

// Set while this thread reports a failure of the file, so the report cannot come back into it.
thread_local bool t_reporting = false;

// Call it without the lock: the error goes to the log's listeners, and one that called back into
// LogToFile would block on the non-recursive mutex.
void Report(const std::string& text) {
  t_reporting = true;
  engine::Log::Error(text);
  t_reporting = false;
}

// Under the lock: the first write failure's text, to be reported once the lock is released.
std::optional<std::string> TakeFirstFailure(FileState& f, const char* prefix) {
  // The flag is cleared only when InitLogFile opens a file, so a full disk gives one report and
  // not one per line.
  if (f.failureReported) return std::nullopt;
  f.failureReported = true;
  return std::string(prefix) + std::strerror(errno);
}

engine::DateTime LocalNow() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  return engine::DateTime::LocalFromUnixMs(ms.count());
}

std::optional<std::string> WriteLine(std::string_view log, int logTag, bool flush) {
  auto& f = F();
  std::lock_guard lock(f.lockObj);
  // Lines are dropped silently while writing is off or no file is open, which covers the time
  // before InitLogFile and after OnDestory.
  if (!f.m_bWriteToFile || f.m_strLogFile.empty() || !f.fileStream) return std::nullopt;
  std::string line = LogToFile::FormatLine(LocalNow(), log, logTag);
  line += '\n';
  if (std::fwrite(line.data(), 1, line.size(), f.fileStream) != line.size())
    return TakeFirstFailure(f, "writeLogToFile errormsg:");
  // fwrite may only fill the stream's buffer, so a full disk often shows up first here.
  if (flush && std::fflush(f.fileStream) != 0) return TakeFirstFailure(f, "FlushLog errormsg:");
  return std::nullopt;
}

// One run of the app is one start: the file is written while the run lasts, and a restart registers again and
// empties it.
struct RunLog final : engine::Module {
  RunLog()
      : listener(engine::Log::AddListener(
            [](engine::LogLevel level, std::string_view text) { LOG::LogHandlerCallback(text, {}, level); })) {}
  ~RunLog() override {
    // The listener goes first so that no engine line arrives during the close; switching writing
    // off comes last and opens nothing.
    engine::Log::RemoveListener(listener);
    LogToFile::OnDestory();
    LogToFile::InitLogFile(false);
  }
  int listener;
};

}  // namespace

std::string LogToFile::FormatLine(const engine::DateTime& localTime, std::string_view log, int logTag) {
  // The message is passed as an argument, not as part of the pattern, so braces in it stay as they
  // are.
  if (logTag < 1) return engine::Format("{0:yyyy-MM-dd HH:mm:ss}: {1}", localTime, log);
  return engine::Format("[{2}]{0:yyyy-MM-dd HH:mm:ss}: {1}", localTime, log, logTag);
}

void LogToFile::InitLogFile(bool bWrite) {
  auto& f = F();
  std::string failure;
  {
    std::lock_guard lock(f.lockObj);
    f.m_bWriteToFile = bWrite;
    // With a file already open, turning writing on again continues it without emptying it; turning
    // it off leaves the stream open.
    if (!bWrite || f.fileStream) return;
    const std::filesystem::path folder = engine::Application::persistentDataPath() / "Log";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path path = folder / "output_log.txt";
    if (ec) {
      failure = "initLogFile errormsg:" + ec.message() + " (" + folder.string() + ")";
    } else if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
      f.fileStream = file;
      f.m_strLogFile = path;
      f.failureReported = false;
    } else {
      failure = "initLogFile errormsg:" + std::string(std::strerror(errno)) + " (" + path.string() + ")";
    }
    if (!failure.empty()) {
      // A failed start leaves writing off, so later lines return early in WriteLine instead of
      // failing again.
      f.m_bWriteToFile = false;
      f.m_strLogFile.clear();
    }
  }
  if (!failure.empty()) Report(failure);
}

void LogToFile::WriteLogToFile(std::string_view log, int logTag) {
  if (auto failure = WriteLine(log, logTag, false)) Report(*failure);
}

void LogToFile::WriteLogToFileFlush(std::string_view log, int logTag) {
  if (auto failure = WriteLine(log, logTag, true)) Report(*failure);
}

void LogToFile::FlushLog() {
  auto& f = F();
  std::optional<std::string> failure;
  {
    std::lock_guard lock(f.lockObj);
    if (f.fileStream && std::fflush(f.fileStream) != 0) failure = TakeFirstFailure(f, "FlushLog errormsg:");
  }
  if (failure) Report(*failure);
}

void LogToFile::OnDestory() {
  auto& f = F();
  std::lock_guard lock(f.lockObj);
  if (f.fileStream) std::fclose(f.fileStream);
  f.fileStream = nullptr;
  f.m_strLogFile.clear();
}

std::filesystem::path LogToFile::logFilePath() {
  std::lock_guard lock(F().lockObj);
  return F().m_strLogFile;
}

bool LogToFile::isOpen() {
  std::lock_guard lock(F().lockObj);
  return F().fileStream != nullptr;
}

void LOG::RegLogHander(bool isSaveLog) {
  m_isSaveLog = isSaveLog;
  engine::Use<RunLog>();
  LogToFile::InitLogFile(isSaveLog);
}

void LOG::LogHandlerCallback(std::string_view message, std::string_view /*stackTrace*/, engine::LogLevel /*type*/) {
  // The error raised by Report comes back through the listener on this same thread and stops here;
  // other threads keep writing meanwhile.
  if (t_reporting) return;
  try {
    LogToFile::WriteLogToFileFlush(message, 0);
  } catch (...) {
    // The log must never fail its caller.
  }
}
