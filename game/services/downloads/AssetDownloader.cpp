/*
 * Works through a queue of downloads with one HTTP request in flight. Download joins a callback to
 * a task already queued or appends a new task, Pump sends the head, and Finish turns the answer
 * into a result, retries or drops the task, runs the callbacks and pumps again. taskList_ keeps
 * the order and taskDict_ the callbacks, so the two have to gain and lose a task together.
 */
#include "game/services/downloads/AssetDownloader.h"

#include <exception>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/hash/Hash.h"
#include "engine/net/Http.h"
#include "game/foundation/ZenkorUtils.h"

namespace ZenkorSDK {

void AssetDownloader::DownloadContent(const std::string& url, float delay, int retry, Callback callback) {
  Download(true, url, delay, retry, false, std::move(callback));
}

void AssetDownloader::DownloadFile(const std::string& url, float delay, int retry, Callback callback) {
  Download(false, url, delay, retry, false, std::move(callback));
}

void AssetDownloader::DownloadFileDisableCache(const std::string& url, float delay, int retry, Callback callback) {
  Download(false, url, delay, retry, true, std::move(callback));
}

std::string AssetDownloader::CacheFilePath(const std::string& url) {
  return engine::Application::persistentDataPath().string() + "/" + engine::Md5Hex(url);
}

bool AssetDownloader::IsAssetCached(const std::string& url) const {
  // With an error code the check answers false instead of throwing when the path cannot be
  // examined.
  std::error_code ec;
  return std::filesystem::is_regular_file(CacheFilePath(url), ec);
}

std::string AssetDownloader::GetCachedAssetFilePath(const std::string& url) const {
  return IsAssetCached(url) ? CacheFilePath(url) : std::string();
}

void AssetDownloader::OnReqErrorCallback(const std::string&) {
  // The abort ends the request through its own callback, which counts the try: once, even if its end is near.
  if (request_) request_->Abort();
}

void AssetDownloader::OnDestroy() {
  Singleton<AssetDownloader>::OnDestroy();
  if (request_) request_->Abort();
}

std::string AssetDownloader::MergeKey(bool isContent, const std::string& hashKey) {
  return (isContent ? "text:" : "file:") + hashKey;
}

void AssetDownloader::Download(bool isContent, const std::string& url, float delay, int retry, bool disableCache,
                               Callback callback) {
  std::string hashKey = engine::Md5Hex(url);
  // The entry stays until the task ends, so a request can also join the one in flight.
  auto waiting = taskDict_.find(MergeKey(isContent, hashKey));
  if (waiting != taskDict_.end()) {
    // The waiting task's settings stand; only the callback joins it.
    waiting->second.push_back(std::move(callback));
    return;
  }
  taskDict_[MergeKey(isContent, hashKey)].push_back(std::move(callback));
  taskList_.push_back(DownloadTask{url, isContent, {}, delay, retry, std::move(hashKey), disableCache});
  Pump();
}

void AssetDownloader::Pump() {
  if (isRunning_ || taskList_.empty()) return;
  // Set before the send, so a Download arriving in the meantime only queues its task.
  isRunning_ = true;
  engine::HttpOptions options;
  options.timeoutSeconds = timeLimit_;
  options.maxBytes = taskList_.front().isContent ? engine::kHttpDocumentBytes : engine::kHttpPictureBytes;
  // The request may outlive the downloader, so its completion goes through a Ref that yields null
  // once the object is destroyed.
  engine::Ref<AssetDownloader> self(this);
  request_ = engine::Http::Send(taskList_.front().url, std::move(options), [self](engine::HttpRequest& r) {
    if (AssetDownloader* downloader = self.get()) downloader->Finish(r);
  });
}

void AssetDownloader::Finish(engine::HttpRequest& request) {
  // Not running from here on, whatever a callback or the file write does.
  isRunning_ = false;
  request_.reset();
  if (taskList_.empty()) return;
  DownloadTask& task = taskList_.front();
  const std::string key = MergeKey(task.isContent, task.hashKey);

  std::string error = request.error();
  std::string result;
  if (error.empty() && task.isContent) {
    result = request.text();
  } else if (error.empty()) {
    // A file's result is its path, not its body. A write that throws sets the error and so counts
    // as a failed try, just like a failed request.
    result = CacheFilePath(task.url);
    try {
      ZenkorUtils::CreateFile(result, request.body());
    } catch (const std::exception& e) {
      error = e.what();
    }
  }

  if (!error.empty()) {
    // With retry 3 the first three failures leave 2, 1 and 0, and the fourth gives up. A task with
    // tries left stays at the head, so Pump sends it again before anything behind it.
    if (task.retry >= 1) {
      --task.retry;
      engine::Log::Warning("[ZenkorSDK]:AssetDownloader " + task.url + " failed (" + error + "), trying again, " +
                           std::to_string(task.retry) + " retries left");
    } else {
      engine::Log::Error("[ZenkorSDK]:AssetDownloader " + task.url + " failed (" + error + "), giving up");
      // If this entry were left behind, later requests for the same address and kind would join a
      // task that no longer exists and never be sent.
      taskDict_.erase(key);
      taskList_.pop_front();
    }
    Pump();
    return;
  }

  // The task is gone before its callbacks run, so a callback asking for the same address starts a new one.
  std::vector<Callback> callbacks = std::move(taskDict_[key]);
  taskDict_.erase(key);
  taskList_.pop_front();
  // A callback may destroy the downloader. The Ref is tested after each one, before any member is
  // touched again; the callbacks themselves sit in a local vector.
  engine::Ref<AssetDownloader> self(this);
  for (Callback& callback : callbacks) {
    if (callback) engine::Contained("an asset download callback", [&] { callback(result); });
    if (!self) return;
  }
  // If a callback queued a new task, its own Pump has already restarted the queue and this call
  // returns at once.
  Pump();
}

}  // namespace ZenkorSDK
