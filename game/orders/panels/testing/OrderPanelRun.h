#pragma once
// Tests: the order panel in a panel run with the piece views (and so the ingredient purchase panel) registered,
// in a data folder of its own, on a game clock that moves only when told, over an order catalogue and a level
// table the test writes, the shipped constants and reproduction table, and a quest book that says whether the
// cooking lessons are over. The speed-up panel is a stand-in that records what it was asked.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/localization/LocalizationManager.h"
#include "game/board/PieceManager.h"
#include "game/board/PiecesReproductionManager.h"
#include "game/board/testing/MapTables.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/GameClock.h"
#include "game/orders/DataGameOrder.h"
#include "game/orders/GameOrderManager.h"
#include "game/orders/panels/UIOrderLogic.h"
#include "game/orders/testing/OrdersRun.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/testing/PieceViewRun.h"
#include "game/pieceviews/testing/TestDataFolder.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"

namespace order_panels_testing {

using orders_testing::Row;

// The cooking lessons: the quest that ends them is rewarded or not.
struct LessonQuests final : Quests::Absent {
  bool lessonsOver = true;
  bool IsQuestRewarded(std::string_view quest) override {
    return quest != UIOrderLogic::kLessonQuest || lessonsOver;
  }
};

// What the speed-up panel was asked: the seconds left and the finish it calls after the purchase.
struct SpeedUpAsk {
  int seconds = 0;
  std::function<void()> finish;
};

class OrderPanelRun : public ::testing::Test {
 protected:
  // 2026-03-10 12:00:00 UTC.
  static constexpr int kNow = 1773144000;

  OrderPanelRun() {
    GameClock::SetSource(clock);
    engine::LocalizationManager::SetTableLoader(
        [](std::string_view name) { return economy_testing::ContentTable(name); });
    PieceManager::Instance()->LoadData(board::testing::MapTables({
        {"Pieces", R"([
          {"Uid": "PR_A5", "Delay": 0, "ExchangePrice": {"Currency": "Crystals", "Amount": 2}},
          {"Uid": "PR_B5", "Delay": 0, "ExchangePrice": {"Currency": "Crystals", "Amount": 3}},
          {"Uid": "PR_C5", "Delay": 0, "ExchangePrice": {"Currency": "Crystals", "Amount": 1}}
        ])"},
        {"Obstacles", "[]"},
        {"CharacterLoot", R"({"PieceWeights": [{"Weight": 1}], "ChestWeights": [{"Weight": 1}]})"},
        {"Castle", "[]"},
        {"piecesSpawn", "[]"},
        {"EventItemTemp", "[]"},
        {"CastleExchange", "[]"},
    }));
    PiecesReproductionManager::Instance()->Init(
        [](std::string_view table) { return economy_testing::ContentTable(table); });
    ConstantsManager::Instance()->LoadFrom(economy_testing::ContentTable(ConstantsManager::kTableName));
    DataUser::Instance()->Init();
    economy::InstallPorts();  // the wallet sales are credited to
    order_panels::RegisterPanels();
    fx.run.manager->Init();
    auto quests = std::make_unique<LessonQuests>();
    lessons = quests.get();
    ports::Install<Quests>(std::move(quests));
    // The speed-up panel belongs to the piece views; here it only records the request.
    fx.run.manager->moduleTypeList[ModuleEnum::UICompleteNowLogic] = PanelClass{
        "UICompleteNowLogic",
        [this](const UIArgList& args) -> UIBase* {
          speedUps.push_back({std::any_cast<int>(args.at(0)), std::any_cast<std::function<void()>>(args.at(1))});
          return nullptr;
        },
        [](UIBase&) {}};
    Level(5);
  }

  // The player's level with a level table that unlocks nothing by weight.
  void Level(int level, const std::map<int, std::vector<std::pair<std::string, int>>>& weights = {}) {
    LevelManager::Instance()->LoadFrom(orders_testing::LevelTable(weights));
    LevelManager::Instance()->SetLevelData(10 * (level - 1) + 1);
  }
  void Catalogue(const std::vector<GameOrderObject>& rows) {
    const std::string text = engine::json::ToText(rows);
    GameOrderManager::Instance()->LoadOrderData([text](std::string_view) { return text; });
    DataGameOrder::Instance()->Init();
  }
  static void Stock(const std::string& id, int units) { DataUser::Instance()->GetDataUser().orders[id] = units; }
  static int Held(const std::string& id) {
    const auto& stock = DataUser::Instance()->GetOrderPricesList();
    const auto it = stock.find(id);
    return it == stock.end() ? -1 : it->second;
  }
  static GameOrderData& Order(const std::string& character, const std::string& uid, int startTime = 0, int castTime = 0) {
    DataGameOrder* book = DataGameOrder::Instance();
    book->InsertNewOrder(character, uid);
    GameOrderData* o = book->GetOrderByCharacterId(character);
    o->startTime = startTime;
    o->castTime = castTime;
    return *o;
  }

  UIOrderLogic* Open(const std::string& obid = {}) {
    UIArgList args;
    if (!obid.empty()) args.emplace_back(obid);
    fx.run.manager->OpenUI(ModuleEnum::UIOrderLogic, args);
    fx.run.app.Step();  // bindings, OnCreate
    fx.run.app.RunFor(0.3);
    return panel();
  }
  UIOrderLogic* panel() const { return dynamic_cast<UIOrderLogic*>(fx.run.manager->GetOpenedUI(ModuleEnum::UIOrderLogic)); }
  bool IsOpen(ModuleEnum module) const { return fx.run.manager->IsExistAndOpenedUI(module); }
  // Moves the game clock; the panel's once-a-second refresh runs on the frames stepped meanwhile.
  void Pass(double seconds) {
    clock->AdvanceSeconds(seconds);
    fx.run.app.RunFor(seconds);
  }
  void Tap(engine::Transform* control) {
    ASSERT_NE(control, nullptr);
    fx.run.Tap(control->gameObject());
    fx.run.app.Step();
  }
  static engine::Transform* Body(UIOrderLogic* p) { return p->m_ContentOrders->transform()->Find("ContentOrder"); }
  static bool Shown(engine::Transform* root, std::string_view path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t && t->gameObject()->activeInHierarchy();
  }
  static std::string TextAt(engine::Transform* root, std::string_view path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }

  TestDataFolder folder;
  PieceViewRun fx;
  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>(int64_t{kNow} * 1000);
  LessonQuests* lessons = nullptr;
  std::vector<SpeedUpAsk> speedUps;
};

}  // namespace order_panels_testing
