/*
 * Carries a chest on the board from the roll of its loot to its removal. Create fills an empty
 * loot table and announces the piece; OpenUI hands the panel a callback that leads to OpenChest,
 * which passes the loot to LootDrop and keeps what comes back. With nothing left the tile is
 * locked and a timer later runs RemoveOpened; otherwise the chest stays with the remainder. The
 * gray, purple and unlock hooks share isActualUnlockPiece, so the order of their calls decides
 * whether NewAnimate runs.
 */
#include "game/pieceviews/UIChest.h"

#include <any>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/board/DataMap.h"
#include "game/board/LootDrop.h"
#include "game/board/MapTile.h"
#include "game/board/MergeObject.h"
#include "game/board/PiecesReproductionManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/EffectPool.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/UIPieceBase.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/ports/Rewards.h"
#include "game/ports/Rush.h"
#include "game/ports/Season.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GamingData.h"
#include "game/startup/TimerManager.h"
#include "game/pieceviews/ViewParts.h"

namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The quests that end the chest tutorial's arrows; without quests the tutorial is over.
bool QuestFinished(std::string_view quest) { return ports::Use<Quests>().IsQuestFinished(quest); }
bool QuestRewarded(std::string_view quest) { return ports::Use<Quests>().IsQuestRewarded(quest); }

void ChestActivitySprite(const std::string& token, engine::Vector3 at) {
  ports::Use<Rush>().CreateChestActivitySprite(token, {at.x, at.y, 0});
}


// The opening's burst on the effect layer, over the chest's tile.
void PlayOpenEffect(engine::Vector3 viewPos) {
  engine::Transform* layer = pieceviews::EffectLayer();
  engine::Vector3 at = pieceviews::FixGrassPosForPiece(viewPos);
  at.y += 45;
  // A failed effect is only logged, so OpenChest goes on to schedule the removal and save.
  try {
    EffectPool::Instance()->PlayEffect(UIChest::kOpenEffectKey, at, layer, false, 3.0f);
  } catch (const std::exception& ex) {
    engine::Log::Warning(std::string("Chest opened without its effect: ") + ex.what());
  }
}


}  // namespace

LootTable UIChest::CountLoot(const std::vector<std::string>& rolled) {
  LootTable loot;
  // A new id starts at zero, so a roll of A, B, A gives A 2 and B 1.
  for (const std::string& obid : rolled) ++loot[obid];
  return loot;
}

UIChest* UIChest::Create(engine::Transform* parent, Chest* chest, engine::Vector3 position) {
  UIChest* view = CreateKind<UIChest>(parent, chest, position, kTemplateKey, false, false);
  // Only an empty table is rolled: a chest restored with loot left from a partial opening keeps
  // exactly that remainder.
  if (chest && chest->loots.empty()) {
    chest->loots = CountLoot(ports::Use<Rewards>().CalChestObjects(*chest));
    // A restored chest is saved at once; a new one is saved by the board once it stands on its tile.
    if (PieceSaveData* saved = DataMap::Instance()->GetPieceByIndex(chest->objectIndex))
      DataMap::Instance()->UpdatePieces(chest->objectIndex, *chest, saved->grassIndex);
  }
  if (UIGame* game = BoardScene::Get().game.get()) ++game->chestCount;
  GameEvent::PIECE_CREATED.Broadcast(chest);
  return view;
}

// Null when there is no model or it is not a Chest, so callers check the result before use.
Chest* UIChest::chest() const { return dynamic_cast<Chest*>(data); }

std::string UIChest::GetChestType(const Chest& chest) {
  switch (static_cast<int>(chest.objType)) {
    case 0:
    case 1:
      // For types 0 and 1 the id decides and the first match wins; types other than these and 15
      // count as "build" whatever their id.
      if (Contains(chest.obid, "CH_NPC")) return "npc";
      if (Contains(chest.obid, "SN_CH")) return "season";
      if (Contains(chest.obid, "SK_PR")) return "plant";
      return "";
    case 15: return "ruby";
    default: return "build";
  }
}

std::string UIChest::GetChestType() const {
  const Chest* c = chest();
  return c ? GetChestType(*c) : std::string();
}

