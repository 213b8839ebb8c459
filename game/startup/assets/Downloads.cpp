/*
 * Builds batches of bundle files that are new to this device, fetches them into the temporary
 * cache, checks them and installs them into the update folder. Assets::DownloadAll compares the
 * manifest with the built-in versions and the CRCs in PlayerPrefs, then puts a batch in the list
 * held by DownloadsState, where it stays idle until its Start is called. Once per frame
 * DownloadsState::Step runs the network monitor, updates the batches and drops the done ones. A
 * transfer's end merely marks its Download as finished; a later Downloader::Update checks,
 * installs or retries it. DownloadVersions fetches the manifest itself.
 */
#include "game/startup/assets/Downloads.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/hash/Hash.h"
#include "engine/io/AtomicFile.h"
#include "engine/net/Http.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "game/startup/assets/Assets.h"

namespace Parcelo {

namespace fs = std::filesystem;

// ---- Hashes ----

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because this form of std::equal reads as many characters from b
  // as a has. Only ASCII letters are folded, which is enough for hexadecimal digits.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// Gives -1 when the size cannot be read, so a missing file stays distinct from an empty one and
// fails a ">= len" test even when len is 0.
int64_t FileSize(const fs::path& file) {
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  return ec ? -1 : static_cast<int64_t>(size);
}

}  // namespace

std::string Utility::GetCRC32Hash(std::string_view bytes) { return engine::CrcText(engine::Crc32(bytes)); }

std::optional<std::string> Utility::GetCRC32HashOfFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  uint32_t crc = 0;
  std::vector<char> buf(1 << 16);
  // The CRC is carried from chunk to chunk, so the file is never held whole in memory. The last
  // read usually comes up short and ends the loop, but gcount() still says how much it got: 100000
  // bytes arrive as 65536 and then 34464.
  while (in) {
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    crc = engine::Crc32(std::string_view(buf.data(), static_cast<size_t>(in.gcount())), crc);
  }
  // Reaching the end also puts the stream in a failed state, so only bad() tells a real read error
  // from a normal finish.
  if (in.bad()) return std::nullopt;
  return engine::CrcText(crc);
}

uint32_t Utility::GetCrc(std::string_view bytes) { return engine::Crc32(bytes); }
std::string Utility::GetMD5Hash(std::string_view text) { return engine::Md5Hex(text); }
bool Utility::VerifyCrc32Hash(std::string_view a, std::string_view b) { return EqualsIgnoringCase(a, b); }
bool Utility::VerifyMd5Hash(std::string_view a, std::string_view b) { return EqualsIgnoringCase(a, b); }

// ---- The run's download state ----

struct DownloadsState final : engine::Module {
  explicit DownloadsState(engine::App& app) {
    // Taking the current state as the starting point keeps the first sample from reporting a
    // change that never happened.
    monitor.reachability_ = engine::Reachability::Current();
    monitor.lastSampleTime_ = engine::Time::timeSinceLevelLoad();
    step = app.AddStep(engine::Slot::Update, [this] { Step(); });
  }

