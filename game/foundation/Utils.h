#pragma once
// The game's static toolbox: "now" in whole seconds of the game clock, local calendar conversions, countdown
// texts, framework logging, enum and number parsing, small deferred calls, and text, file and device helpers.
//
// Local time follows engine::DateTime's calendar maths: the device zone's true offset at each instant, so
// TimeStampToDateTime(DateTimeToTimeStamp(d)) == d for every wall-clock time that exists; a repeated time is the
// earlier instant, a skipped one moves forward by the gap; fields run over and carry ("tomorrow 00:00" is
// {today with day + 1, 00:00:00}).
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/text/DateTime.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameRandom.h"
#include "game/foundation/TextParse.h"

namespace engine {
class Animation;
class Animator;
class RawImage;
}  // namespace engine

class Utils {
 public:
  Utils() = delete;

  // ---- Time ----------------------------------------------------------------------------------------------
  // The game clock's now (the network clock once it runs) in whole seconds; the flag plays no part.
  static int GetTimeStamp(bool isUtc = false);
  static int GetUnixTime();
  // The device clock's UTC now in milliseconds, with fractions.
  static double GetMilliseconds();
  static engine::DateTime TimeStampToDateTime(int64_t timestamp);
  // The fields read as local wall-clock time (their offsetMinutes is ignored); fractions of a second dropped
  // toward zero.
  static int DateTimeToTimeStamp(const engine::DateTime& date);
  // The local midnight that ends the day of `timestamp` (the day's fields carry into the next month and year).
  static int NextLocalMidnight(int64_t timestamp);
  // The fields read as UTC.
  static int DateTimeTOTimeStampNoLocal(const engine::DateTime& date);
  // Week 1 begins on 1 January, every later week on a Monday; of the game clock's local today.
  static int GetWeekOfYear();
  static int GetWeekOfYear(const engine::DateTime& date);
  // The device's local now in a date pattern ("yyyy-MM-dd HH:mm:ss").
  static std::string GetCurrentTime(std::string_view pattern);

  // ---- Countdown texts (whole seconds; a negative duration reads as zero) ----------------------------------
  // "mm:ss" below an hour, else total hours "HH:mm:ss" (100 hours is "100:00:00").
  static std::string GetTimeText(int seconds);
  // "1d 01h" from a day, "HH:mm" from an hour, "mm:ss" below.
  static std::string GetDayTimeText(int seconds);
  // "1d 01h" from a day, "HH:mm:ss" from an hour, "mm:ss" below.
  static std::string GetWorkerDayTimeText(int seconds);
  // `day` gets "1d " from a day (else ""); the result is "HH:mm:ss" (hours within the day) from an hour, else
  // "mm:ss".
  static std::string GetDayTimeText(int seconds, std::string& day);
  // Total minutes and seconds: 3661 s is "61:01".
  static std::string FormatTime(int seconds);
  // Hours within the day as plain digits, "" when 0.
  static std::string GetTimeTextOnlyHour(int seconds);
  // 1.5 -> "1h30m", 0.25 -> "15m", 2 -> "2h", 0 -> "".
  static std::string GetHourText(float hours);

  // ---- Logging -----------------------------------------------------------------------------------------
  // "[ZenkorGame] [debug:DATA_INFO] text"; nothing while muted.
  static void DebugLog(EventDefine::DebugType type, std::string_view info);
  // "[ZenkorGame] text"; nothing while muted.
  static void DebugLog(std::string_view info);
  // The main scene's root controller installs its switch here when it is created; the framework's debug lines
  // stop while it reads true. Dropped when the app is torn down.
  static void SetDebugLogMute(std::function<bool()> muted);
  static bool IsDebugLogMuted();

  // ---- Enums and parsing -------------------------------------------------------------------------------
  // The member whose declared name is exactly the text; a number is not a name.
  template <class T>
    requires std::is_enum_v<T>
  static T ToEnum(std::string_view text, T defaultValue) {
    return EnumNames::Parse<T>(text).value_or(defaultValue);
  }
  // The member with that value when T declares one.
  template <class T>
    requires std::is_enum_v<T>
  static T ToEnum(int value, T defaultValue) {
    T v = static_cast<T>(value);
    return EnumNames::IsDefined(v) ? v : defaultValue;
  }
  static int ParserInt(std::string_view text, int defaultValue);
  static float ParserFloat(std::string_view text, float defaultValue);
  // "a=1;b=2" -> {a,1},{b,2}; pieces that do not split into exactly two are left out.
  static std::vector<std::pair<std::string, std::string>> ParseUmengParam(std::string_view text);
  // The text split on ","; nothing for an empty text.
  static std::optional<std::vector<std::string>> SplitStr(std::string_view text);
  static double CeilNumber(double number, double factor);

