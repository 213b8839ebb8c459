// The main screen's markers, event slots, island progress and offer buttons over fakes of the ports they read:
// each marker's gate as a table, the free energy slots by local time in a pinned zone, the token slot's three
// phases, the progress formulas with their zero cases, and the buttons made from their hidden templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/testing/TempFolder.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/text/testing/TimeZoneGuard.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/FreeEnergySlots.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/SharedRecords.h"
#include "game/foundation/Utils.h"
#include "game/hud/UIFrameLogic.h"
#include "game/hud/UIMainLoadingLogic.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIViewBase.h"
#include "game/panels/testing/PanelRun.h"
#include "game/ports/Codex.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Festival.h"
#include "game/ports/Hud.h"
#include "game/ports/Orders.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/ports/Rush.h"
#include "game/ports/Shop.h"
#include "game/ports/testing/TestTutorial.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace {

constexpr int kHour = 3600;
constexpr const char* kZone = "CET-1CEST,M3.5.0,M10.5.0/3";  // summer dates read two hours ahead of UTC

// 10 July 2024 at a local wall-clock time of the running zone.
int LocalAt(int hour, int minute, int second = 0) {
  // The conversion uses the time zone in force at the call, so a TimeZoneGuard has to exist before
  // this is used.
  engine::DateTime d;
  d.year = 2024;
  d.month = 7;
  d.day = 10;
  d.hour = hour;
  d.minute = minute;
  d.second = second;
  return Utils::DateTimeToTimeStamp(d);
}

// ---- Pure rules ------------------------------------------------------------------------------------------------

TEST(FreeEnergySlots, TheOpenSlotsWindowAndTheNextOpeningAreReadInLocalTime) {
  // Has to come before the first LocalAt, which reads the zone.
  engine::testing::TimeZoneGuard zone(kZone);
  // A slot can be claimed for 7200 s after it opens. At 09:15 the 08:00 slot is 4500 s old, which
  // leaves 2700, and 12:00 is 9900 s away. With no later slot to wait for, the next opening is
  // 08:00 tomorrow even if the list has no 08:00 slot: from 10:30 that is 21 h 30 min.
  const struct {
    const char* name;
    int hour, minute;
    std::vector<int> delays;
    std::set<int> taken;
    int claimWindow, nextOpening;
  } cases[] = {
      {"09:15: the 08:00 slot is open, 12:00 comes next", 9, 15, {8 * kHour, 12 * kHour}, {}, 7200 - 4500, 9900},
      {"the 08:00 slot was claimed", 9, 15, {8 * kHour, 12 * kHour}, {0}, 0, 9900},
      {"10:30 and a slot at 10:45: neither open nor upcoming", 10, 30, {10 * kHour + 2700}, {}, 0, 21 * kHour + 1800},
      {"a slot later in the hour is passed over for the next one", 10, 30, {10 * kHour + 2700, 14 * kHour}, {}, 0,
       3 * kHour + 1800},
      {"a slot opened exactly two hours ago has no window left", 10, 0, {8 * kHour}, {}, 0, 22 * kHour},
      {"every slot is past and claimed: 08:00 tomorrow", 20, 0, {8 * kHour, 12 * kHour}, {0, 1}, 0, 12 * kHour},
      {"of two open slots the later one's window counts", 13, 0, {12 * kHour, 12 * kHour + 1800}, {}, 5400, 19 * kHour},
  };
  for (const auto& c : cases) {
    // The callback receives a slot's index in the delays, not its time, so taken holds indices.
    const FreeEnergyTimes t =
        FreeEnergySlotTimes(LocalAt(c.hour, c.minute), c.delays, [&c](int i) { return c.taken.count(i) > 0; });
    EXPECT_EQ(t.claimWindow, c.claimWindow) << c.name;
    EXPECT_EQ(t.nextOpening, c.nextOpening) << c.name;
  }
  // The same instant read in UTC is two hours earlier: 07:15, before the first slot.
  const int instant = LocalAt(9, 15);
  // The instant was computed under kZone, so this guard changes only how it is read. From 07:15 to
  // the 08:00 slot is 45 minutes, or 2700 s.
  engine::testing::TimeZoneGuard utc("UTC0");
  const FreeEnergyTimes t = FreeEnergySlotTimes(instant, {8 * kHour, 12 * kHour}, [](int) { return false; });
  EXPECT_EQ(t.claimWindow, 0);
  EXPECT_EQ(t.nextOpening, 2700);
}

