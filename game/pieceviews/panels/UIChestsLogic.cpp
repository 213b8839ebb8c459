#include "game/pieceviews/panels/UIChestsLogic.h"

#include <cctype>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"
#include "game/board/ChestsManager.h"
#include "game/board/PieceManager.h"
#include "game/board/PieceRows.h"
#include "game/foundation/EnumNames.h"
#include "game/panels/IconsManager.h"
#include "game/foundation/Utils.h"
#include "game/panels/LayerManager.h"
#include "game/startup/GameManager.h"

namespace {

std::string DigitsOf(std::string_view text) {
  std::string digits;
  for (char c : text)
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  return digits;
}

}  // namespace

UIChestsLogic* UIChestsLogic::Create(Chest chest, std::function<void()> cb) {
  UIChestsLogic* ui = CreateUI<UIChestsLogic>(kTemplate, static_cast<int>(CoreUILayer::Popup));
  if (!ui) return nullptr;
  ui->data = std::move(chest);
  ui->cb = std::move(cb);
  return ui;
}

std::vector<std::string> UIChestsLogic::RowCandidates(const ChestObject& row) {
  std::vector<std::string> out;
  PieceManager* pieces = PieceManager::Instance();
  if (row.ProductionAmount && row.ProductionAmount->Max > 0)
    for (const auto& [obid, weight] : pieces->plantLootWeight()) out.push_back(obid);
  if (row.ResourcesAmount && row.ResourcesAmount->Max > 0)
    for (const auto& [obid, weight] : pieces->resourceLootWeight()) out.push_back(obid);
  if (row.CharactersAmount && row.CharactersAmount->Max > 0)
    if (const std::string character = pieces->NextCharacter(); !character.empty())
      for (const char* level : {"1", "2", "3"}) out.push_back(character + level);
  return out;
}

std::vector<std::string> UIChestsLogic::CalCanObjects(const Chest& chest) {
  const ChestObject* row = ChestsManager::Instance()->GetChest(chest.obid);
  if (!row) return {};
  std::vector<std::string> out = RowCandidates(*row);
  for (const WeightObject& weight : row->PieceWeights) {
    if (weight.Uid.find("Main") != std::string::npos) {
      out.push_back(std::string(EnumNames::Name(chest.objType)) + DigitsOf(weight.Uid));
      continue;
    }
    std::string obid = PieceManager::Instance()->GetObidByTemplateObid(weight.Uid);
    out.push_back(obid.empty() ? weight.Uid : std::move(obid));
  }
  return out;
}

void UIChests::ShowContents(const char* titleKey, const std::string& obid, const std::vector<std::string>& pieces,
                            bool landIcons) {
  for (auto [path, key] : {std::pair{"Panel/Title", titleKey}, std::pair{"Panel/OpenBtn/Text", "window.chest.open"}}) {
    const std::string translated = GameManager::GetTranslation(key);
    if (engine::Text* text = GetTextControl(path); text && !translated.empty()) text->SetText(translated);
  }
  if (engine::Image* icon = m_ChestIcon.get()) SetImageIcon(icon, obid);
  engine::RectTransform* content = m_Content.get();
  engine::Transform* item = content ? content->Find(kItemTemplate) : nullptr;
  if (!item) return;
  item->gameObject()->SetActive(false);
  for (const std::string& piece : pieces) {
    engine::GameObject* copy = engine::GameObject::Instantiate(item->gameObject(), content);
    copy->SetActive(true);
    if (auto* rect = copy->transformAs<engine::RectTransform>()) rect->SetSizeDelta({kItemSide, kItemSide});
    if (engine::Transform* icon = copy->transform()->Find("Icon"))
      if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) {
        if (landIcons) SetLandImageIcon(image, piece);
        else SetImageIcon(image, piece);
      }
  }
}

void UIChestsLogic::OnCreate() { ShowContents("window.chest.title", data.obid, CalCanObjects(), true); }

void UIChestsLogic::OnClick(const std::string& name) {
  if (name != "OpenBtn") return;
  isOpened = true;
  OnClose();
}

void UIChestsLogic::OnClose() {
  if (UIIsClose()) return;
  AfterClose();
  // Not tied to the panel: the panel may be put away before the wait is over.
  if (isOpened) Utils::WaitFor(kOpenDelay, cb);
}