  // ---- Deferred calls on the routine scheduler ----------------------------------------------------------
  static engine::RoutineHandle WaitFor(float seconds, std::function<void()> callback);
  // Scaled seconds, then the callback when set.
  static engine::Routine DoWaitFor(float seconds, std::function<void()> callback);
  static engine::Routine DoWaitForOneFrame(std::function<void()> callback);
  static engine::Routine DoWaitForFrame(int count, std::function<void()> callback);

  // Loads a local picture through the engine's web client and shows it in the image; the request's error text
  // is logged either way, and a failed load leaves the image as it was. Defined with the scene helpers
  // (game/foundation/scene), as are the other members over engine UI, render and animation types below.
  static engine::Routine SetTexture(engine::Ref<engine::RawImage> image, std::string localPath);

  // ---- Other -------------------------------------------------------------------------------------------
  // True for nothing and for an engine object that has been destroyed. Raw pointers to engine objects are
  // only safe within the call that got them: hold a Ref across frames.
  static bool IsNull(std::nullptr_t) { return true; }
  template <class T>
  static bool IsNull(const T* object) {
    if (!object) return true;
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      return !object->alive();
    } else {
      return false;
    }
  }
  template <class T>
  static bool IsNull(const engine::Ref<T>& object) {
    return !object;
  }
  template <class T>
  static bool IsNull(const std::shared_ptr<T>& object) {
    return IsNull(object.get());
  }

  // The shared generator's integer in [0, max).
  static int GetRandomInt(int max);
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      int k = GetRandomInt(n);
      --n;
      std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
    }
  }
  // A new array without the item at `index`; std::out_of_range when there is none.
  template <class T>
  static std::vector<T> RemoveAt(const std::vector<T>& array, int index) {
    if (index < 0 || static_cast<size_t>(index) >= array.size()) {
      throw std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    std::vector<T> out;
    out.reserve(array.size() - 1);
    for (size_t i = 0; i < array.size(); ++i) {
      if (i != static_cast<size_t>(index)) out.push_back(array[i]);
    }
    return out;
  }
  template <class T>
  static std::string JoinToString(std::span<const T> array, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < array.size(); ++i) {
      if (i) out += separator;
      out += textparse::ToText(array[i]);
    }
    return out;
  }
  template <class T>
  static std::string JoinToString(const std::vector<T>& array, std::string_view separator) {
    return JoinToString(std::span<const T>(array), separator);
  }
  // An independent copy: the type's own copy, which for the game's records (values, strings, containers of
  // values) copies everything they hold.
  template <class T>
  static T DeepCopy(const T& object) {
    static_assert(std::is_copy_constructible_v<T>, "DeepCopy needs a copyable type");
    return T(object);
  }
  // MD5 of the UTF-8 bytes as 32 lower-case hex digits.
  static std::string Md5Sum(std::string_view text);
  static bool IsVeryClose(engine::Vector3 a, engine::Vector3 b);
  // A unit vector at a whole-degree angle drawn from the cycled random table.
  static engine::Vector2 onUnitCircle();

  // The larger and the smaller side of the screen in pixels.
  static float GetScreenHeightSide();
  static float GetScreenWidthSide();

  // Shows the first frame of a clip and stops there: the legacy player's default clip, or one named clip; an
  // animator plays the state from its start at speed 0.
  static void ShowFirstFrame(engine::Animation& animation);
  static void ShowFirstFrame(engine::Animation& animation, const std::string& clipName);
  static void ShowFirstFrame(engine::Animator& animator, const std::string& stateName);

  static std::filesystem::path GetDataPath();
  static void CreateFolder(const std::filesystem::path& path);
  // Logs the path and its folder, creates the folder, then replaces the file whole with the bytes, as
  // ZenkorUtils::CreateFile does. A path without "/" is std::invalid_argument.
  static void CreateFile(const std::string& path, std::span<const uint8_t> bytes);
  static bool isFileExists(const std::filesystem::path& path);
  static void DeleteFile(const std::filesystem::path& path);
  // The copy appears whole or not at all. Throws std::filesystem::filesystem_error (with the error text) when
  // the target exists or the copy fails.
  static void CopyFile(const std::filesystem::path& from, const std::filesystem::path& to);

  // Installed applications as the platform lists them (nothing on the desktop).
  static const std::vector<std::string>& GetAllPackages();
  static bool IsPackageInstalled(std::string_view name);
  // The first IPv4 address of this host's name, "0.0.0.0" when it has none; a failed lookup throws
  // std::runtime_error.
  static std::string GetLocalIPAddress();
};
