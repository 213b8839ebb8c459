#pragma once
// The game's clock: the network time asked once at creation (an NTP request on a worker thread), then counted
// forward with the engine's real time since start, so later changes of the device clock do not move it. Without a
// valid answer within 3.0 s it falls back to the device's UTC time.
//
//   auto* clock = TimeManager::Instance();                   // creation starts the request
//   clock->OnTimeInitialized.AddListener([] { StartBoot(); });
//   int64_t now = static_cast<int64_t>(clock->Timestamp());  // whole seconds since 1970 (after it is set)
//
// The server is a setting: TimeManager::SetServerAddress, else the environment variable MERGE_ISLANDS_NTP_SERVER,
// else pool.ntp.org; "host", "host:port", "[v6]:port", or empty for no request (device time at the next frame).
// The worker sees only its own request block: the answer and the running flag, published with release/acquire.
// Everything else, the events included, runs on the main thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/text/DateTime.h"
#include "game/foundation/Singleton.h"

namespace engine {
class UdpSocket;
}

// Handlers may be added and removed from any thread; they are raised on the main thread.
class TimeEvent {
 public:
  using Handler = std::function<void()>;
  int AddListener(Handler handler);
  void RemoveListener(int id);
  bool hasListeners() const;

 private:
  friend class TimeManager;
  void Raise(bool dropHandlers);
  void Clear();

  mutable std::mutex mutex_;
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 1;
};

class TimeManager : public Singleton<TimeManager> {
 public:
  static constexpr double kRequestTimeout = 3.0;  // seconds of real time
  static constexpr uint16_t kNtpPort = 123;
  static constexpr const char* kDefaultServer = "pool.ntp.org";
  // The unset clock reads from 0001-01-01 00:00 UTC, the minimum date.
  static constexpr int64_t kMinDateUs = -62135596800LL * 1'000'000;

  // Raised once, when the clock is first set; its handlers are dropped then.
  TimeEvent OnTimeInitialized;
  // Raised each time a request falls back to device time.
  TimeEvent OnTimeRequestError;

  // Whole seconds and whole milliseconds from 1970 to now (floors), and now as UTC fields. Each read notes the
  // real time since start for the resume check.
  double Timestamp();
  double Milliseconds();
  engine::DateTime Date();

  bool IsTimeInitialized() const { return isTimeInitialized; }
  // From false to true raises OnTimeInitialized once.
  void SetIsTimeInitialized(bool value);

  void Init() {}
  // Unsets the clock, closes the current socket and starts a new request.
  void Reset();
  double GetSystemUptime() const;
  // Closes the current socket, if any.
  void Dispose();
  void OnDebugTime();

  // Whether a request's worker is still running (the main thread's acquire read).
  bool IsRequestRunning() const;

  static void SetServerAddress(std::string address);
  static std::string ServerAddress();
  // The device time a fallback takes for this run instead of the device's own (seconds since 1970), so a scripted
  // run replays to the same records whenever it runs; none gives the device's time back.
  static void SetFallbackTime(std::optional<int64_t> unixSeconds);

  // The time an NTP answer carries: its transmit timestamp as microseconds since 1970 (fraction over 2^32 - 1).
  // Seconds below 2^31 belong to the era that starts in 2036.
  static int64_t NtpTimeToUnixUs(uint32_t seconds, uint32_t fraction);

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  struct Request;
  void RefreshNetworkTimeAsync();
  static void RequestWorker(std::shared_ptr<Request> request);
  static engine::Routine WaitForRequest(engine::Ref<TimeManager> self, std::shared_ptr<Request> request);
  void FinishRequest(Request& request);
  void SetTime(int64_t unixUs);
  void NoteRead();
  int64_t NowUs() const;
  void EndRequest();

  bool isTimeInitialized = false;
  int64_t ntpDate = kMinDateUs;  // base time, microseconds since 1970
  double updateTime = 0;         // real time since start at the last setting
  double lastSytemUptime = 0;    // real time since start at the last read
  std::shared_ptr<Request> request_;
  std::thread timeRequestThread;
  engine::RoutineHandle waitRoutine_;
};
