// What the new pieces of a merge (and a building or special when it becomes built) pay on creation.
#include <string>

#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/economy/LevelManager.h"
#include "game/panels/EffectPool.h"
#include "game/startup/GameManager.h"

namespace {

// The label over the tile that shows what a merge paid, `above` units over the piece.
void ShowRewardLabel(UIGrass* grass, float above, const std::string& text) {
  // Control, game and canvas may each be missing, and the label then falls back to plainer
  // coordinates; only a missing pool or tile gives it up.
  BoardScene& scene = BoardScene::Get();
  UIControl* control = scene.control.get();
  UIGame* game = scene.game.get();
  engine::Transform* canvas = control && control->uiGameCanvas ? control->uiGameCanvas.get() : nullptr;
  EffectPool* pool = EffectPool::Instance();
  if (!pool || !grass) return;
  const engine::Vector3 world =
      game ? game->FixGrassPosForPiece(grass->transform()->position()) : grass->transform()->position();
  // The offset is added after the conversion, so `above` counts in the canvas's local units, or in
  // world units when there is no canvas.
  engine::Vector3 at = canvas ? canvas->InverseTransformPoint(world) : world;
  at.y += above;
  engine::Contained("the merge reward label", [&] {
    engine::GameObject* label = pool->PlayEffect("FlyCurrencyEffect", at, canvas, true, 5.0f);
    // A null label, or one without the AmountText child or its Text component, leaves the text
    // unset.
    if (engine::Transform* t = label ? label->transform()->Find("AmountText") : nullptr)
      if (auto* amount = t->gameObject()->GetComponent<engine::Text>()) amount->SetText(text);
  });
}

}  // namespace

// Only adds up and pays nothing. Null entries and pieces without a config row are skipped, and
// each object counts for itself: two pieces whose rows give 5 coins make 10. Currencies other than
// the three summed are ignored.
ObstacleRewardSums PieceManager::GetMergeRewardSums(const std::vector<const MergeObject*>& objs) const {
  ObstacleRewardSums sums;
  for (const MergeObject* o : objs) {
    const PieceConfig* row = o ? GetPieceById(o->obid) : nullptr;
    if (!row) continue;
    for (const auto& [currency, amount] : row->createRewards) {
      switch (currency) {
        case Define::Currency::COIN: sums.coins += amount; break;
        case Define::Currency::EXP: sums.exp += amount; break;
        case Define::Currency::CRYSTAL: sums.crystals += amount; break;
        default: break;
      }
    }
  }
  return sums;
}

// Without a tile nothing is paid or shown, because both the flying rewards and the labels start
// from its position. Each reward is handled on its own, so a zero sum or a missing LevelManager
// skips one and leaves the others. The tally goes along with coins and crystals but not with
// experience.
void PieceManager::UpdateMergeRewards(const std::vector<const MergeObject*>& objs, UIGrass* grass,
                                      const MergeTally& merge) {
  if (!grass) return;
  const ObstacleRewardSums sums = GetMergeRewardSums(objs);
  LevelManager* levels = LevelManager::Instance();
  UIControl* control = BoardScene::Get().control.get();
  const engine::Vector3 tile = grass->transform()->position();
  engine::Vector3 start = control ? control->GameToUiPosition(tile) : tile;
  // Lowers only the start of the flying rewards; ShowRewardLabel works out its own position from
  // the tile.
  start.y -= 64;
  using C = Define::Currency;
  // The label heights are fixed 30 units apart, experience at 80, coins at 110 and crystals at
  // 140, so all three can show at once without sharing a height. A reward that is skipped leaves
  // its gap empty.
  if (sums.coins > 0) {
    GameManager::PlayMergeCurrencyAnimate(C::COIN, sums.coins, start, merge);
    ShowRewardLabel(grass, 110, engine::Format("+  <sprite name=img_coin> {0}", sums.coins));
  }
  // At the level cap a merge's experience is neither credited nor shown.
  if (sums.exp > 0 && levels && levels->IsCanUpgrade()) {
    GameManager::PlayExpAnimate(start, sums.exp, false);
    ShowRewardLabel(grass, 80, engine::Format("+  <sprite name=img_level_star> {0}", sums.exp));
  }
  if (sums.crystals >= 1) {
    GameManager::PlayMergeCurrencyAnimate(C::CRYSTAL, sums.crystals, start, merge);
    ShowRewardLabel(grass, 140, engine::Format("+  <sprite name=img_diamond> {0}", sums.crystals));
  }
}