TEST(OrderTipGate, TheOrderRedPointWaitsForTheTutorialUnlessTheFourthFogAreaIsOpenByLevel) {
  using G = UIFrameLogic::OrderTipGate;
  using F = G::Fog;
  // The gate is a plain value, so no screen or port is needed. At step 12 the fog entry decides:
  // with {8, 0}, level 5 is too low and level 8 is enough, while the 3 in {1, 3} keeps the area
  // closed although level 8 is past 1. A missing entry keeps the gate shut at level 50 too.
  const struct {
    const char* name;
    G gate;
    bool open;
  } cases[] = {
      {"the tutorial is finished", {.guideFinished = true}, true},
      {"step 13 with no PR_C5 on the board", {.guideStep = 13}, true},
      {"step 13 with a PR_C5 on the board", {.guideStep = 13, .boardHasPrC5 = true}, false},
      {"step 18", {.guideStep = 18, .boardHasPrC5 = true}, true},
      {"step 12, Fog 4_1 still locked by level", {.guideStep = 12, .fog41 = F{8, 0}, .level = 5}, false},
      {"step 12, the level opens Fog 4_1", {.guideStep = 12, .fog41 = F{8, 0}, .level = 8}, true},
      {"Fog 4_1 waits for a character", {.guideStep = 12, .fog41 = F{1, 3}, .level = 8}, false},
      {"no Fog 4_1 area at all", {.guideStep = 12, .level = 50}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.gate.Open(), c.open) << c.name;
}

TEST(TokenProgress, TheCurrentStepShowsWhatItHasOfWhatItNeeds) {
  // The token is a running total and each cost belongs to one step. With 25 tokens, the first step
  // takes 10 and leaves 15 of the next 20, so the fill is 0.75. With 30, the steps of 10 and 20
  // are both paid and the third starts at 0/30.
  const struct {
    const char* name;
    int token;
    std::vector<int> costs;
    int records;
    std::string text;
    float fill;
  } cases[] = {
      {"step 0 passed, step 1 current", 25, {10, 20, 30, 25}, 1, "15/20", 0.75f},
      {"nothing gathered yet", 0, {10, 20}, 0, "0/10", 0},
      {"exactly on a step's cost moves to the next", 30, {10, 20, 30}, 2, "0/30", 0},
      {"every step passed", 70, {10, 20, 30}, 2, "", 1},
      {"every step recorded", 70, {10, 20, 30}, 3, "", 1},
      {"a step costing nothing is passed on the way", 4, {0, 10}, 0, "4/10", 0.4f},
      {"only free steps, none recorded: done, never 0/0", 0, {0, 0}, 0, "", 1},
      {"no step list: empty", 12, {}, 0, "", 0},
  };
  for (const auto& c : cases) {
    // Finished steps and a missing step list both give an empty text; only the fill tells them
    // apart, 1 against 0.
    const UIFrameLogic::StepProgress p = UIFrameLogic::TokenProgress(c.token, c.costs, c.records);
    EXPECT_EQ(p.text, c.text) << c.name;
    EXPECT_FLOAT_EQ(p.fill, c.fill) << c.name;
  }
}

TEST(IslandProgress, AreasAndSpecialChestsMakeUpNinetyPercentAndTheSuperChestTheRest) {
  // Without a chest table the areas alone scale to nine tenths: 4 of 10 gives 0.4 * 0.9 = 0.36.
  // The super chest gives 1 whatever the other counts are. Zero areas must give 0 and not a
  // division by zero.
  const struct {
    const char* name;
    int areas, cleared, chests, completed;
    bool superChest;
    float value;
  } cases[] = {
      {"4 of 10 areas, no chest table", 10, 4, 0, 0, false, 0.36f},
      {"4 of 10 areas, 2 of 5 chests", 10, 4, 5, 2, false, 0.1f + 0.7f * 0.4f},
      {"every area cleared is nine tenths", 10, 10, 0, 0, false, 0.9f},
      {"past nine tenths shows full", 10, 10, 2, 2, false, 1},
      {"the super chest fills it", 10, 1, 5, 0, true, 1},
      {"an island without areas is empty", 0, 0, 0, 0, false, 0},
      {"an island without areas and its super chest taken is full", 0, 0, 0, 0, true, 1},
  };
  // Compared with a tolerance because the expected values are products of rounded floats.
  for (const auto& c : cases)
    EXPECT_NEAR(UIFrameLogic::IslandProgress(c.areas, c.cleared, c.chests, c.completed, c.superChest), c.value, 1e-6f)
        << c.name;
}

// ---- Fakes of the ports the markers read -----------------------------------------------------------------------

struct DailyQuests final : Quests::Absent {
  // The defaults of this and the other fakes mean that nothing waits. The gate table relies on
  // that when it resets a fake by assigning {} to it.
  bool completed = false;
  bool HasCompletedDailyQuest() override { return completed; }
};
// Each flag becomes an optional character id: set gives a name, clear gives nullopt. The two are
// independent, so a test can have both kinds of order at once.
struct OrderBook final : Orders::Absent {
  bool ready = false, makeable = false;
  std::optional<std::string> OrderWithNoReward() override { return ready ? std::optional<std::string>("NPC_A") : std::nullopt; }
  std::optional<std::string> OrderCanMake() override { return makeable ? std::optional<std::string>("NPC_B") : std::nullopt; }
};
// Stands for the main codex. Island answers a method of the same name from its own flag, which
// lets a test tell which of the two the screen asked.
struct Gifts final : Codex::Absent {
  bool waiting = false;
  bool CollectionNotReward() override { return waiting; }
};
struct Island final : EventIsland::Absent {
  bool codexWaiting = false;
  Land land;
  // nullopt means that the island has no chest table, which is different from a table with no
  // chests in it.
  std::optional<std::vector<std::string>> chests;
  // guide is returned in order. found and standing are the ids for which HasIslandCollection and
  // StandsOnIsland answer yes.
  std::vector<std::string> guide, found, standing;
  // One entry per exchange tab. nullopt means that no rule can be drawn, while an empty vector is
  // a rule without needs.
  std::optional<std::vector<Need>> rules[2];
  std::map<std::string, int> pieces;
  bool CollectionNotReward() override { return codexWaiting; }
  Land CurrentLand() override { return land; }
  std::optional<std::vector<std::string>> SpecialChests(const std::string&) override { return chests; }
  std::vector<std::string> ExchangeGuide() override { return guide; }
  bool HasIslandCollection(const std::string& obid) override {
    return std::find(found.begin(), found.end(), obid) != found.end();
  }
  bool StandsOnIsland(const std::string& obid) override {
    return std::find(standing.begin(), standing.end(), obid) != standing.end();
  }
  // The range check keeps a tab outside 0 and 1 from reading past the array.
  std::optional<std::vector<Need>> ExchangeNeeds(int tab) override { return tab >= 0 && tab < 2 ? rules[tab] : std::nullopt; }
  // Looks the id up first, because operator[] alone would insert an entry for an unknown piece.
  int PieceNumByObid(const std::string& obid) override { return pieces.count(obid) ? pieces[obid] : 0; }
};
// processed counts the DataProcess calls, so a test can show that a phase's end moves the schedule
// on exactly once, or not at all.
struct Rushes final : Rush::Absent {
  Slot activity, event;
  bool rewardWaiting = false;
  int processed = 0;
  Slot ActivitySlot() override { return activity; }
  Slot EventSlot() override { return event; }
  bool CheckStepRewardState(const std::string&) override { return rewardWaiting; }
  void DataProcess() override { ++processed; }
};
// A slot counts as taken by its index in slots. nullopt slots mean that there is no free-energy
// list at all.
struct Market final : Shop::Absent {
  std::optional<std::vector<int>> slots;
  std::set<int> taken;
  std::vector<MarketItem> special;
  std::vector<Offer> offers;
  std::map<std::string, SpecialOfferState> cards;
  std::optional<std::vector<int>> FreeEnergySlots() override { return slots; }
  bool IsSlotTaken(int index) override { return taken.count(index) > 0; }
  std::vector<MarketItem> MainSpecial() override { return special; }
  std::vector<Offer> ActiveOffers() override { return offers; }
  // A uid that is not in cards gives nullopt, so a test lists just the cards it wants known.
  std::optional<SpecialOfferState> SpecialOfferItem(const std::string& uid) override {
    auto it = cards.find(uid);
    return it == cards.end() ? std::nullopt : std::optional<SpecialOfferState>(it->second);
  }
};
struct Festivals final : Festival::Absent {
  Current current;
  Current CurrentFestival() override { return current; }
};

// An empty panel: the tests check that a module was opened and with which arguments, not what it
// shows.
class Opened final : public UIViewBase {};

constexpr const char* kIsland = "Halloween_event";

// The main screen over the panel framework, at 09:15 local time on a summer day, with every port it reads faked.
class MainScreenMarkers : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the panel framework starts, so that what is saved during the run goes to the
    // temporary folder.
    engine::Application::SetPersistentDataPath(folder.path());
    run.emplace();
    RegisterHudPanels();
    LevelManager::Instance()->LoadFrom(economy_testing::ContentTable(LevelManager::kTableName));
    // The island lists three characters in NPCList; the "1/3" expected on the exchange button
    // depends on that length.
    GameManager::Instance()->InitWithActivities(
        R"([{"Name": "Main"}, {"Name": "Halloween_event", "TokenImage": "img_token_halloween", "NPCIcon": "NPC_H",)"
        R"( "NPCList": ["NPC_H1", "NPC_H2", "NPC_H3"], "TargetReward": [{"Item": "CH_H1", "Num": 1}]}])");
    // The zone member is constructed before SetUp runs, so 09:15 here is local time in kZone.
    clock = std::make_shared<ManualGameClock>();
    GameClock::SetSource(clock);
    clock->SetUnixSeconds(LocalAt(9, 15));
    // The tutorial and the ports are installed before the screen is created, so it meets the fakes
    // from its first read.
    tutorial = &TestTutorial::Install();
    quests = Install<Quests, DailyQuests>();
    orders = Install<Orders, OrderBook>();
    codex = Install<Codex, Gifts>();
    island = Install<EventIsland, Island>();
    rush = Install<Rush, Rushes>();
    shop = Install<Shop, Market>();
    festival = Install<Festival, Festivals>();
    // Modules the screen may open are bound to the recording panel instead of their real classes.
    for (ModuleEnum m : {ModuleEnum::UIPurchasePackageLogic, ModuleEnum::UIPurchaseDiamondCardLogic,
                         ModuleEnum::UIPurchaseWelfareEntranceLogic, ModuleEnum::UIChangePanelLogic})
      Bind(m);
    hud = UIFrameLogic::Create();
    ASSERT_NE(hud, nullptr);
    run->app.Step();
  }
  // GameManager is shared between tests, so a test that ended on the island must not leave the
  // next one there.
  void TearDown() override { GameManager::Instance()->currentLandName = "Main"; }

  template <class Port, class Fake>
  Fake* Install() {
    // Ownership passes to the port table and the fixture keeps a plain pointer for steering the
    // fake. That pointer must not be used once another implementation is installed for the same
    // port.
    auto made = std::make_unique<Fake>();
    Fake* out = made.get();
    ports::Install<Port>(std::move(made));
    return out;
  }
  // Registers a panel class that records each opening in opened. The lambda captures the fixture,
  // so panels must not be created after it is gone.
  void Bind(ModuleEnum module) {
    PanelClass pc;
    pc.name = "Opened";
    pc.create = [this, module](const UIArgList& args) -> UIBase* {
      std::string text;
      // Joins the string arguments with commas and skips other types: "pack_b" and "click_icon"
      // become "pack_b,click_icon".
      for (const std::any& a : args)
        if (const std::string* s = std::any_cast<std::string>(&a)) text += (text.empty() ? "" : ",") + *s;
      opened.emplace_back(module, text);
      // The framework gets a real object back, named after its module and placed under the Popup
      // layer.
      auto* go = engine::GameObject::CreateWith<engine::RectTransform>(
          std::string(Modules::Name(module)), LayerManager::Instance()->GetTransformLayer(CoreUILayer::Popup));
      return go->AddComponent<Opened>();
    };
    // The cast holds because the create function above builds nothing but Opened.
    pc.close = [](UIBase& panel) { static_cast<Opened&>(panel).OnClose(); };
    run->manager->SetModuleClass(module, pc);
  }

  // A missing path fails the test but still returns null, so the helpers below can go on and
  // report their own fallback value.
  engine::GameObject* At(engine::Component* control, const std::string& path) {
    engine::Transform* t = control ? control->transform()->Find(path) : nullptr;
    EXPECT_NE(t, nullptr) << (control ? control->gameObject()->name() : "?") << "/" << path;
    return t ? t->gameObject() : nullptr;
  }
  bool Shown(engine::Component* control, const std::string& path) {
    engine::GameObject* go = At(control, path);
    // Reads the object's own flag: a marker counts as shown even when its button is hidden by a
    // parent.
    return go && go->activeSelf();
  }
  std::string TextAt(engine::Component* control, const std::string& path) {
    engine::GameObject* go = At(control, path);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    // The placeholder keeps a missing Text component apart from a label that is really empty.
    return text ? text->text() : "<no text>";
  }
  float FillAt(engine::Component* control, const std::string& path) {
    engine::GameObject* go = At(control, path);
    auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
    // -1 lies outside the 0 to 1 range of a fill, so a missing image cannot match an expected
    // value.
    return image ? image->fillAmount() : -1;
  }
  // Null counts as not active.
  static bool Active(engine::Component* control) { return control && control->gameObject()->activeSelf(); }

  // Every marker of the feature buttons that shows, as "<button>/<marker>".
  std::vector<std::string> ShownMarkers() {
    // The result follows the order of this table, and the tests compare it exactly. Expected lists
    // must use the same order, and an extra marker fails a case just as a missing one does.
    const struct {
      const char* button;
      engine::Component* control;
      std::vector<const char*> markers;
    } buttons[] = {
        {"Daily", hud->m_Daily.get(), {"GreenPoint", "RedPoint", "effects_UIbtnbgglow"}},
        {"Order", hud->m_Order.get(), {"GreenPoint", "RedPoint", "effects_UIbtnbgglow"}},
        {"Collection", hud->m_Collection.get(), {"RedPoint", "effects_UIbtnbgglow"}},
        {"Shop", hud->m_Shop.get(), {"RedPoint", "effects_UIbtnbgglow"}},
        {"Energy", hud->m_Energy.get(), {"RedPoint", "EnergyBubbleTip"}},
        {"Travel", hud->m_Travel.get(), {"RedPoint"}},
    };
    std::vector<std::string> shown;
    for (const auto& b : buttons)
      for (const char* marker : b.markers)
        if (Shown(b.control, marker)) shown.push_back(std::string(b.button) + "/" + marker);
    return shown;
  }
  // Goes through the events and not direct calls, so the screen's subscriptions are tested too.
  // The energy button has no event of its own here; its markers follow SHOP_REDPOINT.
  void EvaluateAll() {
    GameEvent::QUEST_DAILY_REDPOINT.Broadcast();
    GameEvent::ORDER_REDPOINT.Broadcast();
    GameEvent::COLLECTION_REDPOINT.Broadcast();
    GameEvent::SHOP_REDPOINT.Broadcast();
    GameEvent::TRAVEL_REDPOINT.Broadcast();
  }
  // Only the id is filled in; the other fields keep their defaults.
  static Tutorial::Step Step(int id) {
    Tutorial::Step step;
    step.id = id;
    return step;
  }
  // Changes the land's name and nothing else. A test that needs the island's layout also calls
  // SwapEventLand.
  static void GoTo(const char* land) { GameManager::Instance()->currentLandName = land; }

  // Declared first, so it is set up before the other members and released after them; the zone
  // holds for the whole life of the fixture.
  engine::testing::TimeZoneGuard zone{kZone};
  engine::testing::TempFolder folder;
  // An optional, because the framework may start only after SetUp has set the data path. Being
  // declared after folder, it is torn down before the folder.
  std::optional<PanelRun> run;
  std::shared_ptr<ManualGameClock> clock;
  UIFrameLogic* hud = nullptr;
  TestTutorial* tutorial = nullptr;
  DailyQuests* quests = nullptr;
  OrderBook* orders = nullptr;
  Gifts* codex = nullptr;
  Island* island = nullptr;
  Rushes* rush = nullptr;
  Market* shop = nullptr;
  Festivals* festival = nullptr;
  // Openings in the order they happened, each with its joined string arguments.
  std::vector<std::pair<ModuleEnum, std::string>> opened;
};

