/*
 * Shows a currency pile's gain on a small panel and hands the click back to the pile. Create
 * places the panel and stores the pile with its two positions, OnCreate writes the gain from the
 * pile's piece row, and OnClick starts the collection from the stored positions and closes. The
 * pile can be gone by then, so it is checked before each use.
 */
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/UICollectPopup.h"
#include "game/pieceviews/UICurrency.h"
#include "game/startup/GameManager.h"

UICollectPopupLogic* UICollectPopupLogic::Create(UICurrency* currency, engine::Vector3 pos, engine::Vector3 localPos) {
  engine::Transform* canvas = pieceviews::GameCanvas();
  UICollectPopupLogic* ui = CreateUI<UICollectPopupLogic>(kTemplate, canvas);
  // Without a panel there is nothing to fill in, so callers must be ready for null.
  if (!ui) return nullptr;
  ui->currency = currency;
  ui->pos = pos;
  ui->localPos = localPos;
  ui->SetPosition(currency, 0);
  return ui;
}

void UICollectPopupLogic::SetPosition(const UICurrency* piece, float offsetY) {
  if (!piece) return;
  engine::Vector3 p = piece->transform()->localPosition();
  // 120 units above the pile, plus the caller's offset.
  p.y += 120 + offsetY;
  transform()->SetPosition(p);
}

std::string UICollectPopupLogic::GainText(Define::Currency c, int amount, std::string_view gainWord) {
  // Any currency other than CRYSTAL or MANA gets the coin.
  const char* sprite = c == Define::Currency::CRYSTAL ? "img_diamond" : c == Define::Currency::MANA ? "img_potion"
                                                                                                       : "img_coin";
  return "<sprite name=\"" + std::string(sprite) + "\">" + std::string(gainWord) + " " + std::to_string(amount);
}

void UICollectPopupLogic::OnCreate() {
  const UICurrency* pile = currency.get();
  const PieceConfig* row = pile ? PieceManager::Instance()->GetPieceById(pile->obid) : nullptr;
  if (!row) return;  // the template's text stays
  engine::Text* text = GetTextControl("Content/Border/CollectBtn/Text (TMP)");
  if (!text) return;
  const std::string gain = GameManager::GetTranslation("Gain");
  for (const auto& [kind, amount] : row->spawnResources) text->SetText(GainText(kind, amount, gain));
}

void UICollectPopupLogic::OnClick(const std::string& name) {
  if (name != "CollectBtn") return;
  if (UICurrency* pile = currency.get()) {
    // The pile lets go of the panel before collecting, as the panel closes right after.
    pile->uiCollectPopupLogic = nullptr;
    // The flights start on the interface, where the pile stood when the panel opened.
    pile->Collect(pieceviews::GameToUiPosition(pos), localPos);  // a pile without a piece row logs it and stays
  }
  OnClose();
}
