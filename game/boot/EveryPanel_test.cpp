// Every panel class the game registers, walked from the registry in the booted game: each opens headless with no
// error in the log (its arguments from the table below where its Create needs them), and each of its close
// controls closes it. A registered class that neither opens without arguments nor has a row fails by name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Selectable.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceConfigs.h"
#include "game/boot/testing/BootRun.h"
#include "game/boot/testing/MainScreenOnly.h"
#include "game/cloudsave/prompts/UISurveyLogic.h"
#include "game/cloudsave/prompts/UISurveySuccessLogic.h"
#include "game/cloudsave/prompts/UIUpdateTipLogic.h"
#include "game/events/SeasonRecord.h"
#include "game/events/panels/TokenPanels.h"
#include "game/foundation/EnumNames.h"
#include "game/orders/panels/UIOrderLogic.h"
#include "game/panels/LayerManager.h"
#include "game/panels/PanelContentTypes.h"
#include "game/panels/UIExplainLogic.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIModules.h"
#include "game/panels/UIView.h"
#include "game/panels/testing/PanelRun.h"
#include "game/pieceviews/UIBoostCR.h"
#include "game/pieceviews/panels/UICastlePanels.h"
#include "game/pieceviews/panels/UICastleWaitCollectLogic.h"
#include "game/pieceviews/panels/UIChestsLogic.h"
#include "game/pieceviews/UICollectPopup.h"
#include "game/pieceviews/panels/UICommonInfoLogic.h"
#include "game/pieceviews/panels/UICompleteNowLogic.h"
#include "game/pieceviews/panels/UIOrderPanels.h"
#include "game/pieceviews/panels/UISKPacksLogic.h"
#include "game/pieceviews/panels/UIShipRewardLogic.h"
#include "game/pieceviews/UICurrency.h"
#include "game/shop/CardManager.h"
#include "game/shop/cards/CardPanels.h"
#include "game/pieceviews/UIPiece.h"
#include "game/quests/panels/UIGuideTipsLogic.h"
#include "game/quests/panels/UIStoryLogic.h"
#include "game/quests/panels/UITaskCompletedLogic.h"
#include "game/quests/panels/UITaskMainInfoLogic.h"
#include "game/quests/panels/UITaskNewLogic.h"
#include "game/rewards/UIExtraWorkerPanels.h"
#include "game/shop/panels/UIPurchasePanels.h"
#include "game/foundation/Utils.h"
#include "game/shop/DataOffer.h"
#include "game/shop/offerpanels/UIPurchaseIslandLogic.h"
#include "game/shop/offerpanels/UIPurchasePackagePanels.h"
#include "game/shop/panels/UIShopLogic.h"
#include "game/tutorial/GuideStepObject.h"
#include "game/tutorial/UIGuidePanels.h"