using Markers = std::vector<std::string>;

TEST_F(MainScreenMarkers, EachButtonsMarkersFollowTheirGate) {
  // Each case changes only what differs from the quiet state the loop restores, then lists exactly
  // the markers that must show. The cooked-order case sets both order flags to prove that green
  // wins over red.
  const struct {
    const char* name;
    std::function<void()> arrange;
    Markers shown;
  } cases[] = {
      {"nothing waits", {}, {}},
      {"a daily quest waits for its reward", [this] { quests->completed = true; },
       {"Daily/GreenPoint", "Daily/effects_UIbtnbgglow"}},
      {"a cooked order waits, and hides the red point of another", [this] { orders->ready = orders->makeable = true; },
       {"Order/GreenPoint", "Order/effects_UIbtnbgglow"}},
      {"an order's ingredients are in stock", [this] { orders->makeable = true; }, {"Order/RedPoint"}},
      {"in stock at tutorial step 12, with no Fog 4_1 open", [this] {
         orders->makeable = true;
         tutorial->finished = false;
         tutorial->step = Step(12);
       }, {}},
      {"in stock at tutorial step 18", [this] {
         orders->makeable = true;
         tutorial->finished = false;
         tutorial->step = Step(18);
       }, {"Order/RedPoint"}},
      {"the main codex has a gift", [this] { codex->waiting = true; }, {"Collection/RedPoint"}},
      {"on an island the main codex's gift does not count", [this] { codex->waiting = true; GoTo(kIsland); }, {}},
      {"on an island the island's codex decides", [this] { island->codexWaiting = true; GoTo(kIsland); },
       {"Collection/RedPoint"}},
      {"island loot waits to go home", [this] { rush->event.eventLooks = 2; }, {"Travel/RedPoint"}},
      {"a free market chest is left", [this] { shop->special = {{1, 1, "CH_Free", 0}}; }, {"Shop/RedPoint"}},
      {"the free market chest was bought", [this] { shop->special = {{1, 1, "CH_Free", 1}, {2, 5, "A1", 0}}; }, {}},
      {"an open energy slot", [this] { shop->slots = {{8 * kHour}}; }, {"Shop/RedPoint", "Energy/RedPoint"}},
      {"an open energy slot during the tutorial", [this] { shop->slots = {{8 * kHour}}; tutorial->finished = false; },
       {}},
      {"an open energy slot while the free big pack is held", [this] {
         shop->slots = {{8 * kHour}};
         DataUser::Instance()->GetDataUser().freebigEnergyPack = true;
       }, {}},
      {"an open energy slot on an island", [this] { shop->slots = {{8 * kHour}}; GoTo(kIsland); }, {}},
  };
  // A popup limit of 0 keeps the energy bubble out of these cases, so an open slot yields just the
  // two red points.
  ConstantsManager::Instance()->LoadFrom(R"([{"Key": "FreeEnergyPopupCount", "Value": "0"}])");
  for (const auto& c : cases) {
    *quests = {};
    *orders = {};
    *codex = {};
    // Only this flag is put back, as it is the one part of the island that the table changes.
    island->codexWaiting = false;
    rush->event = {};
    *shop = {};
    // A finished tutorial with no step is the starting point; cases that test the tutorial gate
    // override one or both.
    tutorial->finished = true;
    tutorial->step.reset();
    // Holding the free big pack hides the energy markers, so both pack flags are cleared before
    // each case.
    DataUser::Instance()->GetDataUser().freebigEnergyPack = false;
    DataUser::Instance()->GetDataUser().freeScratchEnergyPack = false;
    GoTo("Main");
    // The first case has no arrange function, and calling an empty std::function would throw.
    if (c.arrange) c.arrange();
    EvaluateAll();
    EXPECT_EQ(ShownMarkers(), c.shown) << c.name;
  }
}

