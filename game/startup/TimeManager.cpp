/*
 * Sets a Unix-time base from one UDP time exchange and counts forward from it with the engine's
 * uptime. A refresh starts a worker thread that fills a shared request block and a main-thread
 * coroutine that watches the block's flag. The coroutine hands the block to FinishRequest, which
 * stores the answer or a fallback through SetTime, and reads then add the uptime elapsed since
 * that setting. Ending a request stops the coroutine, closes the socket to wake the worker, then
 * joins or detaches the thread; this has to happen before a new thread is assigned or the manager
 * is destroyed.
 */
#include "game/startup/TimeManager.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/net/UdpSocket.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "game/foundation/GameClock.h"

namespace {

constexpr size_t kPacketSize = 48;
constexpr int64_t kNtpToUnixSeconds = 2208988800LL;  // 1900-01-01 to 1970-01-01

// Set for one run (tests point it at their loopback server); read on the main thread when a request starts.
struct ServerChoice final : engine::Module {
  std::optional<std::string> address;
  std::optional<int64_t> fallbackSeconds;
};
std::optional<std::string>& ServerSetting() { return engine::Use<ServerChoice>().address; }

uint32_t ReadBE32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
void WriteBE32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

// "host", "host:port", "[v6]:port" or "[v6]".
bool SplitAddress(const std::string& address, std::string& host, uint16_t& port, std::string& error) {
  host = address;
  port = TimeManager::kNtpPort;
  std::string portText;
  if (!address.empty() && address.front() == '[') {
    size_t close = address.find(']');
    if (close == std::string::npos) {
      error = "bad server address " + address;
      return false;
    }
    // For "[::1]:123" close is 4, so host becomes "::1" and the port text starts at index 6.
    host = address.substr(1, close - 1);
    if (close + 1 < address.size()) {
      if (address[close + 1] != ':') {
        error = "bad server address " + address;
        return false;
      }
      portText = address.substr(close + 2);
    }
  } else if (size_t colon = address.find(':'); colon != std::string::npos && colon == address.rfind(':')) {
    // Reached with exactly one colon. An unbracketed IPv6 address such as "::1" has several, so it
    // stays whole as the host with the default port.
    host = address.substr(0, colon);
    portText = address.substr(colon + 1);
  }
  if (!portText.empty()) {
    char* end = nullptr;
    long value = std::strtol(portText.c_str(), &end, 10);
    // The whole text must be a number in range: "x" leaves end on the x, and 99999 is above 65535.
    if (*end != '\0' || value < 1 || value > 65535) {
      error = "bad server port in " + address;
      return false;
    }
    port = static_cast<uint16_t>(value);
  }
  return true;
}

// Our transmit timestamp doubles as the answer's key: the server echoes it as the originate timestamp, and the
// random fraction makes it unguessable for anyone who did not see the request.
std::array<uint8_t, kPacketSize> BuildRequest() {
  std::array<uint8_t, kPacketSize> packet{};
  packet[0] = 0x23;  // leap indicator 0, version 4, mode 3 (client)
  auto unixSeconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::random_device random;
  // Bytes 40 to 47 hold the transmit timestamp. The cast keeps the low 32 bits, which is how NTP
  // seconds wrap.
  WriteBE32(&packet[40], static_cast<uint32_t>(unixSeconds + kNtpToUnixSeconds));
  WriteBE32(&packet[44], static_cast<uint32_t>(random()) | 1u);
  return packet;
}

bool IsAnswerTo(const std::array<uint8_t, kPacketSize>& request, const std::vector<uint8_t>& answer,
                const engine::Endpoint& from, const engine::Endpoint& server) {
  if (!(from == server) || answer.size() < kPacketSize) return false;
  if ((answer[0] & 0x07) != 4) return false;  // mode 4: server
  // Leap indicator 3 is an unsynchronised server, stratum 0 a kiss-o'-death and above 15 a server that has lost its
  // source; none of them carries a time worth keeping, and version 0 was never a valid answer.
  if ((answer[0] >> 6) == 3 || ((answer[0] >> 3) & 0x07) == 0) return false;
  if (answer[1] == 0 || answer[1] > 15) return false;
  if (!std::equal(&request[40], &request[48], &answer[24])) return false;
  // A transmit timestamp of all zeros means the field is unset; without this check it would be
  // read as the 2036 wrap.
  return ReadBE32(&answer[40]) != 0 || ReadBE32(&answer[44]) != 0;
}

// The game's "now" (Utils::GetTimeStamp) reads this clock once it is set; the device clock if it is gone.
class NetworkGameClock final : public IGameClock {
 public:
  explicit NetworkGameClock(engine::Ref<TimeManager> clock) : clock_(clock) {}
  int64_t NowUnixMs() const override {
    // Milliseconds also notes the uptime, so reads through GameClock count for the resume check.
    if (TimeManager* clock = clock_.get()) return static_cast<int64_t>(clock->Milliseconds());
    return DeviceClock().NowUnixMs();
  }

