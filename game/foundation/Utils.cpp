/*
 * Provides small helpers for time, countdown texts, lenient parsing, delayed callbacks, files and
 * device queries. Timestamps are whole Unix seconds narrowed to 32 bits, and the countdown texts
 * taking whole seconds share one splitting step that treats negative input as zero. The state kept
 * here sits in one engine module: a mute switch asked before each debug line, and a package list.
 * Looking up a package reads only that list, so the list must be queried first.
 */
#include "game/foundation/Utils.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/text/Format.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SystemStringExtension.h"
#include "game/foundation/ZenkorUtils.h"

namespace {

// Keeps the low 32 bits without a range check: 2147483648 becomes -2147483648.
int32_t Truncate32(int64_t v) { return static_cast<int32_t>(v); }

struct Duration {
  int days, hours, minutes, seconds, totalHours, totalMinutes;
};

// Fills both the remainders and the running totals, so each text picks the form it needs. 90061
// gives 1 day, 1 hour, 1 minute, 1 second, with totalHours 25 and totalMinutes 1501.
Duration Split(int s) {
  s = std::max(s, 0);
  Duration d{};
  d.days = s / 86400;
  d.hours = s / 3600 - d.days * 24;
  d.minutes = s % 3600 / 60;
  d.seconds = s % 3600 % 60;
  d.totalHours = s / 3600;
  d.totalMinutes = s / 60;
  return d;
}

// Registered by higher subsystems for one run.
struct UtilsHooks final : engine::Module {
  std::function<bool()> muted;
  std::vector<std::string> packages;
};

// Returns a reference into the module, so SetDebugLogMute can assign through it.
std::function<bool()>& MuteSwitch() { return engine::Use<UtilsHooks>().muted; }
std::vector<std::string>& Packages() { return engine::Use<UtilsHooks>().packages; }

}  // namespace

// ---- Time ----------------------------------------------------------------------------------------------------

int Utils::GetTimeStamp(bool /*isUtc*/) { return Truncate32(GameClock::NowUnixSeconds()); }

int Utils::GetUnixTime() { return GetTimeStamp(); }

double Utils::GetMilliseconds() {
  using namespace std::chrono;
  // Reads the system clock directly, not GameClock, and keeps fractions of a millisecond.
  return duration_cast<duration<double, std::milli>>(system_clock::now().time_since_epoch()).count();
}

engine::DateTime Utils::TimeStampToDateTime(int64_t timestamp) {
  return engine::DateTime::LocalFromUnixMs(timestamp * 1000);
}

int Utils::DateTimeToTimeStamp(const engine::DateTime& date) {
  // Integer division truncates toward zero, as the seconds of a difference do.
  return Truncate32(engine::DateTime::LocalToUnixMs(date) / 1000);
}

int Utils::NextLocalMidnight(int64_t timestamp) {
  engine::DateTime next = TimeStampToDateTime(timestamp);
  next.hour = next.minute = next.second = next.millisecond = 0;
  // Steps a calendar day rather than adding 86400 seconds, since a local day can last 23 or 25
  // hours. The day may become 32 here; the conversion back is relied on to carry it into the next
  // month. A timestamp exactly at midnight yields the following midnight.
  next.day += 1;
  return DateTimeToTimeStamp(next);
}

int Utils::DateTimeTOTimeStampNoLocal(const engine::DateTime& date) {
  return Truncate32(engine::DateTime::CivilToUnixMs(date) / 1000);
}

int Utils::GetWeekOfYear(const engine::DateTime& date) {
  engine::DateTime jan1{.year = date.year, .month = 1, .day = 1};
  // Only year, month and day are passed, so the difference is a whole number of days, 0 for
  // January 1.
  int64_t dayOfYear = (engine::DateTime::CivilToUnixMs({.year = date.year, .month = date.month, .day = date.day}) -
                       engine::DateTime::CivilToUnixMs(jan1)) / 86'400'000;
  // With Sunday as 0, the shift makes Monday 0. Weeks therefore start on Monday and week 1 is the
  // one holding January 1. If that is a Wednesday, the offset is 2, and January 6 gives (5 + 2) /
  // 7 + 1 = week 2.
  int jan1FromMonday = (jan1.dayOfWeek() + 6) % 7;
  return static_cast<int>((dayOfYear + jan1FromMonday) / 7 + 1);
}

int Utils::GetWeekOfYear() { return GetWeekOfYear(TimeStampToDateTime(GetTimeStamp())); }

std::string Utils::GetCurrentTime(std::string_view pattern) {
  // Takes the time from DeviceClock, whereas GetTimeStamp asks GameClock, so the two may disagree.
  engine::DateTime now = engine::DateTime::LocalFromUnixMs(DeviceClock().NowUnixMs());
  return engine::FormatValue(engine::FormatArg(now), pattern);
}

// ---- Countdown texts -------------------------------------------------------------------------------------------

std::string Utils::GetTimeText(int seconds) {
  Duration d = Split(seconds);
  if (std::max(seconds, 0) < 3600) return engine::Format("{0:D2}:{1:D2}", d.minutes, d.seconds);
  // Total hours are used, so days run into the hours: 90061 reads "25:01:01".
  return engine::Format("{0:D2}:{1:D2}:{2:D2}", d.totalHours, d.minutes, d.seconds);
}