TEST_F(MainScreenMarkers, AnExchangeRuleIsTradeableWhenTheIslandHoldsEveryNeed) {
  using N = EventIsland::Need;
  // The stock used by the whole table: two H_A3 and one H_B2. Needing two H_A3 is met and needing
  // three is not; in a rule with two needs, one shortfall is enough to refuse it.
  island->pieces = {{"H_A3", 2}, {"H_B2", 1}};
  const struct {
    const char* name;
    std::optional<std::vector<N>> needs;
    bool tradeable;
  } cases[] = {
      {"no rule can be drawn", std::nullopt, false},
      {"a rule without needs", std::vector<N>{}, false},
      {"one need met", std::vector<N>{{"H_A3", 2}}, true},
      {"one need short", std::vector<N>{{"H_A3", 3}}, false},
      {"two needs, only one met", std::vector<N>{{"H_A3", 2}, {"H_B2", 2}}, false},
      {"two needs, both met", std::vector<N>{{"H_A3", 1}, {"H_B2", 1}}, true},
  };
  for (const auto& c : cases) {
    // Only tab 1 is filled, so the check on tab 0 after the loop also shows that the argument
    // picks the rule. A rule with an empty list must be refused, although "every need is met"
    // would hold for it.
    island->rules[1] = c.needs;
    EXPECT_EQ(UIFrameLogic::RefreshRedPoint(1), c.tradeable) << c.name;
  }
  EXPECT_FALSE(UIFrameLogic::RefreshRedPoint(0)) << "rule A has none";
}

