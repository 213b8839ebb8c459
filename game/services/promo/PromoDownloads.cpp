/*
 * Gives each request an id, hands the transfer to the shared downloader, and checks what comes
 * back before the caller sees it. Both kinds of request end in Answer(), which removes the entry
 * and runs its callback. A step on the App's update slot fails the requests that an idle
 * downloader has left behind.
 */
#include "game/services/promo/PromoDownloads.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "game/services/downloads/AssetDownloader.h"

namespace ZenkorSDK {

namespace fs = std::filesystem;

PromoDownloads::PromoDownloads(engine::App& app) : app_(app) {
  stepId_ = app.AddStep(engine::Slot::Update, [this] { AnswerStranded(); });
}

// Downloader callbacks hold a weak pointer to alive_ and stop once it has expired, which happens
// when this object's members are destroyed. The step captures `this`, so it has to be removed too.
PromoDownloads::~PromoDownloads() {
  *alive_ = false;
  app_.RemoveStep(stepId_);
}

int PromoDownloads::Add(const std::string& url, Callback callback) {
  const int id = nextId_++;
  pending_.push_back({id, url, std::move(callback)});
  return id;
}

// An id no longer pending is ignored, which is what keeps a request from being answered twice. The
// entry is moved out first, because erasing it would destroy the callback about to run.
void PromoDownloads::Answer(int id, Result result) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
  if (it == pending_.end()) return;
  Pending done = std::move(*it);
  pending_.erase(it);
  if (!result.ok()) engine::Log::Warning("Promotion download dropped: " + result.error);
  engine::Contained([&] { return "the promotion download callback for " + done.url; },
                    [&] { done.callback(result); });
}

void PromoDownloads::AnswerStranded() {
  const AssetDownloader& downloader = *AssetDownloader::Instance();
  if (pending_.empty() || downloader.isRunning() || downloader.queuedCount() > 0) return;
  // The ids are copied because a callback may add or answer requests while the loop runs. If the
  // callback of 1 adds 3, then 3 is not in the copy and is not failed in this pass.
  std::vector<int> ids;
  for (const Pending& p : pending_) ids.push_back(p.id);
  for (int id : ids) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
    if (it != pending_.end()) Answer(id, {{}, it->url + ": no answer after its last try"});
  }
}

void PromoDownloads::Document(const std::string& url, int retry, Callback callback) {
  // Registered before the download starts, so even an immediate callback finds its entry.
  const int id = Add(url, std::move(callback));
  std::weak_ptr<bool> alive = alive_;
  AssetDownloader::Instance()->DownloadContent(url, 0, retry, [this, alive, id, url](const std::string& text) {
    if (alive.expired()) return;
    // Exactly the limit still passes: by default 262,144 bytes are accepted and 262,145 refused.
    // The size comes first, so an oversized text is not parsed.
    if (static_cast<int64_t>(text.size()) > documentLimit)
      return Answer(id, {{}, url + ": document of " + std::to_string(text.size()) + " bytes is over the limit"});
    if (!nlohmann::json::accept(text)) return Answer(id, {{}, url + ": document is not JSON"});
    Answer(id, {text, {}});
  });
}

// The size is taken from the file system, so a file over the limit is never read into memory. The
// decoded picture is thrown away: decoding is the test, and the caller gets the path.
PromoDownloads::Result PromoDownloads::CheckPicture(const std::string& url, const std::string& path) const {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  std::string error;
  if (ec) {
    error = url + ": picture file unreadable: " + ec.message();
  } else if (static_cast<int64_t>(size) > pictureLimit) {
    error = url + ": picture of " + std::to_string(size) + " bytes is over the limit";
  } else {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string why;
    if (!engine::Texture::Decode(fs::path(path).stem().string(), bytes, &why))
      error = url + ": picture does not decode: " + (why.empty() ? "unknown format" : why);
  }
  if (error.empty()) return {path, {}};
  // Reuses `ec`, whose message is already in `error`; a failed removal does not change the answer.
  fs::remove(path, ec);  // a bad file must not be found in the cache again
  return {{}, error};
}

void PromoDownloads::Picture(const std::string& url, int retry, Callback callback) {
  const int id = Add(url, std::move(callback));
  AssetDownloader& downloader = *AssetDownloader::Instance();
  const std::string cached = downloader.GetCachedAssetFilePath(url);
  if (!cached.empty()) {
    // A good cached picture runs the callback before Picture() returns. A bad one has been deleted
    // by the check, and the code goes on to download under the same id, so the caller still hears
    // once.
    Result checked = CheckPicture(url, cached);
    checked.fromCache = true;
    if (checked.ok()) return Answer(id, std::move(checked));
    engine::Log::Warning("Promotion cache dropped: " + checked.error);
  }
  std::weak_ptr<bool> alive = alive_;
  downloader.DownloadFile(url, 0, retry, [this, alive, id, url](const std::string& path) {
    if (alive.expired()) return;
    Answer(id, CheckPicture(url, path));
  });
}

}  // namespace ZenkorSDK
