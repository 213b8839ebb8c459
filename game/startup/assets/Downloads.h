#pragma once
// The download half of the asset-bundle manager: batches of bundle files fetched from the bundle server with
// resume, verified by size or CRC-32, and installed into the update folder only once they check out; the network
// monitor that pauses and restarts them as the connection comes and goes; and the hash helpers.
//
//   std::shared_ptr<Parcelo::Downloader> batch;
//   if (Parcelo::Assets::DownloadAll({"level2"}, batch)) {
//     batch->onUpdate = [](int64_t position, int64_t size, float speed) { ... };   // the loading screen
//     batch->onFinished = [] { ... };
//     batch->onFailed = [](const std::string& error) { ... };   // exactly one of the two runs
//     batch->Start();
//   }
//
// A file goes to the temporary cache under its CRC text (collected there as "<crc>.part" while it arrives), is
// checked there, and only then is copied whole over the bundle it replaces: a bad or partial file never takes
// a good bundle's place. A failed try (network error, time-out, HTTP error, wrong size or CRC) is tried again
// after a back-off that doubles each time, up to `maxRetries` times; then the batch gives up and reports it.
// A dropped connection resumes from the bytes already received; a file that fails its check starts afresh.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/Reachability.h"

namespace engine {
class HttpRequest;
}

namespace Parcelo {

struct Utility {
  // zlib's CRC-32 as 8 lower-case hexadecimal digits.
  static std::string GetCRC32Hash(std::string_view bytes);
  // The same of a file's content; none when it cannot be read.
  static std::optional<std::string> GetCRC32HashOfFile(const std::filesystem::path& file);
  static uint32_t GetCrc(std::string_view bytes);
  static std::string GetMD5Hash(std::string_view text);
  // Equal ignoring case.
  static bool VerifyCrc32Hash(std::string_view a, std::string_view b);
  static bool VerifyMd5Hash(std::string_view a, std::string_view b);
};

// One file of a batch. Held by its batch; a transfer's end that arrives after the file is gone is dropped.
class Download : public std::enable_shared_from_this<Download> {
 public:
  std::string url;
  std::string filename;  // destination in the update folder
  std::string hash;      // expected CRC text; also names the temporary file
  int64_t len = 0;
  int32_t id = 0;
  std::string error;  // last error, empty when good
  bool isFinished = false;
  bool canceled = false;
  int failedTries = 0;
  double timeoutSeconds = 20.0;

  // The temporary cache folder + "/" + hash (the folder is made when missing); while bytes arrive they are in
  // this name + ".part".
  std::filesystem::path tempPath() const;
  // Bytes held for this file: received so far by a running transfer, else what the temporary files hold.
  int64_t position() const;
  bool running() const { return request_ != nullptr; }

  void Start();
  void Pause() { Cancel(true); }
  void UnPause() { Start(); }
  void Cancel(bool save);
  void Retry();
  // Whether the finished temporary file has the expected length and, when verifying by CRC, the expected CRC;
  // `error` says why not.
  bool IsValid();
  // Installs the checked file over `filename` in one step and remembers its CRC; the temporary file goes either
  // way. False (with `error`) when the copy failed: the old bundle is left as it was.
  bool Copy();
  std::string ToString() const;

 private:
  void OnEnd(const engine::HttpRequest& request);
  std::shared_ptr<engine::HttpRequest> request_;
  int generation_ = 0;  // tells a stale transfer's end from the current one's
};

// A batch of files, stepped every frame by the manager once started.
class Downloader {
 public:
  int maxDownloads = 3;
  int maxRetries = 3;               // failed tries of one file before the batch gives up
  double retryDelaySeconds = 1.0;   // the first back-off; each later one doubles
  double timeoutSeconds = 20.0;     // per request, a failed try when it runs out
  double sampleTime = 1.0;          // seconds between progress reports
  std::function<void(int64_t position, int64_t size, float speed)> onUpdate;
  // Exactly one of these runs, once: every file installed, or the batch gave up (with why).
  std::function<void()> onFinished;
  std::function<void(const std::string& error)> onFailed;

  // Runs before `onFinished` once every file is installed (the manager's own bookkeeping).
  void AddFinishedStep(std::function<void()> step) { finishedSteps_.push_back(std::move(step)); }
  void AddDownload(const std::string& url, const std::string& filename, const std::string& hash, int64_t len);
  void Start();
  void Pause();
  void UnPause();
  void Clear();
  void Update();

  bool isDone() const { return isDone_; }
  bool paused() const { return paused_; }
  // Empty unless the batch gave up.
  const std::string& error() const { return error_; }
  int64_t size() const { return size_; }
  int64_t position() const { return position_; }
  float speed() const { return speed_; }
  // 0 to 1, for a progress bar; 1 once done.
  float progress() const;
  const std::vector<std::shared_ptr<Download>>& downloads() const { return downloads_; }

  static std::string GetDisplaySpeed(float bytesPerSecond);
  static std::string GetDisplaySize(int64_t bytes);

 private:
  struct Waiting {
    std::shared_ptr<Download> download;
    double notBefore = 0;  // realtime since start
  };
  void Fail(const std::string& error);
  void StartWaiting(double now);

  std::vector<std::function<void()>> finishedSteps_;
  std::vector<std::shared_ptr<Download>> downloads_;
  std::vector<std::shared_ptr<Download>> running_;
  std::vector<Waiting> waiting_;
  int finishedCount_ = 0;
  double startTime_ = 0;
  double lastSample_ = 0;
  int64_t lastSampledPosition_ = 0;
  bool started_ = false;
  bool paused_ = false;
  bool isDone_ = false;
  std::string error_;
  int64_t size_ = 0;
  int64_t position_ = 0;
  float speed_ = 0;
};

// Watches the device's reachability every `sampleTime` seconds of the scene's clock and hands each change to the
// manager (`Assets::OnReachablityChanged`: a lost network pauses the batches, its return restarts them). The
// clock restarts with each scene, and so does the wait for the next sample.
class NetworkMonitor {
 public:
  double sampleTime = 0.5;

  // The run's monitor, made with the downloads module (at the manager's start, or on first use).
  static NetworkMonitor& Instance();
  engine::NetworkReachability reachability() const { return reachability_; }
  void Pause() { paused_ = true; }
  void UnPause();
  void Update();

 private:
  friend struct DownloadsState;
  engine::NetworkReachability reachability_ = engine::NetworkReachability::NotReachable;
  double lastSampleTime_ = 0;
  bool paused_ = false;
};

}  // namespace Parcelo
