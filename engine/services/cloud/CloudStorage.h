#pragma once
// The cloud file store as a phone's storage service offers it: objects of one bucket, their custom metadata and
// generation, uploads of a local file and downloads to one. Every transfer is HTTPS with the peer checked, trusting
// the settings' extra authority for the cloud's address only; a request carries the social login's token
// (`LoginService::AccessToken`), or the device sign-in's for an object reached `AsDevice`, never logged. Every
// operation completes exactly once on the main thread, never inside the call that started it; without a configured
// address it ends in the next frame with "no cloud store configured".
//
//   CloudStorage::SetMaxOperationRetrySeconds(30);
//   CloudObject file = CloudStorage::Bucket(settings.cloudUrl).Child("user_game_data/fb_7.bin");
//   file.ReadMetadata([](const CloudResult& r, const CloudMetadata& m) { if (r.ok()) Use(m.custom); });
//   file.UploadFile("file://" + path, {{"level", "6"}}, token, [](const CloudResult& r) { ... });
//
// Transient failures (no connection, a dropped one, 5xx, 429) are tried again until the kind's retry limit of
// unscaled seconds is spent, then end with kRetryLimitExceeded. A download lands whole or not at all: it collects
// beside the target and replaces it only after its length and MD5 match what the store declared.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The store's error codes.
namespace cloud_error {
inline constexpr int kUnknown = -13000;             // a bad answer, a refused address, no store configured
inline constexpr int kObjectNotFound = -13010;
inline constexpr int kNotAuthenticated = -13020;    // no login, or its token is not the store's
inline constexpr int kNotAuthorized = -13021;       // another user's path
inline constexpr int kRetryLimitExceeded = -13030;
inline constexpr int kNonMatchingChecksum = -13031; // a download that is not what the store declared
inline constexpr int kGenerationMismatch = -13032;  // a conditional upload whose condition did not hold
inline constexpr int kObjectTooLarge = -13033;
inline constexpr int kCancelled = -13040;
}  // namespace cloud_error

// The one handle a caller cancels its transfers with; an operation started with a cancelled one ends cancelled.
class CloudCancellation {
 public:
  void Cancel();
  bool IsCancelled() const { return cancelled_; }

 private:
  friend struct CloudOperation;
  int Watch(std::function<void()> onCancel);
  void Unwatch(int id);
  bool cancelled_ = false;
  int next_ = 0;
  std::map<int, std::function<void()>> watchers_;
};

struct CloudResult {
  int errorCode = 0;      // 0 on success, else one of cloud_error
  std::string error;      // why, on failure
  int64_t generation = 0; // of what was read or written, when the store said
  bool ok() const { return errorCode == 0; }
};

struct CloudMetadata {
  std::map<std::string, std::string> custom;  // keys in lower case
  int64_t generation = 0;
  int64_t size = -1;
  std::string md5;
};

// What must hold of the stored object for an upload to replace it.
struct CloudCondition {
  std::optional<int64_t> generation;  // the object is at this generation
  bool absent = false;                // no object is there yet
};

class CloudObject {
 public:
  using Done = std::function<void(const CloudResult&)>;
  using MetadataDone = std::function<void(const CloudResult&, const CloudMetadata&)>;

  const std::string& url() const { return url_; }
  CloudObject Child(std::string_view path) const;
  // The same object reached with the device's sign-in (`LoginService::DeviceToken`) in place of the social
  // login's: the device's own gift file and forced upload, for a player who never logged in.
  CloudObject AsDevice() const {
    CloudObject device(url_);
    device.asDevice_ = true;
    return device;
  }

  void ReadMetadata(MetadataDone done) const;
  // `localFile` is a path, or "file://" followed by one.
  void UploadFile(const std::string& localFile, std::map<std::string, std::string> metadata,
                  std::shared_ptr<CloudCancellation> cancel, Done done, CloudCondition condition = {}) const;
  // `maxBytes` above 0: a smaller limit than the settings' largest object; a larger answer is refused whole.
  void DownloadFile(const std::string& localFile, Done done, std::shared_ptr<CloudCancellation> cancel = {},
                    int64_t maxBytes = 0) const;

 private:
  friend class CloudStorage;
  explicit CloudObject(std::string url) : url_(std::move(url)) {}
  std::string url_;
  bool asDevice_ = false;
};

class CloudStorage {
 public:
  CloudStorage() = delete;

  // A bucket's reference; children name objects in it. An empty address stands for no configured store.
  static CloudObject Bucket(std::string_view url);

  // Seconds of retrying, per kind; kept for the run.
  static void SetMaxDownloadRetrySeconds(double seconds);
  static void SetMaxOperationRetrySeconds(double seconds);
  static void SetMaxUploadRetrySeconds(double seconds);
};

}  // namespace engine
