/*
 * Takes loads of loose files, bundled assets, scenes, web files and bundles from Load to a loaded
 * or failed end. Synchronous forms finish inside Load, while asynchronous ones start an operation
 * there and move on with each Update. Requests that read from a bundle first open it and its
 * dependencies, and share the helpers that judge whether these are ready. An error is set before
 * SetLoaded, because that call runs the completion callback. Unload drops what Load took, and the
 * reference counts tie bundles to the requests that use them.
 */
#include "game/startup/assets/Requests.h"

#include <filesystem>

#include "engine/assets/AudioClip.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/text/Format.h"
#include "game/startup/assets/Assets.h"

namespace Parcelo {
namespace {

bool FileExists(const std::string& path) {
  // The error_code form returns false for a path that is missing or cannot be read, where the
  // other form could throw.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// "Assets/Extra/b.txt" gives "b.txt". A path without a separator comes back whole, and one that
// ends in a separator gives an empty name.
std::string AfterLastSeparator(const std::string& path) {
  auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void ReleaseEach(std::vector<std::shared_ptr<BundleRequest>>& list) {
  for (auto& r : list)
    if (r) r->Release();
  // Emptying the list means that a second call releases nothing twice.
  list.clear();
}

// The error a request takes from a bundle that did not open.
std::string BundleFailure(const std::shared_ptr<BundleRequest>& bundle) {
  if (!bundle) return "bundle == null";
  if (bundle->hasError()) return bundle->error();
  return "bundle not open: " + bundle->name;
}

// Waiting means ask again on a later Update; the other two are final.
enum class BundlesState { Waiting, Failed, Open };

// A bundle and its dependencies, in order: waiting while one is still opening, else the first error.
BundlesState CheckBundles(const std::shared_ptr<BundleRequest>& bundle,
                          const std::vector<std::shared_ptr<BundleRequest>>& children, std::string& failure) {
  if (!bundle) {
    failure = "bundle == null";
    return BundlesState::Failed;
  }
  if (!bundle->isDone()) return BundlesState::Waiting;
  if (bundle->hasError()) {
    failure = bundle->error();
    return BundlesState::Failed;
  }
  for (const auto& child : children) {
    // Children are used without a null test, because the Load methods add only those that exist.
    // One still opening hides a failure later in the list until it is done.
    if (!child->isDone()) return BundlesState::Waiting;
    if (child->hasError()) {
      failure = child->error();
      return BundlesState::Failed;
    }
  }
  return BundlesState::Open;
}

// Why a synchronous read cannot use the bundle and its dependencies: the first error among them, else the bundle
// not being open; empty when it is.
std::string OpenFailure(const std::shared_ptr<BundleRequest>& bundle,
                        const std::vector<std::shared_ptr<BundleRequest>>& children) {
  std::string failure;
  // Waiting is not a failure here and falls through to the next line, where a bundle that is not
  // open yet is reported as such. A null bundle has already returned.
  if (CheckBundles(bundle, children, failure) == BundlesState::Failed) return failure;
  return bundle->assetBundle() ? std::string() : BundleFailure(bundle);
}

float WebProgress(const AssetRequest& r, const engine::WebRequest* web) {
  if (r.isDone()) return 1.0f;
  // Before loading starts there is no progress to ask for; once it has started, a missing web
  // request counts as complete.
  if (r.loadState == LoadState::Init) return 0.0f;
  return web ? web->downloadProgress() : 1.0f;
}

// 0.3 for the bundles (their mean progress), 0.7 for the read that follows.
float BundlesProgress(const std::shared_ptr<BundleRequest>& bundle,
                      const std::vector<std::shared_ptr<BundleRequest>>& children) {
  // The bundle must not be null. With the bundle at 1.0 and two children at 0.5 and 0, the mean is
  // 0.5 and the result 0.15.
  float sum = bundle->progress();
  int n = 1;
  for (const auto& c : children) {
    if (!c) continue;
    sum += c->progress();
    ++n;
  }
  return 0.3f * (sum / static_cast<float>(n));
}

}  // namespace

// ---- Reference ----

void Reference::Retain() { ++refCount; }

void Reference::Release() {
  // The count is not held at zero: a surplus release leaves it negative and is logged.
  --refCount;
  if (refCount < 0) engine::Log::Error(engine::Format("Release: {0} refCount < 0", name));
}

// Trades the caller's counted reference for a tie to the holder. On the first call with a count of
// 1, Release gives 0 and Retain brings it back to 1 for the whole list. A later call does not
// retain, so it needs a reference of its own to give up: a count of 2 becomes 1.
void Reference::Require(engine::GameObject* holder) {
  if (refCount > 0) Release();
  if (!requires_) {
    requires_.emplace();
    Retain();
  }
  requires_->emplace_back(holder);
}

// Removes one entry, so a holder added twice has to be removed twice. The list's reference is not
// released here, even when the list becomes empty; UpdateRequires does that.
void Reference::Dequire(engine::GameObject* holder) {
  if (!requires_) return;
  for (auto it = requires_->begin(); it != requires_->end(); ++it) {
    if (it->get() == holder) {
      requires_->erase(it);
      return;
    }
  }
}

void Reference::UpdateRequires() {
  // Drops destroyed holders from the front only. One that sits behind a living holder stays for
  // now, which is harmless because only an empty list releases the reference.
  if (!requires_) return;
  while (!requires_->empty() && !requires_->front()) requires_->erase(requires_->begin());
  if (requires_->empty()) {
    Release();
    // Removing the list makes the next Require take a new reference, and keeps this release from
    // being repeated.
    requires_.reset();
  }
}

// ---- Loose file ----

engine::WaitWhile AssetRequest::Wait() {
  // The shared pointer keeps the request alive for as long as something waits on it.
  std::shared_ptr<AssetRequest> self = shared_from_this();
  return engine::WaitWhile{[self] { return !self->isDone(); }};
}

void AssetRequest::SetLoaded() {
  // The state changes first, so the callback already sees the request as loaded.
  loadState = LoadState::Loaded;
  Complete();
}

void AssetRequest::Complete() {
  if (!completed) return;
  // The callback is taken out before it runs, so it fires once and may itself set a new one.
  auto callback = std::move(completed);
  completed = nullptr;
  callback(shared_from_this());
}

// Returns whether the request needs further updates. A finished request still runs a callback that
// was attached after it had ended.
bool AssetRequest::Update() {
  if (isDone()) {
    Complete();
    return false;
  }
  return true;
}

void AssetRequest::Load() {
  // The asset is read only in development mode and with a loader set; in other cases it stays
  // empty and the request ends with the error below.
  if (FileExists(url) && Assets::development() && Assets::assetLoader()) asset = Assets::assetLoader()(url, assetType);
  if (!asset) SetError("error! file not exist:" + url);
  SetLoaded();
}

void AssetRequest::Unload() {
  if (!asset) return;
  // A template is not marked, and in development mode nothing is; the request then merely drops
  // its pointer.
  if (!Assets::development() && !std::dynamic_pointer_cast<engine::GameObjectTemplate>(asset)) asset->MarkUnloaded();
  asset.reset();
  loadState = LoadState::Unload;
}

// ---- Asset in a bundle ----

std::string BundleAssetRequest::AssetName() const { return AfterLastSeparator(url); }

void BundleAssetRequest::ReleaseBundles() {
  if (bundle) bundle->Release();
  // Cleared after the release, so another call does not give the same reference back twice.
  bundle.reset();
  ReleaseEach(children);
}

void BundleAssetRequest::Load() {
  // The dependencies are opened before anything is read from the bundle, since the check below
  // covers them all.
  bundle = Assets::LoadBundle(assetBundleName);
  for (const std::string& child : Assets::GetChildren(assetBundleName))
    if (auto c = Assets::LoadBundle(child)) children.push_back(std::move(c));
  std::string failure = OpenFailure(bundle, children);
  if (failure.empty()) {
    // The bundle is asked for the last part of the path alone, such as "b.txt".
    asset = bundle->assetBundle()->LoadAsset(AssetName(), assetType);
    if (!asset) failure = "asset == null";  // as the asynchronous form reports it
  }
  // On success the failure is empty, and it is passed on all the same.
  SetError(std::move(failure));
  SetLoaded();
}

void BundleAssetRequest::Unload() {
  ReleaseBundles();
  asset.reset();
  loadState = LoadState::Unload;
}

float BundleAssetAsyncRequest::progress() const {
  if (isDone()) return 1.0f;
  if (loadState == LoadState::Init) return 0.0f;
  // The read fills the range from 0.3 to 1, so a read that is half done gives 0.3 + 0.7 * 0.5 =
  // 0.65.
  if (request_) return 0.3f + 0.7f * request_->progress();
  if (bundle) return BundlesProgress(bundle, children);
  return 1.0f;
}

void BundleAssetAsyncRequest::Load() {
  bundle = Assets::LoadBundleAsync(assetBundleName);
  for (const std::string& child : Assets::GetChildren(assetBundleName))
    if (auto c = Assets::LoadBundleAsync(child)) children.push_back(std::move(c));
  // Nothing is read yet: Update starts the read once the bundle and all its children are open.
  loadState = LoadState::Loading;
}

bool BundleAssetAsyncRequest::Update() {
  if (isDone()) return AssetRequest::Update();
  if (loadState == LoadState::Init) return true;
  // A read exists only after the bundles have opened, so they need no second check.
  if (request_) {
    if (!request_->isDone()) return true;
    asset = request_->asset();
    if (!asset) SetError("asset == null");
    SetLoaded();
    return false;
  }
  std::string failure;
  switch (CheckBundles(bundle, children, failure)) {
    case BundlesState::Waiting: return true;
    case BundlesState::Failed: return EndWith(failure);
    case BundlesState::Open: break;
  }
  // The read starts in this Update and is looked at from the next one on.
  auto open = bundle->assetBundle();
  request_ = open ? open->LoadAssetAsync(AssetName(), assetType) : nullptr;
  if (!request_) return EndWith("request == null");
  return true;
}

// Ends the load within this call: the bundles are forced open and the asset is read synchronously,
// in place of any read already under way.
void BundleAssetAsyncRequest::LoadImmediate() {
  if (bundle) bundle->LoadImmediate();
  for (const auto& child : children) child->LoadImmediate();
  std::string failure = OpenFailure(bundle, children);
  if (failure.empty()) asset = bundle->assetBundle()->LoadAsset(AssetName(), assetType);
  SetError(std::move(failure));
  request_.reset();
  SetLoaded();
}

void BundleAssetAsyncRequest::Unload() {
  // The pending read is dropped before the base class gives back the bundles it reads from.
  request_.reset();
  loadState = LoadState::Unload;
  BundleAssetRequest::Unload();
}

// ---- Scenes ----

SceneAssetRequest::SceneAssetRequest(std::string path, engine::LoadSceneMode mode, std::string bundleName)
    : loadSceneMode(mode),
      sceneName(std::filesystem::path(path).stem().string()),
      assetBundleName(std::move(bundleName)) {
  // The path is moved only here, because the initializer of sceneName still reads it;
  // "Levels/Main.scene" gives the scene name "Main".
  url = std::move(path);
  name = url;
}

void SceneAssetRequest::Load() {
  // An exception becomes the request's error, so SetLoaded still runs and whoever waits is told.
  try {
    // Without a bundle name the scene is loaded by its name directly.
    if (assetBundleName.empty()) {
      engine::SceneManager::LoadScene(sceneName, loadSceneMode);
    } else {
      bundle = Assets::LoadBundle(assetBundleName);
      for (const std::string& child : Assets::GetChildren(assetBundleName))
        if (auto c = Assets::LoadBundle(child)) children.push_back(std::move(c));
      std::string failure = OpenFailure(bundle, children);
      if (failure.empty()) engine::SceneManager::LoadScene(sceneName, loadSceneMode);
      SetError(std::move(failure));
    }
  } catch (const std::exception& e) {
    engine::Log::Exception(e);
    SetError(e.what());
  }
  SetLoaded();
}

void SceneAssetRequest::ReleaseAll() {
  if (bundle) bundle->Release();
  ReleaseEach(children);
  // Additive scenes already at no references are skipped, as another release would take their
  // count below zero.
  for (const auto& additive : additives)
    if (!additive->IsUnused()) additive->Release();
  additives.clear();
  // Only a scene that was added to others is unloaded here, and only if it is loaded.
  if (loadSceneMode == engine::LoadSceneMode::Additive && engine::SceneManager::GetSceneByName(sceneName).isLoaded())
    engine::SceneManager::UnloadSceneAsync(sceneName);
  bundle.reset();
  loadState = LoadState::Unload;
}

void SceneAssetRequest::Unload() { ReleaseAll(); }

float SceneAssetAsyncRequest::progress() const {
  if (isDone()) return 1.0f;
  if (loadState == LoadState::Init) return 0.0f;
  // A scene without a bundle has its operation from Load on, so its progress starts at 0.3.
  if (operation_) return 0.3f + 0.7f * operation_->progress;
  if (bundle) return BundlesProgress(bundle, children);
  return 1.0f;
}

void SceneAssetAsyncRequest::Load() {
  if (!assetBundleName.empty()) {
    bundle = Assets::LoadBundleAsync(assetBundleName);
    for (const std::string& child : Assets::GetChildren(assetBundleName))
      if (auto c = Assets::LoadBundleAsync(child)) children.push_back(std::move(c));
  } else {
    // With no bundles to wait for, the scene load starts at once, and Update finds the operation
    // already there.
    operation_ = engine::SceneManager::LoadSceneAsync(sceneName, loadSceneMode);
  }
  loadState = LoadState::Loading;
}

bool SceneAssetAsyncRequest::Update() {
  if (isDone()) return AssetRequest::Update();
  if (loadState == LoadState::Init) return true;
  if (operation_) {
    if (!operation_->isDone) return true;
    // Serves both endings, since the operation's error is passed on whether or not there is one.
    return EndWith(operation_->error);
  }
  std::string failure;
  switch (CheckBundles(bundle, children, failure)) {
    case BundlesState::Waiting: return true;
    case BundlesState::Failed: return EndWith(failure);
    case BundlesState::Open: break;
  }
  // Started only once all bundles are open, because the scene may need content from any of them.
  operation_ = engine::SceneManager::LoadSceneAsync(sceneName, loadSceneMode);
  return true;
}

void SceneAssetAsyncRequest::Unload() {
  ReleaseAll();
  operation_.reset();
}

// ---- Web ----

float WebAssetRequest::progress() const { return WebProgress(*this, request_.get()); }

void WebAssetRequest::Load() {
  // The same size limit applies to every kind of asset, not to pictures alone.
  request_ = engine::WebClient::Current().GetAtMost(url, engine::kHttpPictureBytes);
  loadState = LoadState::Loading;
}

bool WebAssetRequest::Update() {
  if (isDone()) return AssetRequest::Update();
  if (loadState != LoadState::Loading) return true;
  if (!request_) return EndWith("www == null");
  // Tested before isDone, so a transfer that reports an error ends the request at once.
  if (!request_->error().empty()) return EndWith(request_->error());
  if (!request_->isDone()) return true;
  const auto& data = request_->data();
  const std::string assetName = AfterLastSeparator(url);
  std::shared_ptr<engine::Texture> picture;
  std::string why;
  // Audio, textures and sprites fill asset. Text goes into text and other kinds into bytes, and
  // for those asset stays null on success.
  switch (assetType) {
    case engine::AssetKind::Audio:
      asset = std::make_shared<engine::AudioClip>(assetName, "wav", data);
      break;
    case engine::AssetKind::Texture:
    case engine::AssetKind::Sprite:
      picture = engine::Texture::Decode(assetName, data, &why);
      // Returns before SetLoaded below, carrying the decoder's own reason in the error.
      if (!picture) return EndWith("Cannot decode picture " + url + ": " + why);
      if (assetType == engine::AssetKind::Texture) asset = std::move(picture);
      else asset = engine::Sprite::Create(std::move(picture));
      break;
    case engine::AssetKind::Text:
      text.assign(data.begin(), data.end());
      break;
    default:
      bytes = data;
      break;
  }
  SetLoaded();
  return false;
}

void WebAssetRequest::Unload() {
  if (asset) asset->MarkUnloaded();
  asset.reset();
  request_.reset();
  text.clear();
  bytes.clear();
  loadState = LoadState::Unload;
}

// ---- Bundles ----

void BundleRequest::Load() {
  asset = engine::AssetBundle::LoadFromFile(url);
  if (!asset) SetError(url + " LoadFromFile failed.");
  SetLoaded();
}

void BundleRequest::CloseBundle() {
  auto open = assetBundle();
  // With no bundle open the state is left alone, which is why the asynchronous forms set it
  // themselves before calling this.
  if (!open) return;
  open->Unload(true);
  asset.reset();
  loadState = LoadState::Unload;
}

void BundleRequest::Unload() { CloseBundle(); }

float BundleAsyncRequest::progress() const {
  if (isDone()) return 1.0f;
  if (loadState == LoadState::Init) return 0.0f;
  if (operation_) return operation_->progress();
  return 1.0f;
}

void BundleAsyncRequest::Load() {
  // A repeated call keeps the running operation, which lets LoadImmediate call Load without
  // knowing whether loading has begun.
  if (operation_) return;
  operation_ = engine::AssetBundle::LoadFromFileAsync(url);
  if (!operation_) {
    // Nothing will ever finish it, so it ends here with the error rather than waiting for good.
    SetError(url + " LoadFromFile failed.");
    SetLoaded();
    return;
  }
  loadState = LoadState::Loading;
}

bool BundleAsyncRequest::Update() {
  if (isDone()) return AssetRequest::Update();
  // In the Loading state operation_ is set, because Load changes the state only after getting one.
  if (loadState != LoadState::Loading || !operation_->isDone()) return true;
  asset = operation_->assetBundle();
  if (!asset) SetError("unable to load assetBundle:" + url);
  SetLoaded();
  return false;
}

// Starts the load if needed and blocks until it ends. A request that is already done skips the
// wait, and the second SetLoaded does not repeat a callback that has run.
void BundleAsyncRequest::LoadImmediate() {
  Load();
  if (operation_ && !isDone()) {
    operation_->Wait();
    asset = operation_->assetBundle();
    if (asset) engine::Log::Warning("LoadImmediate:" + asset->name());
    else SetError("unable to load assetBundle:" + url);
  }
  SetLoaded();
}

void BundleAsyncRequest::Unload() {
  // Drops the operation first, then closes the bundle if one was opened.
  operation_.reset();
  loadState = LoadState::Unload;
  CloseBundle();
}

float WebBundleRequest::progress() const { return WebProgress(*this, request_.get()); }

void WebBundleRequest::Load() {
  request_ = engine::WebClient::Current().GetAtMost(url, maxBytes);
  loadState = LoadState::Loading;
}

bool WebBundleRequest::Update() {
  if (isDone()) return AssetRequest::Update();
  if (loadState != LoadState::Loading) return true;
  if (!request_) return EndWith("request = null");
  if (!request_->isDone()) return true;
  // The bundle is opened straight from the downloaded bytes and named after the last part of the
  // URL.
  asset = engine::AssetBundle::LoadFromMemory(request_->data(), AfterLastSeparator(url));
  if (!asset) SetError("assetBundle = null");
  SetLoaded();
  return false;
}

void WebBundleRequest::Unload() {
  request_.reset();
  loadState = LoadState::Unload;
  CloseBundle();
}

// ---- Paths ----

std::string R::GetScene(std::string_view name) { return std::string(name) + std::string(engine::kSceneExtension); }
std::string R::GetTemplate(std::string_view name) {
  return std::string(name) + std::string(engine::kTemplateExtension);
}

}  // namespace Parcelo
