#pragma once
// What the lower libraries ask of the season event. While the season is not in the game its tutorial has not been
// shown, its mist areas have no state (-1), it has no tokens and no sprites, its moves do nothing and landed season
// tokens go nowhere; no season runs, so specials wear no sun and no trade tip opens; its quest pays no step reward.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/foundation/Define.h"

class Season {
 public:
  class Absent;
  virtual ~Season() = default;

  // Asked by the map model and the fog bubbles.
  virtual bool IsTutorialShown() = 0;
  // A mist area's state: -1 locked, 1 unlocked, 0 cleared.
  virtual int AreaState(std::string_view uid) = 0;
  virtual void UnlockArea(const std::string& uid) = 0;
  virtual void ClearArea(const std::string& uid) = 0;
  // The season tokens and a signed change of them.
  virtual int Tokens() = 0;
  virtual void UpdateTokens(int change) = 0;
  // The season's info panel is still to be shown after the first mist is paid for.
  virtual bool IsFirstOpen() = 0;
  virtual void SetFirstOpen(bool firstOpen) = 0;

  // Asked by the go-to guidance.
  // The season's board sprites in map order: whether each still stands, and where.
  struct Sprite {
    bool exists = false;
    engine::Vector3 position;
  };
  virtual std::vector<Sprite> Sprites() = 0;
  // The arrow over sprite `index` of Sprites().
  virtual void ShowSpriteArrow(int index, float delay) = 0;

  // Asked by the chest view.
  // The season's activity panel is still to be opened for the first time.
  virtual bool IsActivityPanelFirstOpen() = 0;
  // Asked by the game controller's token flights: one landed share of season tokens.
  virtual void CreditSeasonToken(int share) = 0;

  // Asked by the season special view.
  // A season runs: unbuilt specials wear its sun.
  virtual bool IsActiveSeason() = 0;
  // The running season's name ("" when none); a special of a type it does not name may be sold.
  virtual std::string CurrentSeason() = 0;
  // Asked by the market: the running season's activity panel has been opened (its rows join the special tab).
  virtual bool IsActivityPanelShown() = 0;
  // A build that ended while the game was closed, by its piece's index, for the token it is owed.
  virtual void AddBuildingIndex(int objectIndex) = 0;
  // The season token of `obid` flying from a board point (shown only when the season rewards it).
  virtual void CreateSeasonActivitySprite(const std::string& obid, engine::Vector3 pos) = 0;
  // The story quest the season's record remembers.
  virtual void SetQuestId(const std::string& questId) = 0;
  // The trade tip over a special at a board point; `sold` runs once when the player sells it. False: none opened.
  virtual bool ShowTradeTip(const std::string& obid, engine::Vector3 pos, std::function<void()> sold) = 0;
  virtual void CloseTradeTip() = 0;

  // Asked by the quest-completed panel: the season quest's next step reward, counted as taken (empty past the
  // last step).
  virtual std::map<Define::Currency, int> TakeQuestReward() = 0;
  // Asked by the story conditions: the season story marked in progress ("" when none).
  virtual std::string EventGameInProgress() = 0;
};

class Season::Absent : public Season {
 public:
  bool IsTutorialShown() override { return false; }
  int AreaState(std::string_view) override { return -1; }
  void UnlockArea(const std::string&) override {}
  void ClearArea(const std::string&) override {}
  int Tokens() override { return 0; }
  void UpdateTokens(int) override {}
  bool IsFirstOpen() override { return false; }
  void SetFirstOpen(bool) override {}
  std::vector<Sprite> Sprites() override { return {}; }
  void ShowSpriteArrow(int, float) override {}
  bool IsActivityPanelFirstOpen() override { return false; }
  void CreditSeasonToken(int) override {}
  bool IsActiveSeason() override { return false; }
  std::string CurrentSeason() override { return {}; }
  bool IsActivityPanelShown() override { return false; }
  void AddBuildingIndex(int) override {}
  void CreateSeasonActivitySprite(const std::string&, engine::Vector3) override {}
  void SetQuestId(const std::string&) override {}
  bool ShowTradeTip(const std::string&, engine::Vector3, std::function<void()>) override { return false; }
  void CloseTradeTip() override {}
  std::map<Define::Currency, int> TakeQuestReward() override { return {}; }
  std::string EventGameInProgress() override { return {}; }
};
