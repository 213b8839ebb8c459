#pragma once
// The season event over the season record: the quest's step rewards ("Season"), the season specials' token values
// ("SeasonReward", one list per season name), the remote schedule ("sea_event_config") that switches seasons on
// or off, the crowns over finished season specials and their collection, the season's expiry and its close by
// the switch, and the trade tip that sells a special of another season for tokens.
//
//   SeasonManager::Instance()->Init();   // loading step 1
//
// Nothing of the season runs before the first switched-on schedule of the run has arrived.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/json/JsonRecord.h"
#include "game/board/TableReader.h"
#include "game/economy/RowObjects.h"
#include "game/events/RushManager.h"
#include "game/foundation/Define.h"
#include "game/foundation/Singleton.h"

class UIActivitySprite;
class UITradeTipsLogic;

// A row of "Season": the quest's reward for one step.
struct SeasonObject {
  int32_t Step = 0;
  CurrencyObject StepRewards;
  JSON_RECORD(SeasonObject, Step, StepRewards)
};

class SeasonManager : public Singleton<SeasonManager> {
 public:
  static constexpr const char* kSeasonTable = "Season";
  static constexpr const char* kRewardTable = "SeasonReward";
  static constexpr const char* kRemote = "fa_season_config";
  static constexpr const char* kCrownEffect = "effects_Season_Crown";
  static constexpr float kCrownRaise = 70;

  struct Season {
    int32_t Step = 0;
    std::map<Define::Currency, int> Rewards;
  };

  bool isStartEvent = false;  // a switched-on schedule arrived in this run
  bool isfirstLogin = false;  // the login pass ran in this run
  std::vector<SeasonObject> rushObjs;
  std::vector<Season> Seasons;
  std::map<std::string, std::vector<RushRewardObject>> rushRewardObjs;
  std::vector<int> buildingIndexList;

  void Init();
  // With the tables from `read` (the packed content's in the game).
  void Init(board::TableReader read);
  void LoadSeasonData();
  void LoadSeasonRewardData();

  void EventConfig(const std::string& config);
  void TokenActivityOn();
  void UpdateLevel(int level);
  const std::optional<EventConfigList>& GetEventConfigList() const { return eventConfigList; }

  bool IsActiveSeason() const;
  const RushRewardObject* GetRushRewardData(const std::string& obid) const;
  int GetToken(const std::string& obid) const;

  // A finished season special's crown, 70 above `pos` (a board-canvas point).
  void CreateSeasonActivitySprite(const std::string& obid, engine::Vector3 pos);
  // A tapped crown: pays its piece's tokens when its record is still there.
  void RemoveActivitySprite(const std::string& obid, int spriteIndex, engine::Vector3 startPos);
  void AddBuildingIndex(int objectIndex) { buildingIndexList.push_back(objectIndex); }
  void GetEventToken(const std::string& obid, engine::Vector3 startPos);

  void LoginProcess();
  void ActivityExpire();
  void ActivityClose();
  // Every token sprite standing in the scene, the rush's too.
  void DestoryALLActivitySprite();

  // The crowns standing now, in index order, and the arrow over one of them.
  std::vector<UIActivitySprite*> ShownSprites() const;
  void ShowSpriteArrow(int index, float delay);

  // The trade tip over a special of another season at a board point; none while one stands or no season is
  // recorded (its tokens would reach nobody). `sold` runs once, after the tokens have left.
  bool ShowTradeTip(const std::string& obid, engine::Vector3 pos, std::function<void()> sold);
  void CloseTradeTip();
  UITradeTipsLogic* TradeTip() const;

 private:
  void CreateSprite(const std::string& obid, int spriteIndex, engine::Vector3 at);
  void DestroySprites();

  std::optional<EventConfigList> eventConfigList;
  std::map<int, engine::Ref<UIActivitySprite>> rushActivitySpriteList;
  engine::Ref<UITradeTipsLogic> tradeTip_;
  board::TableReader read_;
  bool listening_ = false;
};
