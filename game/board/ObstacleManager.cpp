/*
 * Keeps one chosen obstacle and one running wait that ends in an arrow over it. Game start and
 * level changes trigger a choice, and a choice starts the wait. The object index, not a pointer,
 * is kept between steps, so the view is looked up again each time and may be gone by then.
 */
#include "game/board/BoardPiece.h"
#include "game/board/ObstacleManager.h"

#include "game/board/MergeObject.h"
#include "game/board/MapTile.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/RandomUtils.h"
#include "game/ports/Port.h"
#include "game/ports/Tutorial.h"
#include "game/startup/GameManager.h"

namespace {

constexpr int kHintLevel = 3;

bool ShowsLootTips(BoardPiece* piece) {
  return piece && piece->ShowsLootTips();
}
bool AtHintLevel() { return LevelManager::Instance()->GetUserLevel() == kHintLevel; }

}  // namespace

void ObstacleManager::Init() {
  if (listening_) return;
  listening_ = true;
  GameEvent::GAME_START.AddListener(this, &ObstacleManager::OnGameStart);
  GameEvent::USER_UPDATE_LEVEL.AddListener(this, &ObstacleManager::LevelChange);
}

void ObstacleManager::OnDestroy() {
  if (!listening_) return;
  GameEvent::GAME_START.RemoveListener(this, &ObstacleManager::OnGameStart);
  GameEvent::USER_UPDATE_LEVEL.RemoveListener(this, &ObstacleManager::LevelChange);
}

void ObstacleManager::OnGameStart() { ProcessGlobalObjectIndex(); }

void ObstacleManager::LevelChange() {
  GameManager* game = GameManager::Instance();
  // Level changes before the player has entered are ignored; the game start event makes the choice
  // then.
  if (game && game->enterGame && globalObjectIndex < 1) ProcessGlobalObjectIndex();
}

void ObstacleManager::ProcessGlobalObjectIndex() {
  // An existing choice is kept and its wait runs on undisturbed.
  if (!AtHintLevel() || globalObjectIndex > 0) return;
  UIMap* map = BoardScene::Get().map.get();
  std::vector<BoardPiece*> candidates = map ? map->GetAllObstaclePieces() : std::vector<BoardPiece*>{};
  // Walking backwards keeps the positions still to be visited valid after an erase. Obstacles cut
  // as often as their level are dropped unless they show loot tips.
  for (size_t i = candidates.size(); i-- > 0;) {
    const auto* o = dynamic_cast<const Obstacle*>(BoardPiece::DataOf(candidates[i]));
    if (o && o->cutTimes == o->level && !ShowsLootTips(candidates[i])) candidates.erase(candidates.begin() + i);
  }
  if (!candidates.empty()) {
    const int pick = RandomUtils::Range(0, static_cast<int>(candidates.size()) - 1);  // both ends included
    globalObjectIndex = BoardPiece::DataOf(candidates[pick])->objectIndex;
  }
  StopWait();
  if (globalObjectIndex > 0) StartWait();
}

// Only the hinted obstacle's own index clears the choice; with another index the call chooses only
// if nothing is chosen yet.
void ObstacleManager::SwapGlobalObjectIndex(int objectIndex) {
  if (objectIndex == globalObjectIndex) globalObjectIndex = 0;
  ProcessGlobalObjectIndex();
}

void ObstacleManager::ClearWaitTime() {
  StopWait();
  if (globalObjectIndex < 1) return;
  UIMap* map = BoardScene::Get().map.get();
  if (BoardPiece* view = map ? map->GetPieceByObjectIndex(globalObjectIndex) : nullptr)
    view->HideArrowDelay();
  StartWait();
}

void ObstacleManager::StartWait() { wait_ = StartCoroutine(Wait(), {.name = "ObstacleManager.Wait"}); }

void ObstacleManager::StopWait() {
  if (wait_) StopCoroutine(wait_);
  wait_ = {};
}

engine::Routine ObstacleManager::Wait() {
  engine::WaitForSeconds wait{kWaitSeconds};
  co_await wait;
  // The handle is cleared as soon as the wait ends, since the swap below leads to StopWait, which
  // would otherwise stop the coroutine that is calling it.
  wait_ = {};
  UIMap* map = BoardScene::Get().map.get();
  BoardPiece* view = map && globalObjectIndex > 0 ? map->GetPieceByObjectIndex(globalObjectIndex) : nullptr;
  if (!view) co_return;
  if (ShowsLootTips(view)) {
    // Passing the current index clears it, so a new obstacle is drawn and a new wait starts if the
    // player is still at the hint level.
    SwapGlobalObjectIndex(globalObjectIndex);
    co_return;
  }
  Tutorial& guide = ports::Use<Tutorial>();
  if (guide.IsShowTips() || !AtHintLevel()) co_return;
  view->ForceShowArrowDelay(-1);
  guide.StartGuideTimer();
}