namespace {

using Opener = std::function<UIBase*(UIManager&)>;

// Some panels take no tap until their opening has played (the quest panels' reveal).
constexpr double kUntilItTakesTaps = 2.0;

// The castle the building panels are opened with: type A at level 1. Rows that need just its id
// build one and read obid, so the id follows from the type and is not spelled out here.
Castle ACastle() {
  Castle c(Define::BuildingType::A, false);
  c.level = 1;
  return c;
}

// The classes whose Create needs arguments, each opened through the typed door.
const std::map<std::string, Opener, std::less<>>& Openers() {
  // Static because the common info panel is handed its address and is still open after the opener
  // has returned.
  static LootTable loots{{"Coins", 5}};
  static const std::map<std::string, Opener, std::less<>> openers = {
      {"UIExplainLogic", [](UIManager& m) { return m.Open<UIExplainLogic>("Merge two to make one."); }},
      // A season with days left: the panel counts down instead of closing after its first second; its story is
      // another season's, so the close starts no quest that would cover the later panels.
      {"UISeasonInfoLogic",
       [](UIManager& m) {
         // 10 * 86400 is 864000 seconds, ten days from now, far longer than the walk keeps the
         // panel open. Both values are set on each opening, before the panel is created and can
         // read them.
         DataSeason::Instance()->GetSeasonData().endTime = Utils::GetTimeStamp() + 10 * 86400;
         DataSeason::Instance()->SetEventGameInProgress("SeasonB");
         return m.OpenUI(ModuleEnum::UISeasonInfoLogic);
       }},
      {"UIExtraWorkerBuyLogic", [](UIManager& m) { return m.Open<UIExtraWorkerBuyLogic>(-1); }},
      {"UIGuide4Logic",
       [](UIManager& m) {
         GuideStepObject row;
         row.Id = 2;
         row.Content = "guide.step.fog";
         return m.Open<UIGuide4Logic>(row);
       }},
      {"UIGuide5Logic", [](UIManager& m) { return m.Open<UIGuide5Logic>(engine::Vector3{}, "guide.step.mana"); }},
      {"UIGuide6Logic", [](UIManager& m) { return m.Open<UIGuide6Logic>(engine::Vector3{}); }},
      {"UIGuide8Logic", [](UIManager& m) { return m.Open<UIGuide8Logic>(engine::Vector3{}, "guide.step.mana"); }},
      {"UIGuide9Logic", [](UIManager& m) { return m.Open<UIGuide9Logic>(engine::Vector3{}, "guide.step.mana"); }},
      {"UICastleWaitCollectLogic",
       [](UIManager& m) { return m.Open<UICastleWaitCollectLogic>(60, [] {}, ACastle(), false); }},
      {"UICastleBuildTipsLogic",
       [](UIManager& m) { return m.Open<UICastleBuildTipsLogic>(60, [] {}, ACastle(), false); }},
      {"UICastleCollectLogic", [](UIManager& m) { return m.Open<UICastleCollectLogic>(ACastle().obid, 1, [] {}); }},
      {"UICastleTipsLogic", [](UIManager& m) { return m.Open<UICastleTipsLogic>(ACastle().obid); }},
      {"UICastelUnlockedLogic", [](UIManager& m) { return m.Open<UICastelUnlockedLogic>(ACastle().obid); }},
      {"UICastleLevelUpLogic", [](UIManager& m) { return m.Open<UICastleLevelUpLogic>(ACastle()); }},
      {"UIChestsLogic",
       [](UIManager& m) {
         Chest chest;
         chest.obid = "CH1_A";
         return m.Open<UIChestsLogic>(chest, [] {});
       }},
      {"UISKPacksLogic",
       [](UIManager& m) {
         SKPack pack;
         pack.obid = "SK_A1";
         return m.Open<UISKPacksLogic>(pack, [] {});
       }},
      {"UICollectPopupLogic",
       [](UIManager& m) {
         // Static for the same reason as the loot table: the pile is created with a pointer to it
         // and outlives this call.
         static Currency coins{Define::Currency::COIN, 3};
         engine::Transform* layer = LayerManager::Instance()->GetTransformLayer(CoreUILayer::Normal);
         // The popup collects an existing piece, so a real pile is put on the Normal layer first,
         // and its world and local positions are passed along with it.
         auto* pile = UIPiece::CreateKind<UICurrency>(layer, &coins, {}, UIPiece::kTemplateKey);
         return m.Open<UICollectPopupLogic>(pile, pile->transform()->position(), pile->transform()->localPosition());
       }},
      {"UICharacterUnlockedLogic", [](UIManager& m) { return m.Open<UICharacterUnlockedLogic>("NPC_B"); }},
      {"UIBuyIngredientsLogic",
       [](UIManager& m) {
         return m.Open<UIBuyIngredientsLogic>("RC_B", UIBuyIngredientsLogic::Missing{{"PR_A5", 2}}, [] {});
       }},
      {"UIShipRewardLogic", [](UIManager& m) { return m.Open<UIShipRewardLogic>(0); }},
      {"UICommonInfoLogic",
       [](UIManager& m) { return m.Open<UICommonInfoLogic>("window.title", "window.content", &loots); }},
      {"UICompleteNowLogic", [](UIManager& m) { return m.Open<UICompleteNowLogic>(60, [] {}, false); }},
      {"UIConfirmPopupLogic", [](UIManager& m) { return m.Open<UIConfirmPopupLogic>(nullptr, 5); }},
      {"UIStoryLogic", [](UIManager& m) { return m.Open<UIStoryLogic>(std::vector<std::string>{"2_ClearFog"}); }},
      {"UITaskNewLogic", [](UIManager& m) { return m.Open<UITaskNewLogic>(std::vector<std::string>{"2_ClearFog"}); }},
      {"UITaskMainInfoLogic", [](UIManager& m) { return m.Open<UITaskMainInfoLogic>("12_Match"); }},
      {"UITaskCompletedLogic", [](UIManager& m) { return m.Open<UITaskCompletedLogic>("12_Match"); }},
      {"UIGuideTaskTipLogic", [](UIManager& m) { return m.Open<UIGuideTaskTipLogic>("21_OpenChest"); }},
      {"UIGuideDailyTipLogic", [](UIManager& m) { return m.Open<UIGuideDailyTipLogic>("1"); }},
      // An order the game never saw: the panel shows its template and grants nothing.
      {"UIPurchaseSucceedLogic", [](UIManager& m) { return m.Open<UIPurchaseSucceedLogic>("no-such-receipt"); }},
      {"UIPurchasePackageLogic",
       [](UIManager& m) {
         // The offer is entered in the record before the panel opens, with a window from now to
         // 3600 seconds later, so the panel finds it within its hour.
         DataOffer::OfferData running;  // the shipped energy pack, running
         running.uid = "StarterEnergyPack1";
         running.field = "main";
         running.startTime = Utils::GetTimeStamp();
         running.endTime = running.startTime + 3600;
         DataOffer::Instance()->GetOfferData().offerDatas.push_back(running);
         return m.Open<UIPurchasePackageLogic>("StarterEnergyPack1", "auto");
       }},
      {"UIPurchaseDiamondCardLogic",
       [](UIManager& m) {
         // The card's row comes from the shipped special offers; this opener and the next rely on
         // that table having a row with this id.
         return m.Open<UIPurchaseDiamondCardLogic>(*SpecialOfferManager::Instance()->GetRow("DiamondInvestCard"),
                                                   std::string("auto"));
       }},
      {"UIPurchaseWelfareEntranceLogic",
       [](UIManager& m) {
         return m.Open<UIPurchaseWelfareEntranceLogic>(*SpecialOfferManager::Instance()->GetRow("DiamondInvestCard"));
       }},
      {"UIPurchasePackageInfoLogic",
       [](UIManager& m) { return m.Open<UIPurchasePackageInfoLogic>(CurrencyObject{"CH_NPC", 1, "", ""}); }},
      {"UIPurchasePackagePopupLogic",
       [](UIManager& m) {
         return m.Open<UIPurchasePackagePopupLogic>(std::string("window.offer.buy.fail"), OfferPopupType::Ok);
       }},
      {"UIPurchaseIslandLogic", [](UIManager& m) { return m.Open<UIPurchaseIslandLogic>(std::string("Island1")); }},
      {"UIUpdateTipLogic", [](UIManager& m) { return m.Open<UIUpdateTipLogic>(VersionUpdate{"99.0", "0.1"}); }},
      {"UISurveyLogic",
       [](UIManager& m) {
         OpenUrlActiveClass row;
         row.title["English"] = "Tell us";
         row.endTime = "2030-01-01 00:00:00";
         row.url = "https://survey.example/q";
         row.rewards["coin"] = 100;
         return m.Open<UISurveyLogic>(std::move(row));
       }},
      {"UISurveySuccessLogic",
       [](UIManager& m) {
         return m.Open<UISurveySuccessLogic>(engine::OrderedMap<std::string, int>{{"coin", 100}},
                                             UISurveySuccessLogic::kSurveyReward);
       }},
      {"UIShopLogic", [](UIManager& m) { return m.Open<UIShopLogic>(2, 0); }},
      {"UIActivityLevelUpLogic", [](UIManager& m) { return m.Open<UIActivityLevelUpLogic>(1, std::string("Main")); }},
      {"UIActivityTokenPrepareLogic",
       [](UIManager& m) { return m.Open<UIActivityTokenPrepareLogic>(std::string("Main")); }},
  };
  // The map is built at the first call and kept. Its functions run again at each opening, so
  // whatever they prepare is prepared anew when a panel is opened a second time.
  return openers;
}

// Errors and exceptions as the engine's log listener hands them out.
class ErrorLog {
 public:
  // The listener keeps a pointer to this object, which is why copying is deleted and the
  // destructor removes the listener.
  ErrorLog() {
    id_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
      // Levels are ordered by severity, so this lets Error and anything above it through.
      if (level < engine::LogLevel::Error) return;
      // The same lock guards Take, so a message logged on another thread lands whole either in the
      // batch being taken or in the next one.
      std::lock_guard lock(mutex_);
      lines_.emplace_back(text);
    });
  }
  ~ErrorLog() { engine::Log::RemoveListener(id_); }
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;
  // Hands out the lines gathered since the last call and leaves the list empty. The tests use this
  // to split the log into phases: a call whose result is dropped discards what came before, and
  // the next call shows only what happened since.
  std::vector<std::string> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(lines_, {});
  }

 private:
  int id_ = 0;
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