std::string Utils::GetDayTimeText(int seconds) {
  Duration d = Split(seconds);
  if (d.days >= 1) return engine::Format("{0:D}d {1:D2}h", d.days, d.hours);
  // The two-part text means hours and minutes from one hour up, but minutes and seconds below:
  // 3661 and 61 both read "01:01".
  if (d.hours >= 1) return engine::Format("{0:D2}:{1:D2}", d.hours, d.minutes);
  return engine::Format("{0:D2}:{1:D2}", d.minutes, d.seconds);
}

std::string Utils::GetWorkerDayTimeText(int seconds) {
  Duration d = Split(seconds);
  if (d.days >= 1) return engine::Format("{0:D}d {1:D2}h", d.days, d.hours);
  if (d.hours >= 1) return engine::Format("{0:D2}:{1:D2}:{2:D2}", d.hours, d.minutes, d.seconds);
  return engine::Format("{0:D2}:{1:D2}", d.minutes, d.seconds);
}

std::string Utils::GetDayTimeText(int seconds, std::string& day) {
  Duration d = Split(seconds);
  // Cleared first, so a caller reusing the string does not keep an old day part once less than a
  // day is left.
  day.clear();
  if (d.days >= 1) {
    day = engine::Format("{0:D}d ", d.days);
    // Argument 0 is passed but not printed, because the days go out through day, whose trailing
    // blank lets the two texts be joined.
    return engine::Format("{1:D2}:{2:D2}:{3:D2}", d.days, d.hours, d.minutes, d.seconds);
  }
  if (d.hours >= 1) return engine::Format("{0:D2}:{1:D2}:{2:D2}", d.hours, d.minutes, d.seconds);
  return engine::Format("{0:D2}:{1:D2}", d.minutes, d.seconds);
}

std::string Utils::FormatTime(int seconds) {
  Duration d = Split(seconds);
  // Minutes are not wrapped at the hour: 3661 reads "61:01".
  return engine::Format("{0:D2}:{1:D2}", d.totalMinutes, d.seconds);
}

std::string Utils::GetTimeTextOnlyHour(int seconds) {
  Duration d = Split(seconds);
  return d.hours == 0 ? std::string() : engine::Format("{0}", d.hours);
}

std::string Utils::GetHourText(float hours) {
  int h = static_cast<int>(hours);
  // Minutes of the whole span, wrapped to the hour: 1.5 gives 90 % 60 = 30 and the text "1h30m". A
  // span below one minute gives an empty text.
  int m = static_cast<int>(hours * 60.0f) % 60;
  std::string text;
  if (h >= 1) text += std::to_string(h) + "h";
  if (m >= 1) text += std::to_string(m) + "m";
  return text;
}

// ---- Logging ---------------------------------------------------------------------------------------------------

void Utils::DebugLog(EventDefine::DebugType type, std::string_view info) {
  if (IsDebugLogMuted()) return;
  engine::Log::Info("[ZenkorGame] [debug:" + textparse::ToText(type) + "] " + std::string(info));
}

void Utils::DebugLog(std::string_view info) {
  if (IsDebugLogMuted()) return;
  engine::Log::Info("[ZenkorGame] " + std::string(info));
}

void Utils::SetDebugLogMute(std::function<bool()> muted) {
  MuteSwitch() = std::move(muted);
}

bool Utils::IsDebugLogMuted() {
  const auto& muted = MuteSwitch();
  // With no switch set, logging stays on. The function is called for every debug line, so a change
  // in its answer takes effect at once.
  return muted && muted();
}

// ---- Parsing ---------------------------------------------------------------------------------------------------

int Utils::ParserInt(std::string_view text, int defaultValue) {
  return textparse::TryParseInt32(text).value_or(defaultValue);
}

float Utils::ParserFloat(std::string_view text, float defaultValue) {
  // The default replaces unreadable text only; an overflowing number comes back as infinity.
  // Grouping commas are accepted, so "1,234" reads as 1234.
  return textparse::TryParseFloat(text).value_or(defaultValue);
}

std::vector<std::pair<std::string, std::string>> Utils::ParseUmengParam(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> pairs;
  if (text.empty()) return pairs;
  for (const std::string& piece : SystemStringExtension::Split(text, ';')) {
    auto parts = SystemStringExtension::Split(piece, '=');
    // A piece without exactly one "=" is dropped: "a=1;b;c=2=3" yields only the pair a and 1.
    if (parts.size() == 2) pairs.emplace_back(std::move(parts[0]), std::move(parts[1]));
  }
  return pairs;
}

std::optional<std::vector<std::string>> Utils::SplitStr(std::string_view text) {
  // Empty text gives no list at all, which callers must tell apart from a list.
  if (text.empty()) return std::nullopt;
  return SystemStringExtension::Split(text, ',');
}

// Rounds up to a multiple of factor, which must not be zero: 7 with factor 5 gives 5 * ceil(1.4) =
// 10.
double Utils::CeilNumber(double number, double factor) { return factor * std::ceil(number / factor); }

