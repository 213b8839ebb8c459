#pragma once
// Tests: the codex panel in a panel run with the real main screen, the shipped piece and codex tables (a few
// pieces' gifts set to known amounts, one to experience, and rows for an event island's pieces), a fresh codex
// record and a recording wallet.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/localization/LocalizationManager.h"
#include "game/board/PieceManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/orders/CollectionManager.h"
#include "game/orders/DataCollection.h"
#include "game/orders/codexpanels/CodexPanels.h"
#include "game/orders/codexpanels/UICollectionLogic.h"
#include "game/panels/PanelContentTypes.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/rewards/testing/MainScreenRun.h"

namespace codex_panels_testing {

class CodexPanelRun : public ::testing::Test {
 protected:
  // Pieces whose gift is `kCoins` coins in these tests.
  static constexpr int kCoins = 7;
  static inline const std::vector<std::string> kCoinGifts = {"A2", "A3", "PR_A2", "PR_B2", "NPC_A1", "NPC_C2"};
  // A piece whose gift is experience, which the codex does not pay.
  static constexpr const char* kExperienceGift = "A1";
  // An event island's pieces, with coin gifts.
  static inline const std::vector<std::string> kIslandPieces = {"H_A1", "H_A2", "H_CH1"};

  CodexPanelRun() {
    struct Wallet final : PlayerRecord::Absent {
      explicit Wallet(std::vector<std::string>& credits) : credits(credits) {}
      void Credit(Define::Currency c, int amount, bool) override {
        credits.push_back(std::to_string(static_cast<int>(c)) + " " + std::to_string(amount));
      }
      std::vector<std::string>& credits;
    };
    engine::LocalizationManager::SetTableLoader(
        [](std::string_view name) { return economy_testing::ContentTable(name); });
    ports::Install<PlayerRecord>(std::make_unique<Wallet>(credits));
    SpritesManager::Instance()->Init();
    PieceManager::Instance()->LoadData([](std::string_view name) {
      std::string text = economy_testing::ContentTable(name);
      if (name != "Pieces") return text;
      engine::json::Json rows = engine::json::ParseTree(text);
      for (const std::string& id : kIslandPieces)
        rows.push_back({{"Uid", id}, {"Delay", 0}, {"UnlockBonus", engine::json::Json::array()}});
      for (auto& row : rows) {
        if (row.at("Uid") == kExperienceGift)
          row["UnlockBonus"] = engine::json::Json::array({{{"Currency", "Experience"}, {"Amount", kCoins}}});
        for (const auto* ids : {&kCoinGifts, &kIslandPieces})
          for (const std::string& id : *ids)
            if (row.at("Uid") == id)
              row["UnlockBonus"] = engine::json::Json::array({{{"Currency", "Coins"}, {"Amount", kCoins}}});
      }
      return rows.dump();
    });
    CollectionManager::Instance()->LoadData([](std::string_view name) { return economy_testing::ContentTable(name); });
    DataCollection::Instance()->Init();
  }

  // A codex entry as the record keeps it after the piece was found.
  static void Found(const std::string& obid, bool claimed = false) {
    DataCollectionSave& save = DataCollection::Instance()->dataSave;
    const Collection entry{.obid = obid, .isRewarded = claimed};
    switch (PieceManager::GetPieceTypeByKey(obid)) {
      case Define::PieceType::BUILDING: save.building.push_back(entry); break;
      case Define::PieceType::PLANT: save.plant.push_back(entry); break;
      case Define::PieceType::CHARACTER: save.character.push_back(entry); break;
      case Define::PieceType::DECORATION: save.decoration.push_back(entry); break;
      case Define::PieceType::CURRENCY: save.currency.push_back(entry); break;
      case Define::PieceType::CHEST: save.chest.push_back(entry); break;
      case Define::PieceType::RESOURCE: save.res.push_back(entry); break;
      case Define::PieceType::OBSTACLE: save.obstacle.push_back(entry); break;
      default: ADD_FAILURE() << obid << " has no list here";
    }
  }

  UICollectionLogic* Open(bool building = false) {
    auto* panel = static_cast<UICollectionLogic*>(run.manager->OpenUI(ModuleEnum::UICollectionLogic, {building}));
    EXPECT_NE(panel, nullptr);
    run.app.RunFor(0.6);  // the first tab chosen and its page built
    return panel;
  }

  // The entry objects of a page's row `r`, in order.
  static std::vector<engine::Transform*> Entries(UICollectionLogic* panel, UICollectionLogic::Page page, int r) {
    std::vector<engine::Transform*> out;
    engine::Transform* content = panel->ContentOf(page);
    if (!content || r >= content->childCount()) return out;
    engine::Transform* grid = content->GetChild(r)->Find("GridList");
    for (int i = 0; grid && i < grid->childCount(); ++i) out.push_back(grid->GetChild(i));
    return out;
  }
  static bool Shown(engine::Transform* t, std::string_view path) {
    engine::Transform* child = t ? t->Find(path) : nullptr;
    return child && child->gameObject()->activeSelf();
  }
  static bool RedPoint(UICollectionLogic* panel, UICollectionLogic::Page page) {
    return Shown(panel->TabOf(page)->transform(), "RedPoint");
  }

  struct Registered {
    Registered() {
      codex_panels::RegisterPanels();
      RegisterWidgetTemplateTypes();  // the grey look and the cards' strips
    }
  } registered;
  PanelRun run;
  MainScreenRun screen{run};
  std::vector<std::string> credits;
};

}  // namespace codex_panels_testing