TEST_F(MainScreenMarkers, AnOpenEnergySlotShowsTheBubbleUpToItsLimitAndOneTimerWaitsForTheWindowsEnd) {
  // One popup in total, shown for 30 s. The second evaluation below must therefore show the red
  // points without the bubble.
  ConstantsManager::Instance()->LoadFrom(
      R"([{"Key": "FreeEnergyPopupCount", "Value": "1"}, {"Key": "FreeEnergyPopupDelay", "Value": "30"}])");
  DataUser::Instance()->GetDataUser().freebigEnergyPack = false;
  DataUser::Instance()->GetDataUser().freeScratchEnergyPack = false;
  shop->slots = {{8 * kHour, 12 * kHour}};
  hud->ProcessShopRedPoint();
  EXPECT_EQ(ShownMarkers(), (Markers{"Shop/RedPoint", "Energy/RedPoint", "Energy/EnergyBubbleTip"}));
  EXPECT_EQ(DataUser::Instance()->GetFreeEnergyPopupCount(), 1);
  // Kept so that the test can later tell a replaced timer from one that was merely left running.
  const int first = hud->shopDelayRewardTimerId;
  EXPECT_TRUE(TimerManager::IsExist(first));
  // Half a second past the 30 s delay, so the timer has certainly fired.
  run->app.RunFor(30.5);
  EXPECT_FALSE(Shown(hud->m_Energy.get(), "EnergyBubbleTip")) << "the bubble goes after its delay";

  hud->ProcessShopRedPoint();
  EXPECT_EQ(ShownMarkers(), (Markers{"Shop/RedPoint", "Energy/RedPoint"})) << "the limit is reached";
  EXPECT_EQ(DataUser::Instance()->GetFreeEnergyPopupCount(), 1);
  EXPECT_FALSE(TimerManager::IsExist(first)) << "the earlier window timer was replaced";
  EXPECT_TRUE(TimerManager::IsExist(hud->shopDelayRewardTimerId));

  // Two seconds before the window closes; its timer evaluates again, and then the marker goes.
  int evaluations = 0;
  // Added after the direct calls, so it counts just the broadcast made when the window timer
  // fires.
  GameEvent::SHOP_REDPOINT.AddListener([&evaluations] { ++evaluations; });
  // The 08:00 slot closes at 10:00, so evaluating at 09:59:58 starts a timer of 2 s.
  clock->SetUnixSeconds(LocalAt(9, 59, 58));
  hud->ProcessShopRedPoint();
  // The clock is moved to the closing time by hand before the timers run. When the 2 s timer fires
  // within the 2.5 s, the new evaluation reads a closed window and clears the markers.
  clock->SetUnixSeconds(LocalAt(10, 0, 0));
  run->app.RunFor(2.5);
  EXPECT_EQ(evaluations, 1);
  EXPECT_EQ(ShownMarkers(), Markers{});
  EXPECT_TRUE(TimerManager::IsExist(hud->shopDelayTimerId)) << "the 12:00 slot's opening is awaited";
}