// The tile test comes first, so the base rule is asked only for a chest that stands on a tile.
bool UIChest::OnOpenLand() const { return !AttachGrass() || UIPiece::OnOpenLand(); }

// ---- hooks ----------------------------------------------------------------------------------------------------

void UIChest::Init() {
  UIPiece::Init();
  UpdateView();
  const Chest* c = chest();
  const UIGame* game = BoardScene::Get().game.get();
  UIGrass* grass = Tile();
  const bool inFirstArea = grass && grass->data && grass->data->areaId == "Fog 3_1";
  // The arrow needs all of these at once: a chest that is not free, a count of exactly one, and a
  // tile in the first area.
  if (c && !c->isFree && game && game->chestCount == 1 && inFirstArea) ShowArrowDelay(-1);
  ShowStarEffect();
  ShowMaxHightEffect();
}

void UIChest::MergeOperation() {
  UIPiece::MergeOperation();
  const engine::Vector3 at = transform()->position();
  // The level is compared exactly, so a merge that gives any level other than 2 or 3 makes no
  // token here.
  if (data && data->level == 2) ChestActivitySprite("Event_CH5_Token", at);
  else if (data && data->level == 3) ChestActivitySprite("Event_CH10_Token", at);
}

void UIChest::CreateTokenSprite() { ChestActivitySprite(obid, transform()->position()); }

void UIChest::SetGray(bool isGray) {
  // Not the base: the chest keeps its availability and its loot bubble.
  if (engine::Image* image = uiPieceBase ? uiPieceBase->uiImage.get() : nullptr) {
    image->SetColor(isGray ? GRAY_COLOR : WHITE_COLOR);
    image->gameObject()->GetOrAddComponent<UIMaterialEffect>()->SetGray(isGray);
  }
  if (isGray) {
    EmptyAnimate();
    return;
  }
  // The flag lets the animation play once: repeated calls with false skip it until SetPurple(true)
  // clears the flag.
  if (!isActualUnlockPiece) NewAnimate(false, nullptr);
  isActualUnlockPiece = true;
}

void UIChest::SetPurple(bool isPurple) {
  UIPiece::SetPurple(isPurple);
  if (isPurple) {
    HideStarEffect();
    isActualUnlockPiece = false;
    return;
  }
  ShowStarEffect();
  // Set here as well, so a later SetGray(false) does not play the appearing animation.
  isActualUnlockPiece = true;
  ShowMaxHightEffect();
}

void UIChest::ActualUnlockPiece() {
  Chest* c = chest();
  if (c && Contains(obid, "SN_CH") && ports::Use<Season>().IsActivityPanelFirstOpen()) {
    // Once per chest: the loot alone cannot tell, as a partial opening may have dropped it already.
    if (!c->seasonLootAdded) {
      c->seasonLootAdded = true;
      // An SN_A2 that was already rolled keeps its count; the flag above is set and saved either
      // way.
      if (!c->loots.contains("SN_A2")) c->loots["SN_A2"] = 1;
      Save();
    }
    UIPiece::ShowArrowDelay(-1);
  }
  isActualUnlockPiece = true;
  UIPiece::ActualUnlockPiece();
}

void UIChest::OpenUI() {
  UIPiece::OpenUI();
  const Chest* c = chest();
  if (!c) return;
  // The panel can call back after this view is gone, so the action holds a Ref and checks it
  // instead of capturing the raw pointer.
  engine::Ref<UIChest> self(this);
  std::function<void()> open = [self] {
    if (UIChest* view = self.get()) view->OpenChest();
  };
  // The panel receives a copy of the chest, while the open action works on the live view and its
  // current loot.
  UIManager::Instance()->OpenUI(ModuleEnum::UIChestsLogic, {std::any(Chest(*c)), std::any(std::move(open))});
}

void UIChest::ShowMaxHightEffect() {
  if (!OnOpenLand()) return;
  // CH_NPC gets the effect at any level, other chests only at a level that can no longer merge.
  if (obid == "CH_NPC" || (data && !data->IsMergeableLevel(data->level))) UIPiece::ShowMaxHightEffect();
}

