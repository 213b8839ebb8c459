/*
 * Keeps a list of promoted apps in the game save and brings it up to date from the ad catalogue.
 * The saved list is read once, on first use; InitAds() then starts a coroutine that merges the
 * catalogue over several fixed steps and saves at the end. `loaded_` guards saving, `merging_`
 * keeps two merges from overlapping, and `inited_` opens the list to callers. Changes from icon
 * downloads, package refreshes and paid rewards are written to the save as they happen.
 */
#include "game/services/promo/AdRewardBoard.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/platform/Platform.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/SdkEventDefine.h"
#include "game/foundation/SdkGameSaveData.h"
#include "game/foundation/ZenkorUtils.h"
#include "game/services/ads/AdServer.h"
#include "game/services/promo/SelfAd.h"

namespace ZenkorSDK {

// The campaign parameters are joined with "&", so ad.url must already carry a query, such as one
// ending in "?id=a". Without an icon the field is empty until a download or a later merge fills
// it.
AdRewardSave::AdRewardSave(const SelfAdUnitData& ad, const SelfAdIconData* adIconData)
    : appId(ad.id),
      state(ZenkorUtils::IsPackageInstalled(ad.id) ? APP_STATE_INSTALLED : APP_STATE_NOT_INTALL),
      title(ad.title),
      desc(ad.desc),
      url(ad.url + "&utm_source=" + AdServer::packageId() + "&utm_campaign=more"),
      icon(adIconData ? adIconData->iconUrl : ""),
      reward(ad.reward) {}

void AdRewardBoard::Awake() {
  PubSub::AddListener(SdkEventDefine::AD_ICON_DOWNLOAD_COMPLETED, this, &AdRewardBoard::OnIconDownloaded);
}

void AdRewardBoard::OnDestroy() {
  Singleton<AdRewardBoard>::OnDestroy();
  PubSub::RemoveListener(SdkEventDefine::AD_ICON_DOWNLOAD_COMPLETED, this, &AdRewardBoard::OnIconDownloaded);
}

// An icon that arrives before a list exists, or for an app not on the board, is ignored.
void AdRewardBoard::OnIconDownloaded(SelfAdIconData* icon) {
  EnsureLoaded();
  if (!icon || !loaded_) return;
  auto it = std::find_if(adRewardSave_.begin(), adRewardSave_.end(),
                         [&](const AdRewardSave& e) { return e.appId == icon->id; });
  if (it == adRewardSave_.end()) return;
  it->icon = icon->iconUrl;
  Save();
}

void AdRewardBoard::EnsureLoaded() {
  if (read_) return;
  // Set before the attempt, so a missing or unreadable list is not tried again. In both cases
  // loaded_ stays false and the next merge builds the list from nothing.
  read_ = true;
  GameSaveData& store = *GameSaveData::Instance();
  if (!store.Exist(kKey)) return;
  auto saved = store.Load<std::vector<AdRewardSave>>(kKey);
  if (!saved) {
    ZenkorUtils::Log("AdRewardBoard load data exp: the saved list does not read");
    return;
  }
  adRewardSave_ = std::move(*saved);
  // Must come before Save(), which does nothing while this is false.
  loaded_ = true;
  MarkInstalled();
  Save();
}

// Moves entries in one direction, from not installed to installed: a rewarded entry keeps its
// state, and removing an app does not set its entry back.
void AdRewardBoard::MarkInstalled() {
  for (AdRewardSave& entry : adRewardSave_)
    if (entry.state == AdRewardSave::APP_STATE_NOT_INTALL && ZenkorUtils::IsPackageInstalled(entry.appId))
      entry.state = AdRewardSave::APP_STATE_INSTALLED;
}

void AdRewardBoard::Save() {
  if (loaded_) GameSaveData::Instance()->Save(kKey, adRewardSave_);
}

void AdRewardBoard::InitAds() {
  EnsureLoaded();
  if (!SelfAd::Instance()->inited() || merging_) return;
  merging_ = true;
  StartCoroutine(AsyncInitAds());
}

// `wasEmpty` is taken before loaded_ changes. A first merge of A, B appends and keeps that order;
// a later one that finds new apps C, D puts each at the front, giving D, C, A, B. `allAds` and
// `icon` are local copies, so `ad` and `chosen` stay valid across the waits.
engine::Routine AdRewardBoard::AsyncInitAds() {
  const bool wasEmpty = !loaded_;
  loaded_ = true;
  const std::vector<SelfAdUnitData> allAds = SelfAd::Instance()->GetAvailableInstallAds();
  ZenkorUtils::Log("InitAds allAds: " + std::to_string(allAds.size()));
  for (const SelfAdUnitData& ad : allAds) {
    // Looked up again for each app, as the singleton may have gone during a wait.
    SelfAd* catalogue = SelfAd::Instance();
    std::optional<SelfAdIconData> icon = catalogue ? catalogue->GetRandomIcon(ad.id, false) : std::nullopt;
    engine::WaitForFixedUpdate choose;
    co_await choose;
    const SelfAdIconData* chosen = icon ? &*icon : nullptr;
    if (wasEmpty) {
      adRewardSave_.emplace_back(ad, chosen);
    } else {
      // Searched after the wait, since other calls can change the list while the coroutine is
      // suspended. A known app keeps its state and texts and takes the new icon, or an empty one
      // if none was chosen.
      auto it = std::find_if(adRewardSave_.begin(), adRewardSave_.end(),
                             [&](const AdRewardSave& e) { return e.appId == ad.id; });
      if (it == adRewardSave_.end())
        adRewardSave_.insert(adRewardSave_.begin(), AdRewardSave(ad, chosen));
      else
        it->icon = chosen ? chosen->iconUrl : "";
    }
    engine::WaitForFixedUpdate next;
    co_await next;
  }
  Save();
  inited_ = true;
  merging_ = false;
}

void AdRewardBoard::RefreshAllState() {
  EnsureLoaded();
  ZenkorUtils::GetAllPackages();
  MarkInstalled();
  Save();
}

// Returns copies, so changing a result does not touch the board; SetRewardGot() does that.
std::vector<AdRewardSave> AdRewardBoard::GetAdRewardList() {
  EnsureLoaded();
  std::vector<AdRewardSave> list;
  if (!inited_ || !SelfAd::Instance()->inited()) return list;
  for (const AdRewardSave& entry : adRewardSave_)
    if (entry.state != AdRewardSave::APP_STATE_REWARED) list.push_back(entry);
  return list;
}

void AdRewardBoard::OpenMarket(const std::string&, const std::string& url) { engine::Platform::OpenURL(url); }

// A rewarded entry stays in the save but leaves GetAdRewardList(), so the app is not offered
// again. An unknown id changes no entry.
void AdRewardBoard::SetRewardGot(const std::string& appId) {
  EnsureLoaded();
  if (!loaded_) return;
  auto it = std::find_if(adRewardSave_.begin(), adRewardSave_.end(),
                         [&](const AdRewardSave& e) { return e.appId == appId; });
  if (it != adRewardSave_.end()) it->state = AdRewardSave::APP_STATE_REWARED;
  Save();
}

}  // namespace ZenkorSDK