TEST_F(MainScreenMarkers, TheTokenSlotShowsItsPreviewItsStepsWhileActiveAndItsEnd) {
  const int now = LocalAt(9, 15);
  engine::RectTransform* token = hud->m_ActivityToKen.get();
  // The preparation end lies 90000 s ahead, which is 25 hours and reads "1d 01h".
  rush->activity = {.currentRush = "Chest", .eventType = "Main", .delayPrepareTime = now + 90000};
  hud->HideOrShowActivityToken(true);
  EXPECT_TRUE(Active(token));
  GameEvent::TOKEN_ICON_UPDATED.Broadcast();
  run->app.Step();
  EXPECT_EQ(TextAt(token, "Image/Text (1)"), "1d 01h") << "preview";
  EXPECT_EQ(TextAt(token, "progress/Text"), GameManager::GetTranslation("window.event.token.preview.countdown"));
  EXPECT_FLOAT_EQ(FillAt(token, "progress/Image"), 0);
  // The preview has two seconds left and the run lasts three, so its end falls inside the run;
  // DataProcess must still not be called.
  rush->activity.delayPrepareTime = now + 2;
  hud->UpdateActivityToken();
  run->app.RunFor(3);
  EXPECT_EQ(rush->processed, 0) << "the preview only counts down";

  // Assigning a whole new slot also clears the preparation time, which is what takes the slot out
  // of its preview. 5400 s read "01:30", and 25 tokens pay the first 10 and leave 15 of 20.
  rush->activity = {.currentRush = "Chest", .eventType = "Main", .delayActivityEndTime = now + 5400, .token = 25,
                    .stepRewards = 1, .stepCosts = {10, 20, 30, 25}};
  rush->rewardWaiting = true;
  hud->UpdateActivityToken();
  run->app.Step();
  EXPECT_EQ(TextAt(token, "Image/Text (1)"), "01:30") << "active";
  EXPECT_EQ(TextAt(token, "progress/Text"), "15/20");
  EXPECT_FLOAT_EQ(FillAt(token, "progress/Image"), 0.75f);
  EXPECT_TRUE(Shown(token, "effects_UIbtnbgglow")) << "a step reward waits";
  auto* animator = At(token, "ActivityToKenBtn/effects_ActivityToKen")->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  // The state name is compared letter for letter, so it has to stay spelled as it is in the
  // animator.
  EXPECT_EQ(animator->currentStateName(), "Avtivity");
  // The same two-second end within a three-second run as for the preview, but in the active phase
  // it has to call DataProcess.
  rush->activity.delayActivityEndTime = now + 2;
  hud->UpdateActivityToken();
  run->app.RunFor(3);
  EXPECT_EQ(rush->processed, 1) << "the end of the active phase moves the schedule on, once";

  // With no time set the slot counts as ended: zero time, no step text and a full bar. One
  // UpdateEventToken call has to fill both the main screen's button and the island's.
  rush->event = {.currentRush = kIsland, .eventType = "EventIsland"};
  hud->UpdateEventToken();
  for (engine::RectTransform* button : {hud->m_EventToKen.get(), hud->m_EventActivityToKen.get()}) {
    EXPECT_EQ(TextAt(button, "Image/Text (1)"), "00:00") << "ended";
    EXPECT_EQ(TextAt(button, "progress/Text"), "");
    EXPECT_FLOAT_EQ(FillAt(button, "progress/Image"), 1);
  }
}

