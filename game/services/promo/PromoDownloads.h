#pragma once
// The cross-promotion's downloads, checked before anyone uses them: a document must be within its size limit and
// parse as JSON, a picture must be within its size limit and decode. A bad download is dropped with a warning
// (a bad cached picture is deleted, so the next run fetches it again). Every request is answered exactly once:
// the downloader says nothing after its last failed try, so a request still unanswered when the downloader has
// gone idle is answered with the failure.
//
//   engine::Use<PromoDownloads>().Document(url, 2, [](const PromoDownloads::Result& r) { if (r.ok()) ... });
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Module.h"

namespace engine {
class App;
}

namespace ZenkorSDK {

struct PromoDownloads final : engine::Module {
  // value: the document's text, or the picture's local path; error: why there is none.
  struct Result {
    std::string value;
    std::string error;
    bool fromCache = false;  // a picture found in the cache, not downloaded now
    bool ok() const { return error.empty(); }
  };
  using Callback = std::function<void(const Result&)>;

  static constexpr int64_t kDocumentLimit = 256 * 1024;
  static constexpr int64_t kPictureLimit = 4 * 1024 * 1024;

  explicit PromoDownloads(engine::App& app);
  ~PromoDownloads() override;

  void Document(const std::string& url, int retry, Callback callback);
  // A picture already in the cache is checked and answered at once.
  void Picture(const std::string& url, int retry, Callback callback);

  size_t pendingCount() const { return pending_.size(); }
  int64_t documentLimit = kDocumentLimit;
  int64_t pictureLimit = kPictureLimit;

 private:
  struct Pending {
    int id;
    std::string url;
    Callback callback;
  };
  int Add(const std::string& url, Callback callback);
  // Removes the request before its callback runs, so a callback may ask again.
  void Answer(int id, Result result);
  void AnswerStranded();
  Result CheckPicture(const std::string& url, const std::string& path) const;

  engine::App& app_;
  int stepId_ = 0;
  int nextId_ = 1;
  std::vector<Pending> pending_;
  // Cleared when the module ends, so a late downloader callback finds no module.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ZenkorSDK