// The controls a view routes to close it.
std::vector<engine::GameObject*> CloseControls(const UIBase& panel) {
  std::vector<engine::GameObject*> out;
  // A panel without a view yields no controls; the walk then closes it through the manager instead
  // of by a tap.
  if (!panel.uiView) return out;
  for (const auto& entry : panel.uiView->GetAll()) {
    const engine::Component* c = entry.get();
    // The cast gives null for a control that is not a button, and for a null entry too, so the
    // test below skips both before c is used.
    const auto* button = dynamic_cast<const engine::Button*>(c);
    // A control made inert while the panel waits (the lottery's mask before a tap) closes nothing by design.
    if (!button || !button->interactable() || !c->gameObject()->activeInHierarchy()) continue;
    // Close controls are recognised by their object's name alone. A button that closes a panel
    // under another name is not tapped by the walk.
    const std::string& name = c->gameObject()->name();
    if (name == "CloseBtn" || name == "Mask") out.push_back(c->gameObject());
  }
  return out;
}

// Starts each test from a finished boot with the main screen alone, and opens panels by their
// registered name.
class EveryPanel : public BootTest {
 protected:
  void SetUp() override {
    RegisterPanelContentTypes();  // as the game does before its first scene
    BootTest::SetUp();
    RunBoot();
    // A fatal failure here keeps gtest from running the test body, so no panel is opened over a
    // boot that did not finish.
    ASSERT_TRUE(record().finished) << record().error;
    app.RunFor(1.0);
    // What the start put up over the main screen (the day's greeting) would cover every panel opened after it.
    boot_testing::CloseAllButTheMainScreen(app);
  }

