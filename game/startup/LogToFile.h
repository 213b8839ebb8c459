#pragma once
// The log of the last run, readable from the device: every engine log line is copied to
// <data folder>/Log/output_log.txt, which is emptied at each start and flushed after every line.
//
//   LOG::RegLogHander(true);                 // at boot, before anything else logs
//   LogToFile::WriteLogToFile("abc", 3);     // "[3]2024-03-05 07:08:09: abc"
//
// Lines are "yyyy-MM-dd HH:mm:ss: message" in the device's local time ("[tag]" in front for a tag of 1 or more).
// The file holds what the engine log passes: at the errors-only level of a release build, only errors and
// exceptions. Writes are serialised by one lock. A failing file is reported once, to the engine log and never
// back into the file.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/text/DateTime.h"

class LogToFile {
 public:
  // Switches writing on or off; on, and with no file open yet, creates the file anew.
  static void InitLogFile(bool bWrite);
  static void WriteLogToFile(std::string_view log, int logTag);
  static void WriteLogToFileFlush(std::string_view log, int logTag);
  static void FlushLog();
  // Flushes and closes the file.
  static void OnDestory();

  static std::filesystem::path logFilePath();
  static bool isOpen();
  static std::string FormatLine(const engine::DateTime& localTime, std::string_view log, int logTag);
};

// Hooks the engine log to the file.
class LOG {
 public:
  static inline bool m_isSaveLog = true;

  // Copies every engine log line to the file from now on; the registration ends with the running app.
  static void RegLogHander(bool isSaveLog);
  static void LogHandlerCallback(std::string_view message, std::string_view stackTrace, engine::LogLevel type);
  static void FlushLog() { LogToFile::FlushLog(); }
  static void OnDestory() { LogToFile::OnDestory(); }
};