TEST_F(MainScreenMarkers, TheIslandsLayoutSwapsTheBarsAndItsProgressAndGuideComeFromTheIsland) {
  rush->event = {.currentRush = kIsland, .eventType = "EventIsland"};
  // The land's name is set before the swap, so the layout and the values read with it belong to
  // the same land.
  GoTo(kIsland);
  hud->SwapEventLand();
  for (engine::Component* c : {hud->m_EventActivityToKen.get(), hud->m_EventEnergy.get(), hud->m_EventExchange.get(),
                               hud->m_UnlockedProgress.get()})
    EXPECT_TRUE(Active(c)) << c->gameObject()->name();
  for (engine::Component* c : std::vector<engine::Component*>{hud->m_UserLevel.get(), hud->m_Energy.get(),
                                                              hud->m_Mana.get(), hud->m_Worker.get(), hud->m_Order.get(),
                                                              hud->m_Left.get(), hud->m_Remove.get()})
    EXPECT_FALSE(Active(c)) << c->gameObject()->name();

  // 4 of 10 areas with no chest table give 0.4 * 0.9 = 0.36, shown with two decimals.
  island->land = {.clearedAreaCount = 4, .areaCount = 10};
  // The guide is read in order: H_A1 is already found, so H_A2 becomes the item to look for.
  island->guide = {"H_A1", "H_A2"};
  island->found = {"H_A1"};
  // Sent as an event to show that clearing fog refreshes both the progress bar and the guide.
  GameEvent::LAND_FOG_CLEARED.Broadcast(std::string("Fog 2"));
  EXPECT_EQ(TextAt(hud->m_UnlockedProgress.get(), "progress/Text"), "36.00 %");
  EXPECT_NEAR(FillAt(hud->m_UnlockedProgress.get(), "progress/Image"), 0.36f, 1e-6f);
  EXPECT_EQ(hud->EventGuideItem, "H_A2") << "the first guide item the island's codex lacks";
  EXPECT_TRUE(Active(hud->m_EventGuide.get()));

  // NPC_H2 is the second of the three names in NPCList, and the label expected for it is "1/3".
  island->standing = {"NPC_H2"};
  // Tab 0 needs one H_A3 and the island holds one, so the exchange is possible and its red point
  // shows.
  island->rules[0] = std::vector<EventIsland::Need>{{"H_A3", 1}};
  island->pieces = {{"H_A3", 1}};
  GameEvent::REFRESH_EVENT_CHANGE_PROGRESS.Broadcast();
  EXPECT_EQ(TextAt(hud->m_EventExchange.get(), "Image/Number"), "1/3");
  EXPECT_TRUE(Shown(hud->m_EventExchange.get(), "RedPoint"));
  EXPECT_TRUE(hud->mIsShowEventGuideArrow);
  EXPECT_EQ(hud->index, 1) << "the exchange panel is queued once in the run";
  // The rule can still be met, so the button's disappearance is due to the missing character
  // alone.
  island->standing.clear();
  hud->UpdateChangeProgress();
  EXPECT_FALSE(Active(hud->m_EventExchange.get())) << "no exchange character stands on the island";

  // Leaving the island has to undo the swap: the island's token goes, and the order and energy
  // buttons return.
  GoTo("Main");
  hud->SwapEventMainLand();
  EXPECT_FALSE(Active(hud->m_EventActivityToKen.get()));
  EXPECT_TRUE(Active(hud->m_Order.get()));
  EXPECT_TRUE(Active(hud->m_Energy.get()));
}

TEST_F(MainScreenMarkers, WithAbsentEventsAndShopTheSlotsAndOfferButtonsStayHidden) {
  // These replace the fixture's fakes, so rush, shop and festival must not be used in the rest of
  // this test.
  ports::Install<Rush>(std::make_unique<Rush::Absent>());
  ports::Install<Shop>(std::make_unique<Shop::Absent>());
  ports::Install<Festival>(std::make_unique<Festival::Absent>());
  // Sends the game start and the refresh events, so the buttons are hidden by their own checks and
  // not merely untouched.
  PubSub::Broadcast(EventDefine::GAME_START);
  GameEvent::TOKEN_ICON_UPDATED.Broadcast();
  GameEvent::FESTIVAL_LIMIT_STATE_UPDATE.Broadcast();
  GameEvent::UPDATE_PACKAGE_LIST.Broadcast();
  run->app.Step();
  for (engine::Component* c : {hud->m_ActivityToKen.get(), hud->m_EventToKen.get(), hud->m_EventActivityToKen.get(),
                               hud->m_ActivityGrowWildly.get(), hud->m_ActivityMasterChef.get(), hud->m_Travel.get(),
                               hud->m_SpecialOfferFrame.get()})
    EXPECT_FALSE(Active(c)) << c->gameObject()->name();
  EXPECT_EQ(hud->m_PurchasePackageBtnList->transform()->childCount(), 1) << "only the hidden template";
}

// Lists a container's children in order, without the template named by skip. Children marked for
// destruction are left out because they can stay attached until a later frame.
std::vector<std::string> ChildNames(engine::Component* container, const char* skip) {
  std::vector<std::string> names;
  for (int i = 0; i < container->transform()->childCount(); ++i) {
    engine::GameObject* child = container->transform()->GetChild(i)->gameObject();
    if (child->name() != skip && !child->IsMarkedForDestroy()) names.push_back(child->name());
  }
  return names;
}

