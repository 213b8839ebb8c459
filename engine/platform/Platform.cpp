/*
 * Connects the app with the system around it: opening addresses and mail drafts, minimizing,
 * restarting, a lasting device id, low-memory reports and memory figures. The static methods share
 * one PlatformState module of the running App, whose Step in the Update slot tells listeners,
 * answers advertising requests and collects finished opener processes. OpenURL and OpenMailDraft
 * check their input, then pass it to Launch, which records the call before it starts anything. A
 * restart has two stages: RestartApp sets a flag and quits the App, and Relaunch replaces the
 * process.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

extern char** environ;

namespace engine {
namespace {

// Carries the count across execv, since the new program image inherits the environment but none of
// the memory.
constexpr const char* kRestartCountVariable = "ENGINE_RESTART_COUNT";
constexpr const char* kDeviceIdFile = "device_id";
constexpr size_t kDeviceIdLength = 32;

// SDL may report low memory from another thread (a phone's system callback): the watcher only raises this flag
// and the frame step tells the listeners.
int SDLCALL WatchLowMemory(void* flag, SDL_Event* event) {
  if (event->type == SDL_APP_LOWMEMORY) static_cast<std::atomic<bool>*>(flag)->store(true);
  return 1;
}

struct PlatformState final : Module {
  explicit PlatformState(App& app) : app(app) {
    KeepWatching();
    app.AddStep(Slot::Update, [this] { Step(); });
  }
  ~PlatformState() override {
    // The watcher holds a pointer to lowMemory, so it must be gone before this object is;
    // otherwise SDL would write to freed memory.
    SDL_DelEventWatch(WatchLowMemory, &lowMemory);
    ReapOpeners();
    // Every caller hears once, also when the run ends first.
    auto waiting = std::move(advertisingRequests);
    for (auto& request : waiting)
      Contained("an advertising id answer", [&] {
        request.answer(AdvertisingId{{}, false, "The app ended before the advertising id was answered"});
      });
  }

  // SDL forgets its watchers when its events shut down: a window opened again (or SDL started after this module)
  // needs the watcher added again.
  void KeepWatching() {
    const bool up = SDL_WasInit(SDL_INIT_EVENTS) != 0;
    // Adds the watcher on the first call and whenever SDL's events go from down to up. Removing it
    // first keeps one that is still registered from being added twice.
    if (!watching || (up && !eventsWereUp)) {
      SDL_DelEventWatch(WatchLowMemory, &lowMemory);
      SDL_AddEventWatch(WatchLowMemory, &lowMemory);
      watching = true;
    }
    eventsWereUp = up;
  }

  void Step() {
    KeepWatching();
    // exchange reads and clears in one step, so a report from another thread is not lost in
    // between. Several reports before a step become one call to the listeners.
    if (lowMemory.exchange(false)) TellLowMemory();
    AnswerAdvertisingRequests();
    ReapOpeners();
  }

  void TellLowMemory() {
    // Because the round runs over the copy, a listener removed by an earlier one is still called
    // this time, and one added waits for the next round.
    auto listeners = lowMemoryListeners;  // a listener may add or remove others
    for (auto& [id, listener] : listeners) Contained("a low-memory listener", listener);
  }

  void AnswerAdvertisingRequests() {
    const int frame = app.time().frameCount;
    std::vector<AdvertisingRequest> due;
    // A request waits for a later frame than its own: one made in frame 7 is kept while the count
    // is 7 and is due at 8. The stable partition keeps the order of asking.
    auto notDue = std::stable_partition(advertisingRequests.begin(), advertisingRequests.end(),
                                        [frame](const AdvertisingRequest& r) { return r.frame >= frame; });
    std::move(notDue, advertisingRequests.end(), std::back_inserter(due));
    // The due requests leave the list before any answer runs, so an answer may ask again without
    // disturbing the loop; the new request waits for a later frame.
    advertisingRequests.erase(notDue, advertisingRequests.end());
    if (due.empty()) return;
    const AdvertisingId answer{Platform::deviceUniqueIdentifier(), false, {}};
    for (auto& request : due) Contained("an advertising id answer", [&] { request.answer(answer); });
  }

  // Openers finish on their own; collecting them keeps them from lingering as zombies.
  void ReapOpeners() {
    std::erase_if(openers, [](pid_t pid) {
      int status = 0;
      // With WNOHANG waitpid gives 0 while the child still runs. A pid means it has ended and is
      // now collected, -1 that there is nothing to wait for; both drop the entry.
      return waitpid(pid, &status, WNOHANG) != 0;
    });
  }

  struct AdvertisingRequest {
    int frame;
    std::function<void(const AdvertisingId&)> answer;
  };

  App& app;
  std::atomic<bool> lowMemory{false};
  bool watching = false;
  bool eventsWereUp = false;
  std::vector<std::pair<int, std::function<void()>>> lowMemoryListeners;
  int nextListenerId = 1;
  std::vector<AdvertisingRequest> advertisingRequests;
  std::vector<pid_t> openers;
  std::vector<PlatformCall> recorded;
  // Empty until the id is first asked for; afterwards it answers without touching the file.
  std::string deviceId;
  bool restartRequested = false;
};

PlatformState& State() { return Use<PlatformState>(); }

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// No control characters or blanks: an address is one word, and the opener must not see it as options.
bool IsPlainAddress(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
  });
}

// Only a run with a window does things outside the app: headless runs and tests (no window) record them.
bool Windowed() { return !Application::isHeadless() && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// Runs the desktop's opener with `target` as its one argument, never through a shell.
bool Launch(std::string_view what, const std::string& target) {
  // Recorded ahead of the window check, so windowed runs list their calls too, including those
  // whose opener then fails to start.
  State().recorded.push_back({std::string(what), target});
  if (!Windowed()) return true;
  const char* opener = std::getenv("ENGINE_URL_OPENER");
  std::string program = opener && *opener ? opener : "xdg-open";
  // posix_spawnp needs a null-terminated array of non-const pointers; program and target own the
  // characters and outlive the call.
  std::vector<char*> argv{program.data(), const_cast<char*>(target.c_str()), nullptr};
  pid_t pid = 0;
  // Looks the program up in PATH and returns the error code itself, which is why the message uses
  // rc and not errno.
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    Log::Error(std::string(what) + ": cannot start " + program + ": " + std::strerror(rc));
    return false;
  }
  State().openers.push_back(pid);
  return true;
}

// RFC 3986 unreserved characters stay; everything else is %XX of its bytes.
std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    // Taken as unsigned, since a negative char would break isalnum and the table index. A space
    // becomes %20, and the two UTF-8 bytes C3 A9 become %C3%A9.
    auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

bool IsDeviceId(std::string_view text) {
  return text.size() == kDeviceIdLength &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// A file that cannot be opened reads as an empty string, which IsDeviceId rejects like any damaged
// content.
std::string ReadTrimmed(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

std::string NewDeviceId() {
  std::random_device device;
  std::string id;
  static constexpr char kHex[] = "0123456789abcdef";
  while (id.size() < kDeviceIdLength) {
    auto bits = device();
    // Takes eight hex digits, four bits each, from every draw, so four draws fill the 32
    // characters.
    for (int i = 0; i < 8 && id.size() < kDeviceIdLength; ++i, bits >>= 4) id += kHex[bits & 15];
  }
  return id;
}

// The window this app opened, if any: SDL numbers windows from 1 in creation order.
SDL_Window* AppWindow() {
  // The focused window is preferred; the search by number serves when none has the keyboard, and
  // ends at 8.
  if (SDL_Window* focused = SDL_GetKeyboardFocus()) return focused;
  for (Uint32 id = 1; id <= 8; ++id)
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  return nullptr;
}

}  // namespace

const char* RuntimePlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Desktop: return "Desktop";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
  }
  return "Desktop";
}

RuntimePlatform Platform::platform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__) && defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
  return RuntimePlatform::IPhonePlayer;
#else
  return RuntimePlatform::Desktop;
#endif
}

bool Platform::HasPhoneServices(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Desktop:
    case RuntimePlatform::Android:
    case RuntimePlatform::IPhonePlayer: return true;
  }
  return false;
}

bool Platform::OpenURL(std::string_view url) {
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
    Log::Error("OpenURL refused \"" + std::string(url) + "\": only http and https addresses are opened");
    return false;
  }
  if (!IsPlainAddress(url)) {
    Log::Error("OpenURL refused \"" + std::string(url) + "\": blanks or control characters in the address");
    return false;
  }
  return Launch("OpenURL", std::string(url));
}

bool Platform::OpenMailDraft(std::string_view address, std::string_view subject, std::string_view body) {
  // The characters ?, &, # and / are refused because the address goes into the target unencoded:
  // "a@b?cc=c" would start the query itself and add a field. Subject and body are encoded instead,
  // so "A&B" arrives as A%26B.
  if (address.find('@') == std::string_view::npos || !IsPlainAddress(address) ||
      address.find_first_of("?&#/") != std::string_view::npos) {
    Log::Error("OpenMailDraft refused \"" + std::string(address) + "\": not a mail address");
    return false;
  }
  std::string target = "mailto:" + std::string(address) + "?subject=" + PercentEncode(subject) +
                       "&body=" + PercentEncode(body);
  return Launch("OpenMail", target);
}

void Platform::MoveToBack() {
  State().recorded.push_back({"MoveToBack", {}});
  if (!Windowed()) return;
  if (SDL_Window* window = AppWindow()) SDL_MinimizeWindow(window);
}

void Platform::RestartApp() {
  State().restartRequested = true;
  App::Running().Quit();
}

// Reads the flag from the running App's module, so it has to be asked while that App still exists.
// Find may give null, which means no restart was asked for.
bool Platform::restartRequested() {
  auto* state = App::Running().Find<PlatformState>();
  return state && state->restartRequested;
}

int Platform::restartCount() {
  const char* value = std::getenv(kRestartCountVariable);
  if (!value) return 0;
  char* end = nullptr;
  long n = std::strtol(value, &end, 10);
  // Accepts a number that fills the rest of the string and lies between 1 and 999999. "3" gives 3;
  // "3x", an empty value and "-1" give 0, as if never restarted.
  return end != value && *end == '\0' && n > 0 && n < 1000000 ? static_cast<int>(n) : 0;
}

// Returns only on failure, as a successful execv does not come back. `argv` must end with a null
// pointer.
void Platform::Relaunch(char** argv) {
  std::string next = std::to_string(restartCount() + 1);
  if (setenv(kRestartCountVariable, next.c_str(), 1) != 0) {
    Log::Error(std::string("Restart failed: cannot set its count: ") + std::strerror(errno));
    return;
  }
  Log::Info("Restarting (restart " + next + ")");
  // execv drops whatever stdio still holds in its buffers, so the output is written out first.
  std::fflush(nullptr);
  execv("/proc/self/exe", argv);
  Log::Error(std::string("Restart failed: cannot run /proc/self/exe: ") + std::strerror(errno));
}

std::string Platform::deviceUniqueIdentifier() {
  auto& state = State();
  if (!state.deviceId.empty()) return state.deviceId;
  const std::filesystem::path folder = Application::persistentDataPath();
  const std::filesystem::path file = folder / kDeviceIdFile;
  std::string id = ReadTrimmed(file);
  if (!IsDeviceId(id)) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string made = NewDeviceId();
    std::string error;
    // A file that exists without a valid id is overwritten; a missing one goes through Create. The
    // outcome is judged by reading the file again, not by the write's result alone.
    bool damaged = std::filesystem::exists(file, ec);
    bool kept = damaged ? AtomicFile::Write(file, made + "\n", &error) : AtomicFile::Create(file, made + "\n", &error);
    // Another process may have made it first; its id wins.
    std::string now = ReadTrimmed(file);
    if (IsDeviceId(now)) {
      id = now;
    } else {
      if (!kept) Log::Error("The device id cannot be kept: " + error);
      // With no valid id on disk the new one is still used and remembered, so the id stays the
      // same for this run even if it could not be stored.
      id = made;
    }
  }
  state.deviceId = id;
  return id;
}

bool Platform::RequestAdvertisingIdentifierAsync(std::function<void(const AdvertisingId&)> answer) {
  if (!answer) return true;
  auto& state = State();
  // Stamped with the current frame so that the answer comes from a later step, never from inside
  // this call.
  state.advertisingRequests.push_back({state.app.time().frameCount, std::move(answer)});
  return true;
}

std::vector<std::string> Platform::GetInstalledPackages() { return {}; }

int Platform::AddLowMemoryListener(std::function<void()> listener) {
  auto& state = State();
  // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
  // listener.
  int id = state.nextListenerId++;
  state.lowMemoryListeners.emplace_back(id, std::move(listener));
  return id;
}

void Platform::RemoveLowMemoryListener(int id) {
  // Find does not need the module to exist: without it there are no listeners to remove. An
  // unknown id changes nothing.
  auto* state = App::Running().Find<PlatformState>();
  if (!state) return;
  std::erase_if(state->lowMemoryListeners, [id](const auto& entry) { return entry.first == id; });
}

// Tells the listeners at once on the calling thread, without the flag or a wait for the next step.
void Platform::NotifyLowMemory() { State().TellLowMemory(); }

MemoryFigures Platform::GetMemoryFigures() {
  MemoryFigures figures;
  std::ifstream status("/proc/self/status");
  std::string line;
  auto kib = [](const std::string& l) {
    // Parsing starts after the colon, skips the blanks and stops at the unit: "VmRSS: 1234 kB"
    // gives 1234 * 1024 = 1263616 bytes.
    return static_cast<int64_t>(std::strtoll(l.c_str() + l.find(':') + 1, nullptr, 10)) * 1024;
  };
  // If the file cannot be opened the loop does not run, and the figures keep their initial values.
  while (std::getline(status, line)) {
    if (line.starts_with("VmRSS:")) figures.residentBytes = kib(line);
    else if (line.starts_with("VmHWM:")) figures.peakResidentBytes = kib(line);
  }
  return figures;
}

// The reference is to the live list, so later calls and ClearRecordedCalls show through it; copy
// it to keep a snapshot.
const std::vector<PlatformCall>& Platform::recordedCalls() { return State().recorded; }
void Platform::ClearRecordedCalls() { State().recorded.clear(); }

}  // namespace engine