  // A row in the table wins even for a class that could open without arguments, as the season
  // panel's does to prepare its record first. Classes without a row open by module with no
  // arguments. Null means the panel did not open.
  UIBase* Open(const std::string& name, ModuleEnum module) {
    auto row = Openers().find(name);
    return row != Openers().end() ? row->second(*manager()) : manager()->OpenUI(module);
  }
  static UIManager* manager() { return UIManager::Instance(); }
};

TEST_F(EveryPanel, EachRegisteredPanelOpensWithoutAnErrorAndEachOfItsCloseControlsClosesIt) {
  // Created after SetUp, so errors logged during the boot are not counted against a panel.
  ErrorLog errors;
  int closedByControl = 0;
  const std::vector<std::string> names = UIModules::Names();
  // Guards against a registry that is empty or half filled, over which the loop would pass without
  // checking much.
  ASSERT_GT(names.size(), 40u) << "every library's panels are registered by the boot";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // The registry knows classes by name while the manager opens and closes by module, so each
    // name must also be an enumerator. A mismatch is reported and the walk goes on, so one run
    // lists every such class.
    const std::optional<ModuleEnum> module = EnumNames::Parse<ModuleEnum>(name);
    if (!module) {
      ADD_FAILURE() << name << " is registered, but no module has its name";
      continue;
    }
    const PanelClass* panelClass = UIModules::Find(std::string(UIModules::kNamespace) + name);
    ASSERT_NE(panelClass, nullptr);
    // Checked before opening, so a new class that needs arguments is reported by name with the
    // number it takes, and is not opened without them.
    if (panelClass->leastArgs > 0 && !Openers().contains(name)) {
      ADD_FAILURE() << name << " takes " << panelClass->leastArgs << " arguments and has no row to open it";
      continue;
    }
    if (manager()->IsExistAndOpenedUI(*module)) {  // the boot's own (the main screen)
      // Closed first so that the open below builds a fresh panel, with its own errors, and does
      // not meet the one the boot left open. The frames after it let the close finish.
      manager()->CloseUI(*module);
      app.RunFor(1.2);
    }
    // Drops what closing the boot's own panel may have logged, so the next check speaks of this
    // opening alone.
    errors.Take();
    UIBase* panel = Open(name, *module);
    if (!panel) {
      ADD_FAILURE() << name << " did not open: " << ::testing::PrintToString(errors.Take());
      continue;
    }
    app.RunFor(0.7);
    EXPECT_THAT(errors.Take(), ::testing::IsEmpty()) << name << " opened";
    // Names are kept, not pointers: the controls go with their panel when the first tap closes it,
    // and the next control has to be found again in a new instance.
    std::vector<std::string> closeNames;
    for (engine::GameObject* c : CloseControls(*panel)) closeNames.push_back(c->name());
    for (const std::string& control : closeNames) {
      SCOPED_TRACE(control);
      // The first control uses the panel opened above; each later one gets a new instance, because
      // panel is cleared at the end of every round. With CloseBtn and Mask, CloseBtn is tapped on
      // the first instance and Mask on the second.
      if (!panel) panel = Open(name, *module);
      if (!panel) {
        ADD_FAILURE() << name << " did not open again";
        break;
      }
      app.RunFor(kUntilItTakesTaps);
      // After the tap the panel may be destroyed and the raw pointer must not be read. The
      // reference tests false once the object is gone, so it can still be asked.
      engine::Ref<UIBase> handle(panel);
      engine::GameObject* target = nullptr;
      // Looked up after the wait, since only controls that are active and interactable by now are
      // listed; one that is still inert counts as gone.
      for (engine::GameObject* c : CloseControls(*panel))
        if (c->name() == control) target = c;
      if (!target) {
        ADD_FAILURE() << control << " is gone once it opened again";
        break;
      }
      panels_testing::Tap(app, target);
      app.RunFor(1.2);  // some go on their way out first (the finished quest's reward)
      // Either outcome counts as closed: the object is already destroyed, or it still exists and
      // reports itself closed. The manager's own record is checked separately below.
      EXPECT_TRUE(!handle || handle->UIIsClose()) << control << " closes it";
      EXPECT_FALSE(manager()->IsExistAndOpenedUI(*module)) << control;
      ++closedByControl;
      // A control that failed to close its panel is already reported; closing it here keeps the
      // open panel from disturbing the controls and panels that follow.
      if (manager()->IsExistAndOpenedUI(*module)) {
        manager()->CloseUI(*module);
        app.RunFor(1.2);
      }
      panel = nullptr;
    }
    // Still set when the panel had no close control, or when its control was missing after the
    // wait. After a completed round of taps it is null and there is nothing left to close.
    if (panel) {
      manager()->CloseUI(*module);
      app.RunFor(1.2);
    }
    // Covers all the taps and reopenings since the check after the first opening, so an error on
    // the way out is reported under this panel's name.
    EXPECT_THAT(errors.Take(), ::testing::IsEmpty()) << name << " closed";
  }
  // Without this the walk would also pass if CloseControls found nothing, since every check on a
  // tap sits inside the loop over its results.
  EXPECT_GT(closedByControl, 40) << "the walk reached the panels' close controls";
}

