// The merge's and the loot drop's calls into the piece views.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/pieceviews/UIPiece.h"

void UIPiece::FlyInFrom(engine::Vector3 from) {
  if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0);
  SetPositionToFlyer(from);
  OnPieceFlyToGrass();
}

void UIPiece::ShowBuildHint() {
  if (UIMap* map = BoardScene::Get().map.get())
    map->StartCoroutine(map->OnWaitShowBuildTime(this), {.name = "UIMap.OnWaitShowBuildTime"});
}
