/*
 * Turns the summed rewards of one cut into up to three flights, each paired with a label. A
 * counter of the flights begun so far sets the delay of the next, so a missing currency leaves no
 * gap. Delayed flights run from a timer after the call has returned, which is why their closures
 * hold copies and never the obstacle itself.
 */
#include "game/rewards/ObstacleRewards.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/panels/EffectPool.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace {
using Money = Define::Currency;
using Change = Define::CurrencyChangeType;
constexpr float kStagger = 0.3f;

// The pooled label "FlyCurrencyEffect" over the piece's tile on the game canvas, for 5 s.
void Label(engine::Vector3 tilePos, float raise, const char* sprite, int amount) {
  UIControl* control = BoardScene::Get().control.get();
  engine::Transform* canvas = control ? control->uiGameCanvas.get() : nullptr;
  // A label that throws is logged and dropped here, because the coin label is made before the
  // later flights are scheduled and an escaping exception would lose them.
  try {
    engine::GameObject* fx = EffectPool::Instance()->PlayEffect("FlyCurrencyEffect", {}, canvas, true, 5.0f);
    fx->transform()->SetPosition(tilePos);
    engine::Vector3 local = fx->transform()->localPosition();
    // The raise is in the canvas's local units, so the world position is set first and the local
    // one read back from it.
    fx->transform()->SetLocalPosition({local.x, local.y + raise, local.z});
    if (engine::Transform* text = fx->transform()->Find("AmountText"))
      if (auto* label = text->gameObject()->GetComponent<engine::Text>())
        label->SetText("+  <sprite name=" + std::string(sprite) + "> " + std::to_string(amount));
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Cut reward without its label: ") + e.what());
  }
}

// Without a delay the start runs inside this call, not on the next frame.
void After(float delay, std::function<void()> start) {
  if (delay <= 0) {
    start();
    return;
  }
  TimerManager::Add(delay, [start = std::move(start)](int) { start(); });
}
}  // namespace

void ObstacleRewards::UpdateRemoveObstacleReward(const Obstacle& obj, engine::Vector3 objPos) {
  PieceManager* pieces = PieceManager::Instance();
  if (!pieces) return;
  const ObstacleRewardSums sums = pieces->GetRemoveObstacleRewardSums(obj);
  const BoardScene& scene = BoardScene::Get();
  const engine::Vector3 uiStart = scene.control ? scene.control->GameToUiPosition(objPos) : objPos;
  const engine::Vector3 tilePos = scene.game ? scene.game->FixGrassPosForPiece(objPos) : objPos;
  int started = 0;
  if (sums.coins >= 1) {
    GameManager::PlayCurrencyAnimate(Money::COIN, sums.coins, uiStart, Change::PIECE);
    Label(tilePos, 150, "img_coin", sums.coins);
    ++started;
  }
  if (sums.exp >= 1) {
    // With coins, experience and crystals the delays are 0, 0.3 and 0.6 s; without coins they are
    // 0 for experience and 0.3 for crystals.
    After(started > 0 ? kStagger : 0, [uiStart, tilePos, exp = sums.exp] {
      GameManager::PlayExpAnimate(uiStart, exp, false);
      Label(tilePos, 120, "img_level_star", exp);
    });
    ++started;
  }
  if (sums.crystals >= 1) {
    After(kStagger * static_cast<float>(started), [uiStart, tilePos, crystals = sums.crystals, obid = obj.obid] {
      GameManager::PlayCurrencyAnimate(Money::CRYSTAL, crystals, uiStart, Change::PIECE, obid);
      Label(tilePos, 180, "img_diamond", crystals);
    });
  }
}
