/*
 * Turns one event into a JSON object, dumps it to text and appends it as a line to a file that
 * stays open between calls. Write asks Open for the stream first; Open creates the folder and file
 * when needed and returns at once while the stream is open. A failure to open or write sets
 * failed_, and later calls then return before building anything. The ToJson overloads convert
 * single values and whole lists, and AnalyticsValueText reuses the first for numbers and counts.
 */
#include "game/services/analytics/AnalyticsLog.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/text/Utf8.h"

namespace {

// Counts become a nested object, so a name that occurs twice keeps its last count. Names and texts
// are sanitized here because the caller dumps the result.
engine::json::Json ToJson(const AnalyticsValue& value) {
  return std::visit(
      [](const auto& v) -> engine::json::Json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, AnalyticsCounts>) {
          engine::json::Json counts = engine::json::Json::object();
          for (const auto& [name, count] : v) counts[engine::utf8::Sanitize(name)] = count;
          return counts;
        } else if constexpr (std::is_same_v<V, std::string>) {
          return engine::utf8::Sanitize(v);
        } else {
          return v;
        }
      },
      value.value());
}

engine::json::Json ToJson(const AnalyticsProps& props) {
  engine::json::Json object = engine::json::Json::object();
  for (const auto& [name, value] : props) object[engine::utf8::Sanitize(name)] = ToJson(value);
  return object;
}

std::string UtcNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // The part of the current second, padded to three digits below: 7 ms ends the text with ".007Z".
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm fields{};
  gmtime_r(&seconds, &fields);
  char text[40];
  const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &fields);
  std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
  return text;
}

}  // namespace

// Texts and switches are answered directly, since a JSON dump would put quotes around a text and
// write "true" in lower case.
std::string AnalyticsValueText(const AnalyticsValue& value) {
  return std::visit(
      [&](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::string>)
          return v;
        else if constexpr (std::is_same_v<V, bool>)
          return v ? "True" : "False";
        else
          return ToJson(value).dump();
      },
      value.value());
}

AnalyticsLog& AnalyticsLog::Get() { return engine::Use<AnalyticsLog>(); }

std::filesystem::path AnalyticsLog::FilePath() {
  return engine::Application::persistentDataPath() / "Analytics" / "analytics.jsonl";
}

bool AnalyticsLog::Open() {
  if (out_.is_open()) return true;
  // Tested after is_open, so Write has to close the stream as well when it fails; otherwise later
  // lines would still pass.
  if (failed_) return false;
  const std::filesystem::path file = FilePath();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Append mode keeps the lines of earlier runs.
  if (!ec) out_.open(file, std::ios::binary | std::ios::app);
  if (ec || !out_.is_open()) {
    failed_ = true;
    engine::Log::Error("Analytics: cannot open " + file.string() + ": " +
                       (ec ? ec.message() : std::string(std::strerror(errno))) + "; events are not recorded");
    return false;
  }
  return true;
}

void AnalyticsLog::Write(std::string_view service, std::string_view kind, std::string_view name,
                         const AnalyticsProps& properties, const AnalyticsProps& fields) {
  if (!Open()) return;
  engine::json::Json line = engine::json::Json::object();
  line["time"] = UtcNow();
  line["service"] = engine::utf8::Sanitize(service);
  line["kind"] = engine::utf8::Sanitize(kind);
  if (!name.empty()) line["name"] = engine::utf8::Sanitize(name);
  // A field named like one of the keys above replaces it. Properties are set last, so a non-empty
  // list replaces a field called "properties".
  for (const auto& [field, value] : fields) line[engine::utf8::Sanitize(field)] = ToJson(value);
  if (!properties.empty()) line["properties"] = ToJson(properties);
  // Every text went through Sanitize, so the dump cannot meet invalid UTF-8.
  const std::string text = line.dump() + "\n";
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  out_.flush();
  if (!out_) {
    failed_ = true;
    out_.close();
    engine::Log::Error("Analytics: cannot write " + FilePath().string() + ": " + std::strerror(errno));
  }
}
