#include "game/services/promo/SelfAd.h"

#include "engine/json/JsonRecord.h"

#include <cctype>
#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/core/App.h"
#include "engine/core/Contain.h"
#include "game/foundation/GameRandom.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/SdkEventDefine.h"
#include "game/foundation/ZenkorUtils.h"
#include "game/services/ads/AdConfig.h"
#include "game/services/ads/AdServer.h"
#include "game/services/promo/PromoDownloads.h"

namespace ZenkorSDK {

namespace {

using Json = engine::json::Json;

std::vector<std::string> SplitCommas(const std::string& entry) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t comma; (comma = entry.find(',', start)) != std::string::npos; start = comma + 1)
    parts.push_back(entry.substr(start, comma - start));
  parts.push_back(entry.substr(start));
  return parts;
}

// A whole decimal integer, or none.
std::optional<int> Decimal(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// Keys are matched without regard to letter case.
const Json* Field(const Json& object, std::string_view key) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& name = it.key();
    if (name.size() == key.size() &&
        std::equal(name.begin(), name.end(), key.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return &it.value();
  }
  return nullptr;
}

template <class T>
T Value(const Json& object, std::string_view key, T fallback) {
  const Json* field = Field(object, key);
  if (!field || field->is_null()) return fallback;
  return field->get<T>();
}

// An entry string: the file name, then the priority (1 when absent), then whatever else its kind reads.
struct Entry {
  std::vector<std::string> parts;
  int priority = 1;
};
Entry ReadEntry(const Json& entry) {
  Entry read{SplitCommas(entry.get<std::string>())};
  if (read.parts.size() > 1) {
    const auto priority = Decimal(read.parts[1]);
    if (!priority) throw std::invalid_argument("priority \"" + read.parts[1] + "\" is not a number");
    read.priority = *priority;
  }
  return read;
}

std::string Bool(bool b) { return b ? "True" : "False"; }

// The reason `read` threw, or empty text.
template <class F>
std::string Attempt(F&& read) {
  try {
    read();
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

SelfAdIconData MakeIcon(const Json& entry, const std::string& folder) {
  const Entry read = ReadEntry(entry);
  SelfAdIconData icon;
  icon.icon = read.parts[0];
  icon.iconUrl = folder + read.parts[0];
  icon.priority = read.priority;
  if (read.parts.size() > 2) icon.id = read.parts[2];
  return icon;
}

SelfAdUnitData MakeApp(const Json& app, const std::string& folder, const char* pictures) {
  SelfAdUnitData unit;
  unit.url = Value<std::string>(app, "url", "");
  unit.priority = Value<int>(app, "priority", 0);
  unit.id = Value<std::string>(app, "id", "");
  unit.title = Value<std::string>(app, "title", "");
  unit.desc = Value<std::string>(app, "desc", "");
  unit.reward = Value<int>(app, "reward", 0);
  const Json* list = Field(app, pictures);
  if (!list || !list->is_array()) throw std::invalid_argument(std::string("an app without ") + pictures);
  for (const Json& entry : *list) {
    const Entry read = ReadEntry(entry);
    SelfAdUnitAsset asset;
    asset.assetName = read.parts[0];
    asset.assetUrl = folder + read.parts[0];
    asset.priority = read.priority;
    unit.assetsPortrait.push_back(std::move(asset));
  }
  return unit;
}

constexpr int kPictureRetry = 1;

}  // namespace

std::string SelfAdIconData::ToString() const {
  return "SelfAdIconData id: " + id + ", iconUrl: " + iconUrl + ", isLoaded: " + Bool(isLoaded) +
         ", priority: " + std::to_string(priority);
}

bool SelfAdUnitData::IsLoaded() const {
  if (packageInstalled) return false;
  return std::any_of(assetsPortrait.begin(), assetsPortrait.end(), [](const SelfAdUnitAsset& a) { return a.isLoaded; });
}

std::optional<SelfAdUnit> SelfAdUnitData::GetAdAsset(std::string_view fromAd) const {
  std::vector<int> weights;
  for (const SelfAdUnitAsset& a : assetsPortrait) weights.push_back(a.isLoaded ? a.priority : 0);
  const auto pick = SelfAd::WeightedPick(weights);
  if (!pick) return std::nullopt;
  const SelfAdUnitAsset& asset = assetsPortrait[*pick];
  const std::string referrer =
      "utm_source=" + AdServer::packageId() + "&utm_campaign=" + asset.assetName + "," + std::string(fromAd);
  return SelfAdUnit{asset.assetName, url + "&referrer=" + SelfAd::EscapeDataString(referrer), asset.assetUrl};
}

std::optional<size_t> SelfAd::WeightedPick(const std::vector<int>& priorities) {
  int total = 0;
  for (int p : priorities) total += std::max(p, 0);
  if (total <= 0) return std::nullopt;
  const int r = GameRandom::Range(0, total);
  int running = 0;
  for (size_t i = 0; i < priorities.size(); ++i) {
    running += std::max(priorities[i], 0);
    if (running > r) return i;
  }
  return std::nullopt;
}

std::string SelfAd::EscapeDataString(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) && c < 0x80) {
      out += static_cast<char>(c);
    } else if (c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

void SelfAd::Init(const std::string& confUrl, const std::string& iconUrl, const std::string& picUrl) {
  if (initStarted_) return;
  initStarted_ = true;
  mConfUrl_ = confUrl.empty() ? AdServer::Url(kConfPath) : confUrl;
  mIconUrl_ = iconUrl.empty() ? AdServer::Url(kIconPath) : iconUrl;
  mPicUrl_ = picUrl.empty() ? AdServer::Url(kPicPath) : picUrl;
  ZenkorUtils::Log("SelfAd Init, this.mConfUrl: " + mConfUrl_);
  ZenkorUtils::Log("SelfAd Init, this.mIconUrl: " + mIconUrl_);
  ZenkorUtils::Log("SelfAd Init, this.mPicUrl: " + mPicUrl_);
  auto self = engine::Ref<SelfAd>(this);
  engine::Use<PromoDownloads>().Document(mConfUrl_, 3, [self](const PromoDownloads::Result& result) {
    if (!self) return;
    if (!result.ok()) return ZenkorUtils::Log("SelfAd configuration not loaded: " + result.error);
    ZenkorUtils::Log("AdSdk selfad DownloadContent content: " + result.value);
    self->FetchConfig(result.value);
  });
}

void SelfAd::FetchConfig(const std::string& content) { StartCoroutine(ReadDocument(content)); }

// One entry per fixed step, so a long document spreads its work and the start of its downloads over frames.
engine::Routine SelfAd::ReadDocument(std::string content) {
  configuring_ = true;
  std::string error;
  Json doc;
  const Json* icons = nullptr;
  const Json* apps = nullptr;
  error = Attempt([&] {
    doc = engine::json::ParseTree(content);
    if (!doc.is_object()) throw std::invalid_argument("the document is not an object");
    selfAdIconList_.clear();
    icons = Field(doc, "icon");
    if (!icons || !icons->is_array()) throw std::invalid_argument("no icon list");
  });
  for (size_t i = 0; error.empty() && i < icons->size(); ++i) {
    error = Attempt([&] {
      selfAdIconList_.push_back(MakeIcon((*icons)[i], mIconUrl_));
      FetchIcon(selfAdIconList_.size() - 1);
    });
    if (!error.empty()) break;
    engine::WaitForFixedUpdate step;
    co_await step;
  }
  if (error.empty()) {
    apps = Field(doc, "app");
    if (!apps || !apps->is_array()) error = "no app list";
  }
  const char* pictures = Config::AD_ORIENTATION() == 1 ? "lanscape_pic" : "portrait_pic";
  for (size_t i = 0; error.empty() && i < apps->size(); ++i) {
    error = Attempt([&] {
      selfAdUnitList_.push_back(MakeApp((*apps)[i], mPicUrl_, pictures));
      for (size_t a = 0; a < selfAdUnitList_.back().assetsPortrait.size(); ++a) FetchAsset(selfAdUnitList_.size() - 1, a);
    });
    if (!error.empty()) break;
    engine::WaitForFixedUpdate step;
    co_await step;
  }
  if (error.empty()) error = Attempt([&] { inited_ = Value<std::string>(doc, "show", "") == "true"; });
  if (!error.empty()) ZenkorUtils::Log("SelfAd configuration ends early: " + error);
  configuring_ = false;
  if (configured_) engine::Contained("the cross-promotion configured listener", configured_);
}

void SelfAd::FetchIcon(size_t index) {
  auto self = engine::Ref<SelfAd>(this);
  const std::string url = selfAdIconList_[index].iconUrl;
  engine::Use<PromoDownloads>().Picture(url, kPictureRetry, [self, index](const PromoDownloads::Result& result) {
    if (!self || !result.ok() || index >= self->selfAdIconList_.size()) return;
    SelfAdIconData& icon = self->selfAdIconList_[index];
    const std::string address = icon.iconUrl;
    icon.isLoaded = true;
    icon.iconUrl = result.value;
    if (result.fromCache) return;
    ZenkorUtils::Log("FetchPicture _picture = " + address + ", localSavePath = " + result.value);
    SelfAdIconData announced = icon;
    PubSub::Broadcast(SdkEventDefine::AD_ICON_DOWNLOAD_COMPLETED, &announced);
  });
}

void SelfAd::FetchAsset(size_t unit, size_t asset) {
  auto self = engine::Ref<SelfAd>(this);
  const std::string url = selfAdUnitList_[unit].assetsPortrait[asset].assetUrl;
  engine::Use<PromoDownloads>().Picture(url, kPictureRetry, [self, unit, asset](const PromoDownloads::Result& result) {
    if (!self || !result.ok()) return;
    SelfAdUnitAsset& a = self->selfAdUnitList_[unit].assetsPortrait[asset];
    a.isLoaded = true;
    a.assetUrl = result.value;
  });
}

bool SelfAd::IsShowAd() const {
  const bool iconReady = std::any_of(selfAdIconList_.begin(), selfAdIconList_.end(),
                                     [](const SelfAdIconData& i) { return i.isLoaded; });
  const bool adReady = std::any_of(selfAdUnitList_.begin(), selfAdUnitList_.end(),
                                   [](const SelfAdUnitData& u) { return u.IsLoaded(); });
  ZenkorUtils::Log("selfAd IsShowAd iconReady = " + Bool(iconReady) + ", adReady = " + Bool(adReady));
  return inited_ && iconReady && adReady;
}

const SelfAdUnitData* SelfAd::GetRandomAdUnit() const {
  std::vector<int> weights;
  for (const SelfAdUnitData& u : selfAdUnitList_) weights.push_back(u.IsLoaded() ? u.priority : 0);
  const auto pick = WeightedPick(weights);
  return pick ? &selfAdUnitList_[*pick] : nullptr;
}

const SelfAdUnitData* SelfAd::GetAdUnitByBundleId(const std::string& bundleId) const {
  for (const SelfAdUnitData& u : selfAdUnitList_)
    if (u.IsLoaded() && u.id == bundleId) return &u;
  return nullptr;
}

std::optional<SelfAdIconData> SelfAd::GetRandomIcon(const std::string& appId, bool needAdUnit) const {
  std::vector<int> weights;
  for (const SelfAdIconData& i : selfAdIconList_) {
    bool ok = i.isLoaded && (appId.empty() || i.id == appId);
    if (ok && !i.id.empty() && needAdUnit) ok = GetAdUnitByBundleId(i.id) != nullptr;
    weights.push_back(ok ? i.priority : 0);
  }
  const auto pick = WeightedPick(weights);
  if (!pick) return std::nullopt;
  SelfAdIconData chosen = selfAdIconList_[*pick];
  PubSub::Broadcast(SdkEventDefine::SELFAD_ICON_SHOW, &chosen);
  return chosen;
}

std::optional<SelfAdUnit> SelfAd::GetAvaiableAd(std::string_view adType, bool) const {
  const SelfAdUnitData* unit = GetRandomAdUnit();
  return unit ? unit->GetAdAsset(adType) : std::nullopt;
}

std::optional<SelfAdUnit> SelfAd::GetAvaiableAd(const SelfAdIconData& iconData, bool) const {
  const SelfAdUnitData* unit = iconData.id.empty() ? GetRandomAdUnit() : GetAdUnitByBundleId(iconData.id);
  return unit ? unit->GetAdAsset(iconData.icon) : std::nullopt;
}

}  // namespace ZenkorSDK
