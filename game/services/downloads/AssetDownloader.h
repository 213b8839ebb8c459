#pragma once
// The SDK's queue for small files from the maker's servers: one GET at a time, in the order asked, requests for
// the same address and kind merged while they wait, a failed request tried again at once while its retries last.
// A text request hands every waiting caller the body; a file request stores the body in the data folder under
// the MD5 of the address (a cache that outlives the run) and hands them its path. After the last failed try no
// callback runs: callers that must learn of a failure watch the time themselves.
//
//   AssetDownloader::Instance()->DownloadContent(url, 0, 3, [](const std::string& text) { ... });
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/ZenkorSingleton.h"

namespace engine {
class HttpRequest;
}

namespace ZenkorSDK {

class AssetDownloader : public Singleton<AssetDownloader> {
 public:
  using Callback = std::function<void(const std::string&)>;

  struct DownloadTask {
    std::string url;
    bool isContent = true;
    Callback callback;
    float delay = 0;  // kept with the task; the queue does not wait on it
    int retry = 0;    // failed tries still allowed
    std::string hashKey;
    bool disableCache = false;  // kept with the task; nothing depends on it
  };

  // Every request gives up after this long and counts as a failed try.
  static constexpr double kRequestTimeLimit = 20.0;

  void DownloadContent(const std::string& url, float delay, int retry, Callback callback);
  void DownloadFile(const std::string& url, float delay, int retry, Callback callback);
  void DownloadFileDisableCache(const std::string& url, float delay, int retry, Callback callback);

  bool IsAssetCached(const std::string& url) const;
  // The cache file's path when it exists, else "". The queue itself never answers from the cache.
  std::string GetCachedAssetFilePath(const std::string& url) const;
  // The data folder + "/" + MD5 of the address.
  static std::string CacheFilePath(const std::string& url);

  // Ends the running request as a failed try; the error text is not used.
  void OnReqErrorCallback(const std::string& error);

  bool isRunning() const { return isRunning_; }
  size_t queuedCount() const { return taskList_.size(); }
  // Tests shorten the time limit.
  void SetRequestTimeLimit(double seconds) { timeLimit_ = seconds; }

 protected:
  void OnDestroy() override;

 private:
  void Download(bool isContent, const std::string& url, float delay, int retry, bool disableCache, Callback callback);
  void Pump();
  void Finish(engine::HttpRequest& request);
  // Waiting callbacks are merged by address and kind, so a file request never receives body text.
  static std::string MergeKey(bool isContent, const std::string& hashKey);

  std::deque<DownloadTask> taskList_;  // the running task, when there is one, is the head
  std::map<std::string, std::vector<Callback>> taskDict_;
  bool isRunning_ = false;
  std::shared_ptr<engine::HttpRequest> request_;
  double timeLimit_ = kRequestTimeLimit;
};

}  // namespace ZenkorSDK
