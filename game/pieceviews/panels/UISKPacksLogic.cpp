/*
 * Feeds a starter pack's table row into the chest panel's display. Create stores the pack and the
 * callback, OnCreate looks the row up by the pack's id, and the row helpers of UIChestsLogic
 * supply candidates and amounts. OnCreate reads data, so Create must have filled it by then.
 */
#include "game/pieceviews/panels/UISKPacksLogic.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/board/ChestsManager.h"
#include "game/board/PieceManager.h"
#include "game/board/PieceRows.h"
#include "game/panels/IconsManager.h"
#include "game/pieceviews/panels/UIChestsLogic.h"
#include "game/panels/LayerManager.h"
#include "game/startup/GameManager.h"

UISKPacksLogic* UISKPacksLogic::Create(SKPack pack, std::function<void()> cb) {
  UISKPacksLogic* ui = CreateUI<UISKPacksLogic>(kTemplate, static_cast<int>(CoreUILayer::Popup));
  if (!ui) return nullptr;
  ui->data = std::move(pack);
  ui->cb = std::move(cb);
  return ui;
}

std::vector<std::string> UISKPacksLogic::CalCanObjects(const SKPack& pack) {
  const ChestObject* row = ChestsManager::Instance()->GetSKPack(pack.obid);
  return row ? UIChestsLogic::RowCandidates(*row) : std::vector<std::string>{};
}

void UISKPacksLogic::OnCreate() {
  // Null for an id without a row; both lists are then empty and the panel is still filled.
  const ChestObject* row = ChestsManager::Instance()->GetSKPack(data.obid);
  ShowContents("window.skpack.title", data.obid, CalCanObjects(data),
               row ? UIChestsLogic::RowAmounts(*row) : std::vector<std::string>{}, false);
}

void UISKPacksLogic::OnClick(const std::string& name) {
  if (name != "OpenBtn") return;
  // Opened at once, unlike the chest, which waits for its close.
  if (cb) cb();
  OnClose();
}
