/*
 * Forwards each call of the `Season` port to the season record or the season manager and keeps no
 * state of its own, so an answer reflects the moment of the call. Record calls go through
 * Instance(), while manager calls go through Existing() and fall back to an empty or false answer,
 * or to no action, when there is no manager. InstallSeasonPort hands the one adapter object over
 * to the port registry.
 */
#include "game/events/SeasonPorts.h"

#include <memory>

#include "game/events/SeasonManager.h"
#include "game/events/SeasonRecord.h"
#include "game/events/UIActivitySprite.h"
#include "game/ports/Port.h"
#include "game/ports/Season.h"

namespace events {
namespace {

DataSeason& SeasonRecordOf() { return *DataSeason::Instance(); }
SeasonManager* SeasonManagerOf() { return SeasonManager::Existing(); }

struct SeasonAnswers final : Season {
  bool IsTutorialShown() override { return SeasonRecordOf().GetIsShowActivityTutorial(); }
  int AreaState(std::string_view uid) override { return SeasonRecordOf().FogAreaState(uid); }
  void UnlockArea(const std::string& uid) override { SeasonRecordOf().UnlockArea(uid); }
  void ClearArea(const std::string& uid) override { SeasonRecordOf().ClearArea(uid); }
  int Tokens() override { return SeasonRecordOf().GetSeasonData().token; }
  // Passing false for onlyData makes the record broadcast SEASON_TOKEN_UPDATED after saving.
  // Without a recorded season the change is dropped.
  void UpdateTokens(int change) override { SeasonRecordOf().UpdateToken(change, false); }
  bool IsFirstOpen() override { return SeasonRecordOf().GetIsFirstOpenActivityUI(); }
  // Has a side effect in the record: whatever value is passed, the information panel is also
  // marked as shown.
  void SetFirstOpen(bool firstOpen) override { SeasonRecordOf().SetIsFirstOpenActivityUI(firstOpen); }
  std::vector<Sprite> Sprites() override {
    std::vector<Sprite> out;
    // Positions come in the order of ShownSprites, so a place in this list is the index that
    // ShowSpriteArrow expects, as long as no crown was added or removed in between.
    if (SeasonManager* m = SeasonManagerOf())
      for (UIActivitySprite* s : m->ShownSprites()) out.push_back({true, s->transform()->position()});
    return out;
  }
  void ShowSpriteArrow(int index, float delay) override {
    if (SeasonManager* m = SeasonManagerOf()) m->ShowSpriteArrow(index, delay);
  }
  bool IsActivityPanelFirstOpen() override { return SeasonRecordOf().GetIsFirstOpenActivityUI(); }
  void CreditSeasonToken(int share) override { SeasonRecordOf().UpdateToken(share, false); }
  bool IsActiveSeason() override { return SeasonManagerOf() && SeasonManagerOf()->IsActiveSeason(); }
  std::string CurrentSeason() override { return SeasonRecordOf().GetSeasonData().currSeason; }
  bool IsActivityPanelShown() override { return SeasonRecordOf().GetSeasonData().isOpenActivityUI; }
  void AddBuildingIndex(int objectIndex) override {
    if (SeasonManager* m = SeasonManagerOf()) m->AddBuildingIndex(objectIndex);
  }
  void CreateSeasonActivitySprite(const std::string& obid, engine::Vector3 pos) override {
    if (SeasonManager* m = SeasonManagerOf()) m->CreateSeasonActivitySprite(obid, pos);
  }
  void SetQuestId(const std::string& questId) override { SeasonRecordOf().SetQuestId(questId); }
  bool ShowTradeTip(const std::string& obid, engine::Vector3 pos, std::function<void()> sold) override {
    // False means no tip was opened, for want of a manager or because the manager refused, so
    // `sold` must not be waited for.
    return SeasonManagerOf() && SeasonManagerOf()->ShowTradeTip(obid, pos, std::move(sold));
  }
  void CloseTradeTip() override {
    if (SeasonManager* m = SeasonManagerOf()) m->CloseTradeTip();
  }
  // Not a plain read: each call moves the saved quest step on, so asking twice takes two rewards.
  std::map<Define::Currency, int> TakeQuestReward() override { return SeasonRecordOf().GetQuestReward(); }
  std::string EventGameInProgress() override { return SeasonRecordOf().GetEventGameInProgress(); }
};

}  // namespace

void InstallSeasonPort() { ports::Install<Season>(std::make_unique<SeasonAnswers>()); }

}  // namespace events