// The saved records a panel could touch.
const char* const kRecords[] = {"DataUserSave",       "DataMapSave",      "DataMapTileSave",   "DataCollectionSave",
                                "DataExtraWorkerSave", "DataGuideSave",   "GameOrderDataSave", "QuestDataSave",
                                "QuestDailyDataSave",  "ShipDataSave",    "DataGreetingDataSave"};

// The camera's place is left out: it is where the board's view rests, not progress, and it still eases after the
// start.
std::map<std::string, std::string> SavedRecords() {
  // Pending values are saved first, so the records are read as a pause or an exit would leave
  // them.
  engine::PlayerPrefs::Save();
  // Matches the position object up to its first closing brace and the size that follows, with its
  // comma. From "gameCameraPos":{"x":1,"y":2},"cameraSize":5,"level":3 only "level":3 is left. It
  // relies on the two keys standing next to each other in this order with another key after them.
  static const std::regex camera(R"re("gameCameraPos":\{[^}]*\},"cameraSize":[^,]*,)re");
  std::map<std::string, std::string> out;
  // The default marks a record that was not saved, so one that appears during the test differs
  // from one that was there but empty.
  for (const char* key : kRecords)
    out[key] = std::regex_replace(engine::PlayerPrefs::GetString(key, "<none>"), camera, "");
  return out;
}