  void Step() {
    // The monitor goes first, so batches paused by a lost network are already paused when they are
    // updated below.
    monitor.Update();
    // A batch's callbacks may add batches: walk by index and drop the done ones after.
    for (size_t i = 0; i < downloaders.size(); ++i) {
      // The copied pointer keeps the batch alive and reachable if a callback adds to the list and
      // makes the vector reallocate.
      auto batch = downloaders[i];
      batch->Update();
    }
    for (size_t i = 0; i < downloaders.size();) {
      if (downloaders[i]->isDone()) {
        Assets::LogFormat("RemoveDownloader:{0}", static_cast<int>(i));
        downloaders.erase(downloaders.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
  }

  int step = 0;
  NetworkMonitor monitor;
  // DownloadAll adds batches here, and Step removes them once isDone() is true, whether they
  // succeeded or failed.
  std::vector<std::shared_ptr<Downloader>> downloaders;
  std::shared_ptr<engine::HttpRequest> versionsRequest;
};

namespace {
DownloadsState& D() { return engine::Use<DownloadsState>(); }
}  // namespace

// ---- One file ----

fs::path Download::tempPath() const {
  fs::path folder = engine::Application::temporaryCachePath();
  std::error_code ec;
  fs::create_directories(folder, ec);
  return folder / hash;
}

// A running transfer knows its own count. Otherwise the complete temporary file is preferred to
// the partial one, and with neither on disk the result is 0.
int64_t Download::position() const {
  if (request_) return request_->bytesReceived();
  fs::path temp = tempPath();
  int64_t whole = FileSize(temp);
  if (whole >= 0) return whole;
  return std::max<int64_t>(0, FileSize(engine::Http::PartialPath(temp)));
}

// The object must be owned by a shared_ptr: the callback holds it weakly, and without an owner the
// transfer's end would be dropped and isFinished never set.
void Download::Start() {
  error.clear();
  isFinished = false;
  canceled = false;
  ++generation_;
  fs::path temp = tempPath();
  // A complete earlier fetch is only checked again; a partial one carries on through a Range request.
  if (FileSize(temp) >= len) {
    // A file longer than len also lands here without a request; IsValid then rejects it, and the
    // batch deletes it before the next try.
    isFinished = true;
    return;
  }
  std::error_code ec;
  // A file under the final name that is too short cannot be continued. The bytes to resume from
  // are under the partial name, which this leaves alone.
  fs::remove(temp, ec);
  engine::HttpOptions options;
  options.file = temp;
  options.resume = true;
  options.timeoutSeconds = timeoutSeconds;
  options.maxBytes = len;  // the bundle's length in the manifest: nothing past it is the bundle
  std::weak_ptr<Download> self = weak_from_this();
  const int generation = generation_;
  request_ = engine::Http::Send(url, std::move(options), [self, generation](engine::HttpRequest& request) {
    auto download = self.lock();
    // Cancel and Start both raise generation_, so an end belonging to an earlier request cannot
    // mark the current one as finished.
    if (!download || download->generation_ != generation || download->canceled) return;
    download->OnEnd(request);
  });
}

// A non-empty error is how Downloader::Update tells a failed transfer from a file that arrived but
// may be bad. The request_ pointer is released last, since it may own the object that the
// parameter refers to.
void Download::OnEnd(const engine::HttpRequest& request) {
  if (!request.error().empty()) {
    if (request.status() >= 400)
      error = engine::Format("Error downloading [{0}]: [{1}] [{2}]", url, static_cast<int64_t>(request.status()),
                             request.error());
    else
      error = engine::Format("Error downloading [{0}]: [{1}]", url, request.error());
  }
  isFinished = true;
  request_.reset();
}

// With save set, the files on disk stay for a later Start to resume from; otherwise both the whole
// and the partial file go. The flag and the generation change before Abort, so an end reported
// during or after it is ignored.
void Download::Cancel(bool save) {
  canceled = true;
  ++generation_;
  if (request_) {
    request_->Abort();
    request_.reset();
  }
  if (!save) {
    fs::path temp = tempPath();
    std::error_code ec;
    fs::remove(temp, ec);
    fs::remove(engine::Http::PartialPath(temp), ec);
  }
}

void Download::Retry() {
  Cancel(false);
  Start();
}

// The cheap length test comes first, so a file of the wrong size is never read through for its
// CRC. On success error is left untouched, since Start has already cleared it.
bool Download::IsValid() {
  fs::path temp = tempPath();
  int64_t size = FileSize(temp);
  if (size < 0) {
    error = "Downloaded file missing: " + temp.string();
    return false;
  }
  if (size != len) {
    error = engine::Format("file length check failed, expected: {0}, actual: {1}", len, size);
    return false;
  }
  if (Assets::verifyBy() == VerifyBy::CRC) {
    std::string actual = Utility::GetCRC32HashOfFile(temp).value_or("");
    if (!Utility::VerifyCrc32Hash(hash, actual)) {
      error = engine::Format("file hash check failed, expected: {0}, actual: {1}", hash, actual);
      return false;
    }
  }
  return true;
}

bool Download::Copy() {
  fs::path temp = tempPath();
  std::error_code ec;
  bool installed = true;
  if (fs::exists(temp, ec)) {
    fs::create_directories(fs::path(filename).parent_path(), ec);
    std::string copyError;
    if (engine::AtomicFile::Copy(temp, filename, /*replace=*/true, &copyError)) {
      // Recorded only after the copy succeeded. IsNew trusts this entry instead of hashing the
      // installed file, so writing it earlier could make an old bundle pass for the new one.
      engine::PlayerPrefs::SetString(filename, hash);
      engine::PlayerPrefs::Save();
    } else {
      error = copyError;
      installed = false;
    }
  } else {
    error = "Downloaded file missing: " + temp.string();
    installed = false;
  }
  fs::remove(temp, ec);
  return installed;
}

std::string Download::ToString() const { return engine::Format("{0}, size:{1}, hash:{2}", url, len, hash); }

// ---- A batch ----

void Downloader::AddDownload(const std::string& url, const std::string& filename, const std::string& hash,
                             int64_t len) {
  auto download = std::make_shared<Download>();
  download->url = url;
  download->filename = filename;
  // Has to be set before position() is called below, because the temporary files are looked up by
  // this name.
  download->hash = hash;
  download->len = len;
  download->timeoutSeconds = timeoutSeconds;
  downloads_.push_back(download);
  // A partial file from an earlier run counts as fetched.
  size_ += len - std::min(len, download->position());
}

// Sends nothing itself: it queues the files with a start time of 0, so the next Update may open
// them at once. Call it after the last AddDownload, as files added later are not queued but still
// count towards the total that must finish.
void Downloader::Start() {
  finishedCount_ = 0;
  lastSampledPosition_ = 0;
  startTime_ = engine::Time::realtimeSinceStartup();
  lastSample_ = 0;
  isDone_ = false;
  started_ = true;
  error_.clear();
  waiting_.clear();
  for (auto& d : downloads_) {
    d->timeoutSeconds = timeoutSeconds;
    d->failedTries = 0;
    waiting_.push_back({d, 0});
  }
}

// Running files keep their places in running_, so UnPause knows which to start again and their
// slots are not given away. Update does nothing meanwhile, but back-off times keep running because
// they are measured in real time.
void Downloader::Pause() {
  if (paused_) return;
  for (auto& d : running_) d->Pause();
  paused_ = true;
}

void Downloader::UnPause() {
  if (!paused_) return;
  // A file that had fully arrived but was not yet checked is not fetched again: Start finds it
  // complete and marks it finished.
  for (auto& d : running_) d->UnPause();
  paused_ = false;
}

void Downloader::Clear() {
  size_ = position_ = lastSampledPosition_ = 0;
  finishedCount_ = 0;
  startTime_ = lastSample_ = 0;
  // Partial files are kept, so a later batch wanting the same content can resume them.
  for (auto& d : running_) d->Cancel(true);
  downloads_.clear();
  running_.clear();
  waiting_.clear();
}

float Downloader::progress() const {
  if (isDone_) return 1.0f;
  // Avoids dividing by zero when there is nothing left to fetch; the bar then stays at 0 until the
  // batch is done.
  if (size_ <= 0) return 0.0f;
  return std::clamp(static_cast<float>(position_) / static_cast<float>(size_), 0.0f, 1.0f);
}

// Fills free slots up to maxDownloads in queue order. An entry still in its back-off is passed
// over, so it does not hold up the files behind it.
void Downloader::StartWaiting(double now) {
  for (auto it = waiting_.begin(); it != waiting_.end() && static_cast<int>(running_.size()) < maxDownloads;) {
    if (it->notBefore > now) {
      ++it;
      continue;
    }
    auto d = it->download;
    it = waiting_.erase(it);
    d->Start();
    Assets::Log("Start Download:" + d->url);
    running_.push_back(d);
  }
}

void Downloader::Fail(const std::string& error) {
  error_ = error;
  engine::Log::Error(error);
  // The other transfers stop too, but their partial files remain for another attempt.
  for (auto& d : running_) d->Cancel(true);
  running_.clear();
  waiting_.clear();
  // Set before the callback, so code called from it already sees the batch as done.
  isDone_ = true;
  if (onFailed) engine::Contained("a download batch's failure callback", [&] { onFailed(error); });
}

void Downloader::Update() {
  if (!started_ || paused_ || isDone_) return;
  const double now = engine::Time::realtimeSinceStartup();
  StartWaiting(now);

  for (auto it = running_.begin(); it != running_.end();) {
    auto d = *it;
    if (!d->isFinished) {
      ++it;
      continue;
    }
    // A failed transfer keeps its partial file and resumes; a file that fails its check starts afresh.
    bool transferFailed = !d->error.empty();
    // The order matters: a failed transfer is not checked, and Copy runs only on a file that
    // passed. A failed Copy is treated like a failed check and fetched again.
    if (!transferFailed && d->IsValid() && d->Copy()) {
      it = running_.erase(it);
      ++finishedCount_;
      Assets::Log("Finish Download：" + d->url);
      continue;
    }
    Assets::LogFormat("Download Error:{0}, {1}", d->url, d->error);
    if (!transferFailed) d->Cancel(false);
    ++d->failedTries;
    // With maxRetries at 3, the first three failures are retried and the fourth ends the batch,
    // reported as "after 4 tries".
    if (d->failedTries > maxRetries) {
      Fail(engine::Format("Download failed after {0} tries: {1}", d->failedTries, d->error));
      // Fail has emptied running_, so the iterator is no longer valid and the loop must not go on.
      return;
    }
    it = running_.erase(it);
    // With retryDelaySeconds at 1, the waits after the first three failures are 1, 2 and 4
    // seconds.
    double delay = retryDelaySeconds * std::pow(2.0, d->failedTries - 1);
    // Placed at the front, so once its wait is over it goes ahead of files not yet tried.
    waiting_.insert(waiting_.begin(), {d, now + delay});
    Assets::Log("Retry Download：" + d->url);
  }
  // Hands slots freed in the loop to waiting files in this same frame.
  StartWaiting(now);

  // A started batch with no files meets this at its first Update and finishes at once.
  if (!isDone_ && finishedCount_ == static_cast<int>(downloads_.size())) {
    isDone_ = true;
    position_ = size_;
    // These steps come first, so the patch versions are already saved when onFinished runs.
    for (auto& step : finishedSteps_) engine::Contained("a download batch's finish step", step);
    if (onFinished) engine::Contained("a download batch's finish callback", [&] { onFinished(); });
    return;
  }

  int64_t missing = 0;
  for (auto& d : downloads_) missing += std::max<int64_t>(0, d->len - d->position());
  position_ = std::max<int64_t>(0, size_ - missing);

  double batchTime = now - startTime_;
  if (batchTime - lastSample_ >= sampleTime) {
    // Divides by the time that really passed since the last sample, which can exceed sampleTime
    // when frames are slow.
    speed_ = static_cast<float>(static_cast<double>(position_ - lastSampledPosition_) / (batchTime - lastSample_));
    if (onUpdate)
      engine::Contained("a download batch's progress callback", [&] { onUpdate(position_, size_, speed_); });
    lastSample_ = batchTime;
    lastSampledPosition_ = position_;
  }
}

// Units step by 1024: 1536 gives "1.50KB/s" and 1572864 gives "1.50MB/s".
std::string Downloader::GetDisplaySpeed(float s) {
  if (s >= 1048576) return engine::Format("{0:f2}MB/s", s / 1048576);
  if (s >= 1024) return engine::Format("{0:f2}KB/s", s / 1024);
  return engine::Format("{0:f2}B/s", s);
}

std::string Downloader::GetDisplaySize(int64_t n) {
  if (n >= 1048576) return engine::Format("{0:f2}MB", static_cast<double>(n) / 1048576.0);
  if (n < 1024) return engine::Format("{0:f2}B", static_cast<double>(n));
  return engine::Format("{0:f2}KB", static_cast<double>(n / 1024));
}

// ---- Network monitor ----

NetworkMonitor& NetworkMonitor::Instance() { return D().monitor; }

void NetworkMonitor::UnPause() {
  paused_ = false;
  // Makes the monitor wait a full sampleTime after a pause before it looks again.
  lastSampleTime_ = engine::Time::timeSinceLevelLoad();
}

void NetworkMonitor::Update() {
  if (paused_) return;
  double now = engine::Time::timeSinceLevelLoad();
  // A scene load set the clock back: without this the monitor would stay silent until the new scene's clock
  // caught up with the old one's last sample.
  if (now < lastSampleTime_) lastSampleTime_ = now;
  if (now - lastSampleTime_ < sampleTime) return;
  auto current = engine::Reachability::Current();
  if (current != reachability_) {
    engine::Contained("the network change", [&] { Assets::OnReachablityChanged(current); });
    // Updated after the call, so during it reachability() still returns the previous state.
    reachability_ = current;
  }
  lastSampleTime_ = now;
}

// ---- The manager's side ----

std::vector<std::shared_ptr<Downloader>>& Assets::Downloaders() { return D().downloaders; }

void Assets::DownloadVersions(std::function<void(const std::string& error)> completed) {
  std::string url = GetDownloadURL(Versions);
  LogFormat("DownloadVersions:{0}", url);
  fs::path folder = engine::Application::temporaryCachePath();
  std::error_code ec;
  fs::create_directories(folder, ec);
  fs::path file = folder / std::string(Versions);
  engine::HttpOptions options;
  options.file = file;
  options.maxBytes = engine::kHttpDocumentBytes;
  D().versionsRequest = engine::Http::Send(url, std::move(options), [file, completed](engine::HttpRequest& r) {
    std::string error = r.error();
    if (error.empty()) {
      Parcelo::Versions versions = LoadVersions(file.string());
      // Rejected only when both are empty; a manifest with just a version or just bundles is
      // applied.
      if (versions.ver.empty() && versions.bundles.empty()) {
        error = "The server's manifest cannot be read: " + r.url();
      } else {
        // Copied out first because versions is moved from on the next line.
        std::string ver = versions.ver;
        ApplyVersions(std::move(versions), {});
        engine::PlayerPrefs::SetString(KVersions, ver);
        engine::PlayerPrefs::Save();
        RemoveUnusedAssets();
      }
    }
    if (completed) engine::Contained("the manifest download's callback", [&] { completed(error); });
    D().versionsRequest.reset();
  });
}

// A bundle shipped with the build is never new. Otherwise it is new when its file is missing or
// the CRC recorded for that path differs; the file's content is not read here.
bool Assets::IsNew(const BundleRef& bundle) {
  if (buildinVersions() && buildinVersions()->Contains(bundle)) return false;
  std::string file = updatePath() + bundle.name;
  if (FileSize(file) < 0) return true;
  return !Utility::VerifyCrc32Hash(engine::PlayerPrefs::GetString(file), bundle.crc);
}

namespace {

std::shared_ptr<Downloader> BatchOf(const std::vector<BundleRef>& bundles) {
  auto batch = std::make_shared<Downloader>();
  for (const BundleRef& b : bundles) {
    // The destination is built exactly as in IsNew, since that path is also the PlayerPrefs key
    // under which Copy stores the CRC.
    batch->AddDownload(Assets::GetDownloadURL(b.name), Assets::updatePath() + b.name, b.crc, b.len);
  }
  return batch;
}

// Only names that stay inside the update folder, with a CRC to check against, are fetched.
bool Fetchable(const BundleRef& b) { return BundleRef::IsSafeName(b.name) && BundleRef::IsWellFormedCrc(b.crc); }

}  // namespace

// Returns false with a null handler when there is nothing to fetch. With updateAll() set, the
// patch list is ignored and no patch versions are recorded.
bool Assets::DownloadAll(const std::vector<std::string>& patches, std::shared_ptr<Downloader>& handler) {
  if (updateAll()) return DownloadAll(handler);
  handler.reset();
  if (!currentVersions()) return false;
  const std::string ver = currentVersions()->ver;
  std::vector<BundleRef> taken;
  for (const std::string& patch : patches) {
    if (engine::PlayerPrefs::GetString(patch) == ver) continue;
    for (const BundleRef& b : currentVersions()->GetFiles(patch)) {
      if (!Fetchable(b) || !IsNew(b)) continue;
      // Two patches may share a bundle. Taking it once keeps two downloads from using the same
      // temporary file.
      if (std::any_of(taken.begin(), taken.end(), [&](const BundleRef& t) { return t.name == b.name; })) continue;
      taken.push_back(b);
    }
  }
  if (taken.empty()) return false;
  handler = BatchOf(taken);
  // The version is captured by value, so the patches are marked with the one this batch was built
  // from, even if another manifest is applied meanwhile.
  handler->AddFinishedStep([patches, ver] {
    for (const std::string& patch : patches) engine::PlayerPrefs::SetString(patch, ver);
    engine::PlayerPrefs::Save();
  });
  Downloaders().push_back(handler);
  return true;
}

bool Assets::DownloadAll(std::shared_ptr<Downloader>& handler) {
  handler.reset();
  if (!currentVersions()) return false;
  std::vector<BundleRef> taken;
  for (const BundleRef& b : currentVersions()->bundles)
    if (Fetchable(b) && IsNew(b)) taken.push_back(b);
  if (taken.empty()) return false;
  handler = BatchOf(taken);
  Downloaders().push_back(handler);
  return true;
}

void Assets::Pause() {
  for (auto& batch : Downloaders()) batch->Pause();
}

void Assets::UnPause() {
  for (auto& batch : Downloaders()) batch->UnPause();
}

// A change from one kind of connection to another also passes through Pause and UnPause, which
// reopens running transfers on the new network.
void Assets::OnReachablityChanged(engine::NetworkReachability reachability) {
  Pause();
  if (reachability != engine::NetworkReachability::NotReachable) UnPause();
}

}  // namespace Parcelo
