/*
 * Turns a quest's Find action into a single step on the board: a camera move, a walk handed to the
 * map, a tutorial step broadcast or a panel opened. The target is worked out once at the top, then
 * one switch picks the branch. Branches that go through the map, the game or the HUD test for it
 * first and do nothing while it is absent.
 */
#include "game/quests/panels/QuestPanelParts.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "game/board/UIControl.h"
#include "game/board/UIFogUnlock.h"
#include "game/board/UIMap.h"
#include "game/foundation/EventDefine.h"
#include "game/hud/UIFrameLogic.h"
#include "game/panels/UIManager.h"

void quest_panels::RunFind(FindAction action, const Quest& quest) {
  const std::string target = quest.pieceObid.empty() ? quest.descIcon : quest.pieceObid;
  UIMap* map = BoardScene::Get().map.get();
  switch (action) {
    case FindAction::CameraToPiece: PieceManager::Instance()->CameraQuickGo(target); break;
    case FindAction::NearestFogBubble: {
      const std::vector<UIFogUnlock*> bubbles = engine::FindObjectsOfType<UIFogUnlock>();
      UIGame* game = BoardScene::Get().game.get();
      // The count is tested before front() is read, as front() on an empty vector is undefined. A
      // lone bubble also ends here, with no camera move.
      if (bubbles.size() < 2 || !game) break;
      UIFogUnlock* lowest = bubbles.front();
      // With levels 3, 1, 1 the pick moves from the first bubble to the second and ends on the
      // third.
      for (UIFogUnlock* b : bubbles)
        if (b->GetLevel() <= lowest->GetLevel()) lowest = b;  // on equal levels the later one
      game->CameraMoveToPos(lowest->transform()->position());
      lowest->ShowArrow(5);
      break;
    }
    case FindAction::KillTree: if (map) map->GoToKillTree(target); break;
    case FindAction::AnyObstacle: if (map) map->GoToKillTree(""); break;
    case FindAction::CollectIngredient: if (map) map->GoToCollectIngredIent(); break;
    case FindAction::ChestTip: GameEvent::GUIDE_TASK_TIP_STEP.Broadcast(2); break;
    case FindAction::GoToChest: if (map) map->GoToChest(target); break;
    case FindAction::AnyChest: if (map) map->GoToChest(std::string()); break;
    case FindAction::OrderPanel:
      UIManager::Instance()->PushUI(ModuleEnum::UIOrderLogic, UIArgs::Value(false, 1, 0.5f));
      break;
    case FindAction::OrderPanelNow: UIManager::Instance()->OpenUI(ModuleEnum::UIOrderLogic); break;
    case FindAction::OrderPieceCamera: PieceManager::Instance()->CameraQuickGo("PR_C4"); break;
    case FindAction::Match: if (map) map->GoToMatch(); break;
    case FindAction::ShopSpecial: UIManager::Instance()->OpenUI(ModuleEnum::UIShopLogic, {6}); break;
    case FindAction::Currency:
      // The reward may be null or empty, so both are ruled out before begin() is dereferenced. The
      // first entry's key goes to the map; its amount is not used.
      if (map && quest.reward && !quest.reward->empty()) map->GoToCurrency(static_cast<int>(quest.reward->begin()->first));
      break;
    case FindAction::ShopArrow:
      if (UIFrameLogic* frame = UIFrameLogic::instance()) frame->MarketShowArrow(false);
      break;
    case FindAction::Nothing: break;
  }
}
