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
  for (auto [path, key] : {std::pair{"Panel/Title", "window.skpack.title"},
                            std::pair{"Panel/OpenBtn/Text", "window.chest.open"}}) {
    const std::string translated = GameManager::GetTranslation(key);
    if (engine::Text* text = GetTextControl(path); text && !translated.empty()) text->SetText(translated);
  }
  if (engine::Image* icon = m_ChestIcon.get()) SetImageIcon(icon, data.obid);
  engine::RectTransform* content = m_Content.get();
  engine::Transform* item = content ? content->Find(kItemTemplate) : nullptr;
  if (!item) return;  // the template names both; a panel without them shows no list
  item->gameObject()->SetActive(false);
  for (const std::string& obid : CalCanObjects(data)) {
    engine::GameObject* copy = engine::GameObject::Instantiate(item->gameObject(), content);
    copy->SetActive(true);
    if (auto* rect = copy->transformAs<engine::RectTransform>()) rect->SetSizeDelta({kItemSide, kItemSide});
    if (engine::Transform* icon = copy->transform()->Find("Icon"))
      if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) SetImageIcon(image, obid);
  }
}

void UISKPacksLogic::OnClick(const std::string& name) {
  if (name != "OpenBtn") return;
  // Opened at once, unlike the chest, which waits for its close.
  if (cb) cb();
  OnClose();
}
