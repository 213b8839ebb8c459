#pragma once
// What the game asks of the device beyond the engine: open an address or a mail draft, restart, move to the
// back, the device and advertising ids, the platform kind, installed packages, the low-memory notice and memory
// figures. A desktop run with a window does these for real (xdg-open without a shell, the SDL window); a headless
// run, or any process without a window (tests), answers the same way but only records what would have left the
// app, for tests to read.
//
//   engine::Platform::OpenURL("https://example.com/help");      // false (and an error logged) for other schemes
//   int id = engine::Platform::AddLowMemoryListener([] { ... });
//   engine::Platform::RequestAdvertisingIdentifierAsync([](const engine::AdvertisingId& a) { ... });
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The desktop has a kind of its own: it runs the local stand-ins of the phone services, so the services accept it
// wherever the game expects a phone.
enum class RuntimePlatform { Desktop, Android, IPhonePlayer };
const char* RuntimePlatformName(RuntimePlatform platform);

struct AdvertisingId {
  std::string id;
  bool trackingEnabled = false;
  std::string error;  // empty when the id is the platform's answer
};

struct MemoryFigures {
  int64_t residentBytes = 0;      // now
  int64_t peakResidentBytes = 0;  // highest so far
};

// A request to leave the app, as recorded.
struct PlatformCall {
  std::string what;  // "OpenURL", "OpenMail", "MoveToBack"
  std::string argument;
};

class Platform {
 public:
  Platform() = delete;

  static RuntimePlatform platform();
  // True where the phone services (ads, notifications, stores) run: the phones, and the desktop's stand-ins.
  static bool HasPhoneServices(RuntimePlatform platform);
  static bool HasPhoneServices() { return HasPhoneServices(platform()); }

  // Opens `url` in the user's browser. Only http and https addresses are opened; anything else is refused with an
  // error logged. Meant for a player's action. False when refused or the opener cannot start.
  static bool OpenURL(std::string_view url);
  // Opens a mail draft to `address` with the subject and body filled in (a mailto: address, opened the same way).
  static bool OpenMailDraft(std::string_view address, std::string_view subject, std::string_view body);
  // Minimises the window; the app keeps running in the background. Nothing headless but the record.
  static void MoveToBack();

  // Asks for a full restart: the app quits, and once its world is torn down and the preference store flushed,
  // the executable replaces itself with a fresh copy run with the same arguments (app/main.cpp, Relaunch).
  static void RestartApp();
  static bool restartRequested();
  // Replaces the process with a fresh run of this executable and `argv`, telling it it is restart n + 1. Returns
  // only when that fails (with the error logged).
  static void Relaunch(char** argv);
  // How many restarts led to this process (0 for a first start).
  static int restartCount();

  // A random id made on the first run and kept in the data folder: the same in every later run there.
  static std::string deviceUniqueIdentifier();
  // The advertising id, answered on a later frame, exactly once (the desktop has none: it answers the device id,
  // with tracking off). Unanswered at the end of the run, the callback hears an error. False when the platform
  // cannot ask (then the caller uses the device id).
  static bool RequestAdvertisingIdentifierAsync(std::function<void(const AdvertisingId&)> answer);

  // The package names of the installed apps (none on the desktop).
  static std::vector<std::string> GetInstalledPackages();

  // The device is short of memory: SDL's low-memory event, or a test's call to NotifyLowMemory. Listeners run on
  // the main thread, in the order added, each contained; a notice from another thread waits for the next frame.
  static int AddLowMemoryListener(std::function<void()> listener);
  static void RemoveLowMemoryListener(int id);
  static void NotifyLowMemory();

  static MemoryFigures GetMemoryFigures();

  // Every address, mail draft and move to the back asked for in this run, in order (only a run with a window
  // carried them out).
  static const std::vector<PlatformCall>& recordedCalls();
  static void ClearRecordedCalls();
};

}  // namespace engine