// The order panel from a copy of its template whose claim button is named otherwise: the view's binding says so
// in one line and the panel still opens and closes; nothing saved changes.
TEST_F(EveryPanel, ARenamedControlIsLoggedOnceAndThePanelStillOpensAndClosesWithoutSaving) {
  const std::string path = "Prefabs/UI/UIOrder";
  auto shipped = engine::Resources::Load<engine::GameObjectTemplate>(path);
  ASSERT_NE(shipped, nullptr);
  // The template is edited as text, so every mention of the name changes together, in the object
  // tree and in the control list alike.
  std::string text = shipped->root().dump();
  size_t renamed = 0;
  // Both names have nine characters, so the replacement shifts nothing and the search can go on
  // from the next character. The new name does not contain the old one, so no place is found
  // twice.
  for (size_t at = text.find("BtnReward"); at != std::string::npos; at = text.find("BtnReward", at + 1), ++renamed)
    text.replace(at, 9, "BtnClaim!");
  ASSERT_GE(renamed, 2u) << "the object and its control-list entry";
  // Stored under the shipped path, so the panel builds from the altered copy when it asks for its
  // usual template.
  engine::Resources::Add(path, engine::GameObjectTemplate::Parse(path, text));
  // Taken before the first opening, so a change made by either round shows in the comparison at
  // the end.
  const std::map<std::string, std::string> before = SavedRecords();

  ErrorLog errors;
  for (const char* control : {"CloseBtn", "Mask"}) {
    SCOPED_TRACE(control);
    auto* panel = manager()->Open<UIOrderLogic>();
    ASSERT_NE(panel, nullptr) << "it opens without the control";
    app.RunFor(kUntilItTakesTaps);
    // Exactly one line per opening: a second message about the missing control, or any other
    // error, fails here. Take empties the list, so the second round expects its own single line
    // again.
    EXPECT_THAT(errors.Take(),
                ::testing::ElementsAre(R"(UIOrderLogic: no control "BtnReward" for field m_BtnReward)"));
    // The field stays null when its control is missing, so the panel's code has to cope with that
    // while it opens, runs and closes.
    EXPECT_EQ(panel->m_BtnReward, nullptr);
    engine::Ref<UIBase> handle(panel);
    engine::GameObject* target = nullptr;
    for (engine::GameObject* c : CloseControls(*panel))
      if (c->name() == control) target = c;
    // The close controls kept their names, so they must still be found; only the claim button was
    // renamed.
    ASSERT_NE(target, nullptr);
    panels_testing::Tap(app, target);
    app.RunFor(1.2);
    EXPECT_TRUE(!handle || handle->UIIsClose());
    EXPECT_FALSE(manager()->IsExistAndOpenedUI(ModuleEnum::UIOrderLogic));
    EXPECT_THAT(errors.Take(), ::testing::IsEmpty());
  }
  // Compares the whole map, so a failure prints the records and shows which key changed.
  EXPECT_EQ(SavedRecords(), before);
}

}  // namespace