// ---- Deferred calls --------------------------------------------------------------------------------------------

engine::RoutineHandle Utils::WaitFor(float seconds, std::function<void()> callback) {
  return engine::Routines::Start(DoWaitFor(seconds, std::move(callback)), {.name = "Utils.WaitFor"});
}

// The callback is taken by value so that the coroutine owns it across the wait; a reference could
// dangle once the starting call has returned.
engine::Routine Utils::DoWaitFor(float seconds, std::function<void()> callback) {
  co_await engine::WaitForSeconds{seconds};
  if (callback) callback();
}

engine::Routine Utils::DoWaitForOneFrame(std::function<void()> callback) {
  co_await engine::NextFrame{};
  if (callback) callback();
}

engine::Routine Utils::DoWaitForFrame(int count, std::function<void()> callback) {
  // A count of zero or less skips the loop, and the callback runs without waiting for a frame.
  for (int i = 0; i < count; ++i) {
    co_await engine::NextFrame{};
  }
  if (callback) callback();
}

// ---- Other -----------------------------------------------------------------------------------------------------

int Utils::GetRandomInt(int max) { return GameRandom::Range(0, max); }

std::string Utils::Md5Sum(std::string_view text) { return ZenkorSDK::ZenkorUtils::Md5Sum(text); }

// Compares the squared distance, which spares a square root; the limit corresponds to a distance
// of about 0.032.
bool Utils::IsVeryClose(engine::Vector3 a, engine::Vector3 b) { return (a - b).sqrMagnitude() < 0.001f; }

engine::Vector2 Utils::onUnitCircle() {
  float radians = static_cast<float>(RandomUtils::Random(0, 360)) * (3.1415927f / 180.0f);
  return {std::cos(radians), std::sin(radians)};
}

std::filesystem::path Utils::GetDataPath() { return engine::Application::persistentDataPath(); }

void Utils::CreateFolder(const std::filesystem::path& path) {
  if (!std::filesystem::exists(path)) std::filesystem::create_directories(path);
}

void Utils::CreateFile(const std::string& path, std::span<const uint8_t> bytes) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) throw std::invalid_argument("CreateFile needs a folder in its path: " + path);
  std::string folder = path.substr(0, slash);
  engine::Log::Info("CreateFile file path = " + path);
  engine::Log::Info("CreateFile folder = " + folder);
  // A path such as "/a.txt" leaves the folder part empty, so there is nothing to create.
  if (!folder.empty()) CreateFolder(folder);
  ZenkorSDK::ZenkorUtils::CreateFile(path, bytes);
}

bool Utils::isFileExists(const std::filesystem::path& path) { return std::filesystem::is_regular_file(path); }

void Utils::DeleteFile(const std::filesystem::path& path) {
  // Missing paths and directories are left alone without an error.
  if (std::filesystem::is_regular_file(path)) std::filesystem::remove(path);
}

void Utils::CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::string error;
  if (!engine::AtomicFile::Copy(from, to, /*replace=*/false, &error)) {
    // The copy refuses to replace a target, so the code reported depends on whether one exists
    // after the failure.
    auto code = std::make_error_code(std::filesystem::exists(to) ? std::errc::file_exists : std::errc::io_error);
    throw std::filesystem::filesystem_error(error, from, to, code);
  }
}

const std::vector<std::string>& Utils::GetAllPackages() {
  auto& packages = Packages();
  // Refills the shared list in place, so a reference returned earlier shows the new contents,
  // while iterators into it become invalid.
  packages.clear();
  for (auto& name : ZenkorSDK::ZenkorUtils::QueryInstalledPackages()) packages.push_back(std::move(name));
  return packages;
}

bool Utils::IsPackageInstalled(std::string_view name) {
  const auto& packages = Packages();
  return std::find(packages.begin(), packages.end(), name) != packages.end();
}

std::string Utils::GetLocalIPAddress() {
  char host[256] = {};
  // One byte less than the buffer is offered, so the zeroed last byte always ends the name.
  if (gethostname(host, sizeof host - 1) != 0) throw std::runtime_error("gethostname failed");
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  int rc = getaddrinfo(host, nullptr, &hints, &found);
  // A host name that does not resolve counts as having no address; other lookup failures throw.
  if (rc == EAI_NONAME || rc == EAI_NODATA) return "0.0.0.0";
  if (rc != 0) throw std::runtime_error(std::string("host name lookup failed: ") + gai_strerror(rc));
  std::string text = "0.0.0.0";
  for (addrinfo* a = found; a; a = a->ai_next) {
    if (a->ai_family != AF_INET) continue;
    char buffer[INET_ADDRSTRLEN] = {};
    auto* in = reinterpret_cast<sockaddr_in*>(a->ai_addr);
    if (inet_ntop(AF_INET, &in->sin_addr, buffer, sizeof buffer)) {
      text = buffer;
      // The first IPv4 address that converts wins; leaving by break still reaches freeaddrinfo,
      // which releases the whole list.
      break;
    }
  }
  freeaddrinfo(found);
  return text;
}