void UIChest::ShowArrowDelay(float seconds) {
  const Chest* c = chest();
  if (c && c->isFree) {
    // Free chests point until their quest is finished, the others until theirs is rewarded, and
    // only the free ones use the forced arrow.
    if (!QuestFinished("21_OpenChest")) ForceShowArrowDelay(seconds);
    return;
  }
  if (!QuestRewarded("10_OpenChest")) UIPiece::ShowArrowDelay(seconds);
}

void UIChest::OnViewDisabled() {
  Destory();
  UIPiece::OnViewDisabled();
}

// ---- crown ----------------------------------------------------------------------------------------------------

void UIChest::ShowStarEffect() {
  // A crown already held ends the call, so repeated calls from Init and SetPurple never stack a
  // second one.
  if (!OnOpenLand() || effectsMergeContestCrown) return;
  if (!ports::Use<Rush>().IsChestRushActive()) return;
  try {
    effectsMergeContestCrown = EffectPool::Instance()->PlayLoopEffect(kCrownKey, {}, transform());
  } catch (const std::exception& ex) {
    engine::Log::Warning(std::string("Chest without its crown: ") + ex.what());
  }
}

void UIChest::HideStarEffect() {
  if (engine::GameObject* crown = effectsMergeContestCrown.get()) engine::Object::Destroy(crown);
  // Cleared so that ShowStarEffect can make a new crown later.
  effectsMergeContestCrown = nullptr;
}

// ---- opening --------------------------------------------------------------------------------------------------

void UIChest::OpenChest() {
  Chest* c = chest();
  if (!c) return;
  // Character decorations in the loot become the next character still to be found, or coins once all are.
  if (PiecesReproductionManager* reproduction = PiecesReproductionManager::Instance())
    reproduction->GetObidByCharacterId(c->loots);
  // Copied after the decorations are replaced and before the drop, so the difference below names
  // the ids that really left the chest.
  const LootTable before = c->loots;
  UIGrass* grass = Tile();
  // What LooksDrop returns becomes the new loot, so an empty result means everything found a
  // place.
  c->loots = LootDrop::LooksDrop(grass, c->loots, CreatePieceSource::OpenChest, kDropDelay);
  LootTable dropped;
  if (c->loots.empty()) {
    // The chest still stands on its tile for kRemoveDelay seconds, and the lock covers that wait
    // until RemoveOpened.
    if (grass) grass->SetLocked(true);
    HideStarEffect();
    RemoveClickAnimate();
    PlayOpenEffect(transform()->position());
    engine::Ref<UIChest> self(this);
    TimerManager::Add(kRemoveDelay, [self](int) {
      if (UIChest* view = self.get()) view->RemoveOpened();
    });
    GameEvent::OPEN_CHEST.Broadcast(c);
    dropped = before;
  } else {
    LooksClickAnimate();
    // Dropped is before minus what is left: from A 3 and B 1 with A 1 remaining, it records A 2
    // and B 1. An id whose count did not change is left out.
    for (const auto& [id, n] : before) {
      auto left = c->loots.find(id);
      if (left == c->loots.end()) dropped[id] = n;
      else if (left->second < n) dropped[id] = n - left->second;
    }
  }
  AnalyticsCounts counts;
  for (const auto& [id, n] : dropped) counts.emplace_back(id, n);
  TAEvent::SendEvent("open_chest", {{"item_id", AnalyticsValue(obid)},
                                    {"change_type", AnalyticsValue(GetChestType())},
                                    {"id", AnalyticsValue(std::move(counts))}});
  // Runs after both outcomes, so a partial opening stores the reduced loot and the dropped items
  // cannot come out again.
  Save();
}

void UIChest::RemoveOpened() {
  // The token comes first because it reads the view's position, and the id is copied because the
  // view may not outlive RemovePiece.
  CreateTokenSprite();
  const std::string id = obid;
  if (UIGrass* grass = Tile()) grass->RemovePiece(true);
  if (!Contains(id, "TR")) return;
  GamingData* facts = GamingData::Instance();
  if (!facts || !facts->userMapResourceData.map_rushChest) return;
  auto& tally = *facts->userMapResourceData.map_rushChest;
  auto entry = tally.find(id);
  if (entry == tally.end()) return;
  // A tally of 2 drops to 1 and stays; a tally of 1 reaches 0 and its entry is erased, so no zero
  // counts remain.
  if (--entry->second <= 0) tally.erase(id);
}
