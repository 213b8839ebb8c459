#pragma once
// The install-reward board: one saved entry per promoted app, with its texts, store address, icon, reward and
// install state. It grants nothing: the host pays an installed app's reward and marks the entry rewarded.
// Installation is read from the device's package list (none on the desktop, so every app counts as not
// installed there).
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/routines/Routine.h"
#include "game/foundation/ZenkorSingleton.h"

namespace ZenkorSDK {

struct SelfAdIconData;
struct SelfAdUnitData;

struct AdRewardSave {
  static constexpr int APP_STATE_NOT_INTALL = 1;
  static constexpr int APP_STATE_INSTALLED = 2;
  static constexpr int APP_STATE_REWARED = 3;

  std::string appId;
  int state = APP_STATE_NOT_INTALL;
  std::string version = "1.0";
  std::string title;
  std::string desc;
  std::string url;
  std::string icon;
  int reward = 0;
  JSON_RECORD(AdRewardSave, appId, state, version, title, desc, url, icon, reward)

  AdRewardSave() = default;
  AdRewardSave(const SelfAdUnitData& ad, const SelfAdIconData* adIconData);
};

class AdRewardBoard : public Singleton<AdRewardBoard> {
 public:
  static constexpr const char* kKey = "AdRewardSave";

  // Merges the catalogue's apps into the board once the catalogue is on (else nothing), one app per two fixed
  // steps; `inited` once the merged board is saved.
  void InitAds();
  void RefreshAllState();
  // Entries not yet rewarded, in board order; empty until the merge has run.
  std::vector<AdRewardSave> GetAdRewardList();
  // Opens the store page through the platform (https only; anything else is refused there).
  void OpenMarket(const std::string& appId, const std::string& url);
  void SetRewardGot(const std::string& appId);
  bool inited() const { return inited_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine AsyncInitAds();
  // A freshly downloaded icon becomes its app's entry's icon.
  void OnIconDownloaded(SelfAdIconData* icon);
  // The saved list, read on first use: entries found installed since are marked.
  void EnsureLoaded();
  void MarkInstalled();
  void Save();

  bool read_ = false;
  bool loaded_ = false;  // a list exists (loaded, or made by the merge)
  std::vector<AdRewardSave> adRewardSave_;
  bool inited_ = false;
  bool merging_ = false;
};

}  // namespace ZenkorSDK