TEST_F(MainScreenMarkers, OfferPackButtonsAreKeptAcrossRefreshesAndGoWithTheirOffer) {
  const int now = LocalAt(9, 15);
  engine::RectTransform* list = hud->m_PurchasePackageBtnList.get();
  // Both offers start now: pack_a runs for 3600 s, while pack_b has a duration of 0 and so gets no
  // countdown.
  shop->offers = {{"pack_a", "img_pack_a", 3600, "key_a", now}, {"pack_b", "img_pack_b", 0, "key_b", now}};
  hud->ProcessPurchasePackageBtnList();
  // The second call has to find the buttons of the first and keep them; duplicates would show in
  // the names or in the countdown count.
  hud->ProcessPurchasePackageBtnList();
  EXPECT_EQ(ChildNames(list, "PurchasePackageBtn"), (std::vector<std::string>{"pack_a", "pack_b"}));
  EXPECT_EQ(hud->delayObjects.size(), 1u) << "one countdown, kept";
  EXPECT_TRUE(Shown(list, "pack_a/Image"));
  EXPECT_FALSE(Shown(list, "pack_b/Image")) << "no countdown without a duration";
  // A step of 0 redraws the countdown without letting time pass, so the full 3600 s read "01:00".
  hud->UpdateTime(0);
  EXPECT_EQ(TextAt(list, "pack_a/Image/Time"), "01:00");

  // The braces copy the old second offer into a new list before the assignment replaces the
  // vector, so reading from the vector being assigned is fine. pack_a drops out, pack_b stays and
  // pack_c is new.
  shop->offers = {shop->offers[1], {"pack_c", "img_pack_c", 60, "key_c", now}};
  hud->ProcessPurchasePackageBtnList();
  EXPECT_EQ(ChildNames(list, "PurchasePackageBtn"), (std::vector<std::string>{"pack_b", "pack_c"}));
  run->app.Step();
  // The tap goes through the real button. The recorded text shows that the panel gets the pack's
  // id and the source of the click.
  run->Tap(At(list, "pack_b/PurchaseBtn"));
  EXPECT_EQ(opened, (std::vector<std::pair<ModuleEnum, std::string>>{{ModuleEnum::UIPurchasePackageLogic, "pack_b,click_icon"}}));
}

TEST_F(MainScreenMarkers, DiamondCardsShowTheirTipAndAnEmptyListRemovesThem) {
  // The event carries plain pointers, so these objects must live at least until the broadcast
  // returns.
  SpecialOfferObject onOffer{"card_a", "img_card_a", "img_card_a_reward"};
  SpecialOfferObject bought{"card_b", "img_card_b", "img_card_b_reward"};
  // The two cards show the same tip for different reasons: card_a because its flag is false,
  // card_b because its last value is 1.
  shop->cards = {{"card_a", {1, false, 0}}, {"card_b", {2, true, 1}}};
  engine::RectTransform* frame = hud->m_SpecialOfferFrame.get();
  GameEvent::UPDATE_SPECIAL_PACKAGE.Broadcast(std::vector<SpecialOfferObject*>{&onOffer, &bought});
  EXPECT_TRUE(Active(frame));
  EXPECT_EQ(ChildNames(frame, "SpecialBtn"), (std::vector<std::string>{"card_a", "card_b"}));
  EXPECT_TRUE(Shown(frame, "card_a/effects_ActivityToKen/centent/Tips")) << "the reminder is not set";
  EXPECT_TRUE(Shown(frame, "card_b/effects_ActivityToKen/centent/Tips")) << "today's crystals wait";
  EXPECT_EQ(hud->GetSpecialOfferObjectByName("card_b"), At(frame, "card_b"));

  shop->cards["card_b"].todayRewardStatus = 2;
  // Names a single card, whose state is read again from the shop; 2 means that today's reward was
  // collected.
  GameEvent::UPDATE_SPECIAL_ICON_TIPS.Broadcast(std::string("card_b"));
  EXPECT_FALSE(Shown(frame, "card_b/effects_ActivityToKen/centent/Tips")) << "collected";

  // An empty list has to hide the whole frame as well as remove the card buttons.
  GameEvent::UPDATE_SPECIAL_PACKAGE.Broadcast(std::vector<SpecialOfferObject*>{});
  EXPECT_FALSE(Active(frame));
  EXPECT_TRUE(ChildNames(frame, "SpecialBtn").empty());
}

TEST_F(MainScreenMarkers, TheFestivalOfTheDayShowsItsButtonAndCountsDown) {
  // 3725 s are 1 hour, 2 minutes and 5 seconds, which gives "01:02:05".
  festival->current = {"FastGrow", LocalAt(9, 15) + 3725};
  GameEvent::FESTIVAL_LIMIT_STATE_UPDATE.Broadcast();
  run->app.Step();
  EXPECT_TRUE(Active(hud->m_ActivityGrowWildly.get()));
  EXPECT_EQ(TextAt(hud->m_ActivityGrowWildly.get(), "Image/Time"), "01:02:05");
  // Slightly more than a second, enough for one tick of the countdown but not for two.
  run->app.RunFor(1.1);
  EXPECT_EQ(TextAt(hud->m_ActivityGrowWildly.get(), "Image/Time"), "01:02:04");

  // The time left is valid, so only the unknown name can be the reason for the hidden button and
  // the missing timer.
  festival->current = {"Unknown", LocalAt(9, 15) + 3725};
  GameEvent::FESTIVAL_LIMIT_STATE_UPDATE.Broadcast();
  EXPECT_FALSE(Active(hud->m_ActivityGrowWildly.get()));
  EXPECT_FALSE(TimerManager::IsExist(hud->festivalLimitTimerId)) << "no countdown for a festival outside the table";
}

TEST_F(MainScreenMarkers, ANoticeOnAnIslandShowsInTheTravelBubbleForSixSeconds) {
  // Installs the screen's own Hud port, so the notice travels the way it does when other game code
  // sends one.
  hud::InstallPorts();
  ports::Use<Hud>().ShowLandTips("Your energy is full");
  EXPECT_EQ(TextAt(hud->m_Travel.get(), "StateTips/Text2"), "Your energy is full");
  EXPECT_TRUE(Shown(hud->m_Travel.get(), "StateTips"));
  EXPECT_TRUE(Shown(hud->m_Travel.get(), "RedPoint"));
  // Just past the six seconds, so the bubble's timer has fired.
  run->app.RunFor(6.2);
  EXPECT_FALSE(Shown(hud->m_Travel.get(), "StateTips"));
}

}  // namespace