 private:
  engine::Ref<TimeManager> clock_;
};

int64_t DeviceUtcNowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Rounds toward negative infinity where plain division rounds toward zero: -1500 by 1000 gives -1
// with remainder -500, and the correction makes it -2. Times before 1970, the unset base included,
// need this. b must not be zero.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

// One time request: the only state the worker thread touches.
struct TimeManager::Request {
  std::string host;
  uint16_t port = kNtpPort;
  std::string addressError;
  std::shared_ptr<engine::UdpSocket> udpClient = std::make_shared<engine::UdpSocket>();
  std::atomic<bool> threadRunning{true};
  std::vector<uint8_t> recivedTimeData;  // written before threadRunning is cleared
};

int TimeEvent::AddListener(Handler handler) {
  std::lock_guard lock(mutex_);
  int id = nextId_++;
  handlers_.emplace_back(id, std::move(handler));
  return id;
}

void TimeEvent::RemoveListener(int id) {
  std::lock_guard lock(mutex_);
  std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

bool TimeEvent::hasListeners() const {
  std::lock_guard lock(mutex_);
  return !handlers_.empty();
}

// Handlers run from a list taken under the lock, after the lock is released, so a handler may add
// or remove listeners without deadlocking. One removed during the raise still runs this time, and
// one added then is not part of it.
void TimeEvent::Raise(bool dropHandlers) {
  std::vector<std::pair<int, Handler>> handlers;
  {
    std::lock_guard lock(mutex_);
    handlers = dropHandlers ? std::move(handlers_) : handlers_;
    if (dropHandlers) handlers_.clear();
  }
  for (auto& [id, fn] : handlers) {
    try {
      if (fn) fn();
    } catch (const std::exception& e) {
      engine::Log::Exception(e);
    }
  }
}

void TimeEvent::Clear() {
  std::lock_guard lock(mutex_);
  handlers_.clear();
}

void TimeManager::SetServerAddress(std::string address) { ServerSetting() = std::move(address); }

void TimeManager::SetFallbackTime(std::optional<int64_t> unixSeconds) {
  engine::Use<ServerChoice>().fallbackSeconds = unixSeconds;
}

std::string TimeManager::ServerAddress() {
  if (ServerSetting()) return *ServerSetting();
  if (const char* env = std::getenv("MERGE_ISLANDS_NTP_SERVER")) return env;
  return kDefaultServer;
}

int64_t TimeManager::NtpTimeToUnixUs(uint32_t seconds, uint32_t fraction) {
  // Dividing by 2^32 - 1 lets 0xFFFFFFFF give a full 1000000 microseconds, which carries into the
  // next second.
  const int64_t fractionUs = static_cast<int64_t>(std::floor(fraction / 4294967295.0 * 1e6));
  // The seconds wrap on 2036-02-07 06:28:16 UTC. A value below 2^31 is read in the era after the wrap, so the
  // clock covers 1968 to 2104 instead of falling back to 1900.
  int64_t sinceNtpEpoch = seconds;
  // For 1000 the sum is 4294968296; less the 2208988800 offset that is Unix 2085979496, in
  // February 2036.
  if (seconds < 0x80000000u) sinceNtpEpoch += int64_t{1} << 32;
  return (sinceNtpEpoch - kNtpToUnixSeconds) * 1'000'000 + fractionUs;
}

void TimeManager::Awake() {
  if (!IsRequestRunning()) RefreshNetworkTimeAsync();
}

// The old request must end first, because assigning to a std::thread that is still joinable
// terminates the program. The coroutine, the worker and request_ share the block, so it lives as
// long as the last of them.
void TimeManager::RefreshNetworkTimeAsync() {
  EndRequest();
  auto request = std::make_shared<Request>();
  if (!SplitAddress(ServerAddress(), request->host, request->port, request->addressError)) request->host.clear();
  request_ = request;
  waitRoutine_ = StartCoroutine(WaitForRequest(engine::Ref<TimeManager>(this), request));
  timeRequestThread = std::thread(&TimeManager::RequestWorker, request);
}

// Static and without access to the manager, so it may outlive it. Failures leave recivedTimeData
// empty, which FinishRequest takes as no answer.
void TimeManager::RequestWorker(std::shared_ptr<Request> request) {
  auto& socket = *request->udpClient;
  try {
    request->recivedTimeData.clear();
    std::string error = request->addressError;
    std::optional<engine::Endpoint> server;
    if (error.empty()) server = engine::Endpoint::Resolve(request->host, request->port, &error);
    if (!server) {
      engine::Log::Warning("Cannot get time via NTP: " + error);
    } else if (!socket.Open(engine::Endpoint::Any(server->family()), &error)) {
      engine::Log::Warning("Cannot open UDP port: " + error);
    } else {
      const auto packet = BuildRequest();
      if (!socket.SendTo(*server, packet, &error)) {
        engine::Log::Warning("Cannot get time via NTP: " + error);
      } else {
        // Anything that is not this server's answer to this request is ignored; the main thread's timeout
        // closes the socket to end the wait.
        std::vector<uint8_t> data;
        engine::Endpoint from;
        while (socket.ReceiveFrom(data, from, &error)) {
          if (IsAnswerTo(packet, data, from, *server)) {
            request->recivedTimeData = std::move(data);
            break;
          }
        }
        if (request->recivedTimeData.empty()) engine::Log::Warning("Cannot get time via NTP: " + error);
      }
    }
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Cannot get time via NTP: ") + e.what());
  }
  socket.Close();
  // Must stay the last step: the release store publishes recivedTimeData to the main thread's
  // acquire load, and EndRequest counts on a cleared flag to mean that the join is short.
  request->threadRunning.store(false, std::memory_order_release);
}

// Takes a Ref in place of this because the manager can be destroyed while the coroutine is
// suspended. The loop ends on a finished worker or on the timeout, and FinishRequest tells the two
// apart.
engine::Routine TimeManager::WaitForRequest(engine::Ref<TimeManager> self, std::shared_ptr<Request> request) {
  const double start = engine::Time::realtimeSinceStartup();
  while (request->threadRunning.load(std::memory_order_acquire) &&
         engine::Time::realtimeSinceStartup() - start < kRequestTimeout) {
    co_await engine::NextFrame{};
  }
  if (TimeManager* manager = self.get()) manager->FinishRequest(*request);
}

void TimeManager::FinishRequest(Request& request) {
  // The flag is tested first because after a timeout the worker may still be writing the vector;
  // its size is read only once the worker is done.
  if (!request.threadRunning.load(std::memory_order_acquire) && request.recivedTimeData.size() >= kPacketSize) {
    const uint8_t* answer = request.recivedTimeData.data();
    SetTime(NtpTimeToUnixUs(ReadBE32(answer + 40), ReadBE32(answer + 44)));
    return;
  }
  const std::optional<int64_t> fixed = engine::Use<ServerChoice>().fallbackSeconds;
  SetTime(fixed ? *fixed * 1'000'000 : DeviceUtcNowUs());
  engine::Log::Warning("NTP is using device time.");
  // Closing wakes a worker still blocked in ReceiveFrom. The event comes last, so its handlers
  // already see a set clock.
  request.udpClient->Close();
  OnTimeRequestError.Raise(false);
}

// The base and its matching uptime are stored before the event is raised, so handlers read the new
// time. A refresh after a resume moves the base but keeps the installed GameClock source, since
// the flag is still true.
void TimeManager::SetTime(int64_t unixUs) {
  ntpDate = unixUs;
  updateTime = GetSystemUptime();
  if (!isTimeInitialized) GameClock::SetSource(std::make_shared<NetworkGameClock>(engine::Ref<TimeManager>(this)));
  SetIsTimeInitialized(true);
}

void TimeManager::SetIsTimeInitialized(bool value) {
  const bool was = isTimeInitialized;
  isTimeInitialized = value;
  if (!was && value) OnTimeInitialized.Raise(true);
}

double TimeManager::GetSystemUptime() const { return engine::Time::realtimeSinceStartup(); }

void TimeManager::NoteRead() { lastSytemUptime = GetSystemUptime(); }

// With a base of 1691011200 s and 2.5 s of uptime since, this gives 1691011202500000. Before the
// first setting it counts from kMinDateUs.
int64_t TimeManager::NowUs() const {
  const double elapsed = GetSystemUptime() - updateTime;
  return ntpDate + static_cast<int64_t>(std::floor(elapsed * 1e6));
}

double TimeManager::Timestamp() {
  NoteRead();
  return static_cast<double>(FloorDiv(NowUs(), 1'000'000));
}

double TimeManager::Milliseconds() {
  NoteRead();
  return static_cast<double>(FloorDiv(NowUs(), 1'000));
}

engine::DateTime TimeManager::Date() {
  NoteRead();
  return engine::DateTime::FromUnixMs(FloorDiv(NowUs(), 1'000));
}

bool TimeManager::IsRequestRunning() const {
  return request_ && request_->threadRunning.load(std::memory_order_acquire);
}

// The old base stays in place, so reads go on from it until the new request ends. With the flag
// cleared, the next setting raises OnTimeInitialized again.
void TimeManager::Reset() {
  isTimeInitialized = false;
  RefreshNetworkTimeAsync();
}

void TimeManager::Dispose() {
  if (request_) request_->udpClient->Close();
}

// Shows the time as of the last read, not the current time, and does not note a read itself.
void TimeManager::OnDebugTime() {
  engine::Log::Error(engine::Format("lastSytemUptime: {0}", lastSytemUptime));
  engine::Log::Error(engine::Format("updateTime: {0}", updateTime));
  const int64_t at = ntpDate + static_cast<int64_t>(std::floor((lastSytemUptime - updateTime) * 1e6));
  engine::Log::Error(engine::Format("ntpDate: {0:yyyy-MM-dd HH:mm:ss}", engine::DateTime::FromUnixMs(FloorDiv(at, 1000))));
}

void TimeManager::OnApplicationPause(bool paused) {
  if (paused || !isTimeInitialized) return;
  // The engine's uptime went back (the process was restored): the base no longer matches it.
  if (GetSystemUptime() < lastSytemUptime && !IsRequestRunning()) RefreshNetworkTimeAsync();
}

void TimeManager::OnApplicationQuit() { Dispose(); }

// The thread has to be joined or detached before the members go, since destroying a joinable
// std::thread terminates the program.
void TimeManager::OnDestroy() {
  EndRequest();
  OnTimeInitialized.Clear();
  OnTimeRequestError.Clear();
  Singleton<TimeManager>::OnDestroy();
}

// Closes the current request and lets its worker go. A worker still resolving a host name is left to finish on
// its own: it holds only its request block.
void TimeManager::EndRequest() {
  // Stopped first so the old coroutine cannot apply a fallback after its request has been dropped.
  engine::Routines::Stop(waitRoutine_);
  waitRoutine_ = {};
  if (request_) request_->udpClient->Close();
  if (timeRequestThread.joinable()) {
    // Up to 200 sleeps of at least 1 ms, so a hanging name lookup stalls the caller for roughly
    // 0.2 s before the thread is detached.
    for (int i = 0; i < 200 && request_ && request_->threadRunning.load(std::memory_order_acquire); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (request_ && request_->threadRunning.load(std::memory_order_acquire)) timeRequestThread.detach();
    else timeRequestThread.join();
  }
  request_.reset();
}
