#pragma once
// Small fakes and readings the piece views' tests share.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <any>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/board/PieceConfigs.h"
#include "game/panels/UIBase.h"
#include "game/panels/UIManager.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/Panels.h"
#include "game/ports/Shop.h"

namespace view_test_parts {

// The clock the views' tests pin: a moment well after any saved start time.
inline constexpr int32_t kNow = 1'800'000'000;

// Numbered tips that name their number, so a test can see which one showed.
struct Tips final : Panels::Absent {
  std::optional<Tip> FindTip(int id) override { return Tip{"tip " + std::to_string(id), ""}; }
};

// Where a player short of energy was sent: the energy pack offer ("LackOfResouce" with "Energy") or the shop's
// module, whose openings are recorded by their integer arguments and closed again at once.
struct EnergyOffers {
  struct PackOffer final : Shop::Absent {
    bool IsOpenEnergyPack() override { return true; }
  };

  explicit EnergyOffers(engine::Transform* layer) {
    PanelClass shop;
    shop.name = "UIShopLogic";
    shop.create = [this, layer](const UIArgList& args) -> UIBase* {
      std::vector<int> asked;
      for (const std::any& a : args)
        if (const int* i = std::any_cast<int>(&a)) asked.push_back(*i);
      shopArgs.push_back(asked);
      auto* go = engine::GameObject::CreateWith<engine::RectTransform>("UIShop", layer);
      return go->AddComponent<UIBase>();
    };
    shop.close = [](UIBase& panel) { engine::Object::Destroy(panel.gameObject()); };
    UIManager::Instance()->SetModuleClass(ModuleEnum::UIShopLogic, shop);
    token = GameEvent::LACKOFRESOUCE.AddListener([this](const std::string& what) { lacking.push_back(what); });
  }
  ~EnergyOffers() { GameEvent::LACKOFRESOUCE.RemoveListener(token); }
  // Clears what was recorded and closes the shop.
  void Clear() {
    shopArgs.clear();
    lacking.clear();
    UIManager::Instance()->CloseUI(ModuleEnum::UIShopLogic);
  }

  std::vector<std::vector<int>> shopArgs;
  std::vector<std::string> lacking;
  PubSub::Token token{};
};

// A loot table as an ordered map, to compare with an expected one.
using Loot = std::map<std::string, int>;
inline Loot AsMap(const LootTable& table) {
  Loot out;
  for (const auto& [id, n] : table) out[id] = n;
  return out;
}

}  // namespace view_test_parts
