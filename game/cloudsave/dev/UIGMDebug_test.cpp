// The developer panel in the booted game on the shipped content: its commands as a table, the gift-code redeem
// against the local HTTPS server, the test gift and the packaged test saves.
#include "game/cloudsave/dev/UIGMDebug.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/testing/TempFolder.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/net/testing/CloudStoreServer.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/cloud/CloudSettings.h"
#include "game/board/BoardCamera.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/boot/testing/BootRun.h"
#include "game/boot/testing/MainScreenOnly.h"
#include "game/cloudsave/DataCompensation.h"
#include "game/cloudsave/UICompensation.h"
#include "game/cloudsave/dev/DevCommands.h"
#include "game/cloudsave/dev/DevSettings.h"
#include "game/cloudsave/dev/RedeemReply.h"
#include "game/economy/DataUser.h"
#include "game/events/DataRush.h"
#include "game/foundation/EventDefine.h"
#include "game/hud/UIMainLoadingLogic.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/quests/DataQuestDaily.h"
#include "game/shop/OfferManager.h"
#include "game/startup/AudioManager.h"

namespace {

using cloudsave::GiftItem;

// A catalogue of one piece, which lets the reply be tested without a booted game: "PR_A1" is known
// and "gold_bars" is not.
bool KnownTestPiece(std::string_view id) { return id == "PR_A1"; }

// ---- the reply alone ----

struct ReplyCase {
  const char* name;
  const char* reply;
  std::vector<GiftItem> items;  // empty: nothing redeemed
};

// Each row is one reply text and the items it must grant, read with day 7. The rows cover the
// refusals of the envelope, those of a single entry, and mixed replies in which a bad entry must
// not take the good ones with it. The cap is tested on both sides: 10000001 is skipped and
// 10000000 is kept.
TEST(RedeemReply, EveryReplyGrantsOnlyWhatAGiftMayHold) {
  const ReplyCase cases[] = {
      {"the default type", R"({"resultCode":200,"type":"defaultType"})", {{"coin", 100}}},
      {"entries, one without a mark", R"({"resultCode":200,"type":"coin#50;crystal#5;bad"})",
       {{"coin", 50}, {"crystal", 5}}},
      {"a piece and an area", R"({"resultCode":200,"type":"PR_A1#2;Island2#1"})", {{"PR_A1", 2}, {"Island2", 1}}},
      {"another code", R"({"resultCode":500,"type":"defaultType"})", {}},
      {"no code", R"({"type":"defaultType"})", {}},
      {"the code as text", R"({"resultCode":"200","type":"defaultType"})", {}},
      {"not JSON", "<html>gateway</html>", {}},
      {"not an object", R"([{"resultCode":200}])", {}},
      {"a number for type", R"({"resultCode":200,"type":7})", {}},
      {"no type", R"({"resultCode":200})", {}},
      {"a negative amount", R"({"resultCode":200,"type":"coin#-1"})", {}},
      {"a fraction", R"({"resultCode":200,"type":"coin#1.5;crystal#3"})", {{"crystal", 3}}},
      {"past the cap", R"({"resultCode":200,"type":"coin#10000001;energy#10000000"})", {{"energy", 10'000'000}}},
      {"an unknown id", R"({"resultCode":200,"type":"gold_bars#5;mana#2"})", {{"mana", 2}}},
      {"two marks", R"({"resultCode":200,"type":"coin#5#5"})", {}},
      {"an empty type", R"({"resultCode":200,"type":""})", {}},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto gift = dev_panels::ReadRedeemReply(c.reply, &KnownTestPiece, 7);
    // An empty list stands for no gift at all, so the checks below, which read the gift, are
    // passed over.
    if (c.items.empty()) {
      EXPECT_FALSE(gift.has_value()) << "a gift with no items is not queued";
      continue;
    }
    ASSERT_TRUE(gift.has_value());
    EXPECT_EQ(gift->UniqueID, "9999999");
    EXPECT_EQ(gift->CreateDate, "7");
    // The size must match before the loop, which uses one index for both lists.
    ASSERT_EQ(gift->items.size(), c.items.size());
    for (size_t i = 0; i < c.items.size(); ++i) {
      EXPECT_EQ(gift->items[i].id, c.items[i].id);
      EXPECT_EQ(gift->items[i].num, c.items[i].num);
    }
  }
}

// ---- the panel in the booted game ----

// The island in front for the energy and zoom commands: what they asked of it.
struct IslandInFront final : EventIsland::Absent {
  // Calls are recorded in order and have no other effect, so a test can compare exactly what the
  // panel asked of the island.
  std::vector<int> energy;
  std::vector<std::pair<int, float>> speeds;
  std::vector<std::string> drops;
  void UpdateEventEnergy(int amount, bool) override { energy.push_back(amount); }
  void SetZoomSpeed(int which, float speed) override { speeds.emplace_back(which, speed); }
  void DropPiece(const std::string& obid) override { drops.push_back(obid); }
};

// Boots the game, enters the board and records log lines and tips from then on. Tests drive the
// panel as a tester would: open it, type into its inputs, click a button by name, then let game
// time run.
class DeveloperPanel : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    // Takes lines of every level, because the redeem request is logged as information. What was
    // logged during the boot is not in `all`.
    everything_ = engine::Log::AddListener([this](engine::LogLevel, std::string_view text) { all.emplace_back(text); });
    EnterBoard();
    // The day's greeting and what else the start put up would hold the queued gift panels back.
    boot_testing::CloseAllButTheMainScreen(app);
    GameEvent::SHOW_TIP.AddListener([this](const std::string& tip) { tips.push_back(tip); });
  }
  void TearDown() override {
    // The listener writes into this fixture's `all`, so it is removed before the fixture goes
    // away.
    engine::Log::RemoveListener(everything_);
    BootTest::TearDown();
  }
  // Any line of the log, information too.
  bool Said(std::string_view text) const {
    for (const auto& line : all)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // Returns null after a failed check rather than ending the test, so callers assert on the
  // result.
  UIGMDebugLogic* Open() {
    auto* panel = dynamic_cast<UIGMDebugLogic*>(UIManager::Instance()->OpenUI(ModuleEnum::UIGMDebugLogic));
    EXPECT_NE(panel, nullptr);
    return panel;
  }
  // The input of that name on the open panel, typed into.
  void Type(UIGMDebugLogic& panel, const std::string& input, const std::string& text) {
    auto* field = panel.GetUIControl<engine::InputField>("Panel/" + input);
    // A fatal check in a helper leaves only the helper: the calling test goes on with nothing
    // typed.
    ASSERT_NE(field, nullptr) << input;
    field->SetText(text);
  }
  // Waits for the queued gift panel and closes it through its button, which pays; the panel, or null.
  bool TakeGiftPanel(bool* redeemed = nullptr) {
    // Waits at most about 3 s of game time, some 60 steps of 0.05 s, and stops as soon as the
    // panel is open. A test that expects no gift runs through the whole wait.
    for (double t = 0; t < 3 && !UIManager::Instance()->IsExistAndOpenedUI(ModuleEnum::UICompensationLogic); t += 0.05)
      app.Step(0.05f);
    auto* gift = dynamic_cast<UICompensationLogic*>(UIManager::Instance()->GetOpenedUI(ModuleEnum::UICompensationLogic));
    if (!gift) return false;
    // Read before the click, since the panel may be gone once it has been closed.
    if (redeemed) *redeemed = gift->isRedeem;
    gift->RouteClick("OpenBtn");
    app.RunFor(1);
    return true;
  }
  DataUserSave& User() { return DataUser::Instance()->GetDataUser(); }
  std::vector<std::string> tips;
  std::vector<std::string> all;

 private:
  int everything_ = 0;
};

// A row gives the expected difference, not a final value, so it does not depend on what the save
// held at the start. A change of 0 means the command must be refused.
struct CommandCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> typed;  // input, text
  const char* button;
  std::function<int()> figure;  // what the command changes
  int change;
};

// The rows share one running game, so each starts from what the rows before it left behind.
TEST_F(DeveloperPanel, EachCommandChangesWhatItNamesAndANonNumberChangesNothing) {
  DataUser* user = DataUser::Instance();
  QuestDailyData* daily = DataQuestDaily::Instance()->GetAllQuest().empty() ? nullptr
                                                                               : DataQuestDaily::Instance()->GetAllQuest().front();
  ASSERT_NE(daily, nullptr) << "a daily quest to reach";
  // The id is kept so that `reached` looks the quest up afresh on each reading.
  const std::string dailyId = daily->questId;
  const auto crystal = [this] { return User().crystal; };
  const auto energy = [this] { return User().curEnergy; };
  const auto mana = [this] { return User().mana; };
  const auto stock = [user] { return user->GetOrderPricesCount("PR_A5"); };
  const auto plants = [] { return static_cast<int>(BoardScene::Get().map->GetAllPiecesByObid("PR_A1").size()); };
  const auto reached = [dailyId] { return DataQuestDaily::Instance()->GetByQuestId(dailyId)->status; };
  // The speed is read in whole hundredths so that it fits the integer figure: 0.25 gives 25.5
  // after the added half and is cut to 25. Without the half, a float just below 0.25 would read as
  // 24.
  const auto speed = [] { return static_cast<int>(BoardScene::Get().map->pinchZoom->orthoZoomSpeed1 * 100 + 0.5f); };
  // The quest and first zoom rows work out their change while the table is built, before a row has
  // run. A row placed ahead of them must therefore leave the quest's status and that speed alone.
  const CommandCase cases[] = {
      {"crystals", {{"crystalInputField", "25"}}, "crystalAddBtn", crystal, 25},
      {"crystals spent", {{"crystalInputField", " -5 "}}, "crystalAddBtn", crystal, -5},
      {"crystals, a word", {{"crystalInputField", "lots"}}, "crystalAddBtn", crystal, 0},
      {"crystals, a fraction", {{"crystalInputField", "2.5"}}, "crystalAddBtn", crystal, 0},
      {"crystals, past 32 bits", {{"crystalInputField", "99999999999"}}, "crystalAddBtn", crystal, 0},
      {"crystals, blank", {{"crystalInputField", "   "}}, "crystalAddBtn", crystal, 0},
      {"energy on the main island", {{"energyInputField", "12"}}, "energyAddBtn", energy, 12},
      {"mana", {{"manaInputField", "7"}}, "manaAddBtn", mana, 7},
      {"an ingredient", {{"plantNameInputField", "PR_A5"}, {"plantInputField", "3"}}, "plantAddBtn", stock, 3},
      {"an ingredient without a name", {{"plantNameInputField", ""}, {"plantInputField", "3"}}, "plantAddBtn", stock, 0},
      {"an ingredient, a word", {{"plantNameInputField", "PR_A5"}, {"plantInputField", "x"}}, "plantAddBtn", stock, 0},
      {"a piece on the main board", {{"pieceInputField", "PR_A1"}}, "pieceAddBtn", plants, 1},
      {"no such piece", {{"pieceInputField", "NOT_A_PIECE"}}, "pieceAddBtn", plants, 0},
      {"a daily quest reached", {{"dailyTaskInputField", dailyId}}, "dailyTaskAddBtn", reached, 2 - daily->status},
      {"the main board's first zoom speed", {{"zoom1InputField", "0.25"}}, "zoom1AddBtn", speed, 25 - speed()},
      {"a zoom speed that is a word", {{"zoom1InputField", "quick"}}, "zoom1AddBtn", speed, 0},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    UIGMDebugLogic* panel = Open();
    ASSERT_NE(panel, nullptr);
    for (const auto& [input, text] : c.typed) Type(*panel, input, text);
    // Measured after the typing and just before the click, so the difference belongs to the button
    // alone.
    const int before = c.figure();
    panel->RouteClick(c.button);
    app.RunFor(1.5);  // a dropped piece lands
    EXPECT_EQ(c.figure() - before, c.change);
    // The panel is closed and two frames run, so the next row opens it anew.
    UIManager::Instance()->CloseUI(ModuleEnum::UIGMDebugLogic);
    app.RunFrames(2);
  }
  EXPECT_TRUE(Logged("\"lots\" is not a whole number")) << "a refused amount says why";
}

// Puts a recording island in front and checks both sides: the island gets the energy, the speed
// and the piece, while the player's energy and the main board's speed keep the values read
// beforehand.
TEST_F(DeveloperPanel, OnAnEventIslandEnergyAndZoomGoToTheIslandAndTheMainBoardKeepsItsOwn) {
  auto island = std::make_unique<IslandInFront>();
  // The port takes ownership in the next line, so the plain pointer is taken first. It is good
  // only while this island stays installed.
  IslandInFront* asked = island.get();
  ports::Install<EventIsland>(std::move(island));
  UIMap* map = BoardScene::Get().map.get();
  const float mainSpeed = map->pinchZoom->orthoZoomSpeed;
  const int energy = User().curEnergy;
  // The current land's name is what puts an event island in front for the commands; with "Main"
  // they would act on the main board.
  GameManager::Instance()->currentLandName = "Halloween_event";
  UIGMDebugLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  Type(*panel, "energyInputField", "30");
  panel->RouteClick("energyAddBtn");
  Type(*panel, "zoomInputField", "0.75");
  panel->RouteClick("zoomAddBtn");
  // The blanks around the id show that the panel trims it before passing it on.
  Type(*panel, "eventPieceInputField", " H_A1 ");
  panel->RouteClick("eventPieceAddBtn");
  EXPECT_EQ(asked->energy, std::vector<int>{30}) << "the island's event energy";
  EXPECT_EQ(User().curEnergy, energy) << "not the player's";
  // Without this stop, a missing call would make the next lines read past the end of an empty
  // list.
  ASSERT_EQ(asked->speeds.size(), 1u);
  EXPECT_EQ(asked->speeds[0].first, 0);
  EXPECT_FLOAT_EQ(asked->speeds[0].second, 0.75f);
  EXPECT_FLOAT_EQ(map->pinchZoom->orthoZoomSpeed, mainSpeed) << "the main board is not the one in front";
  EXPECT_EQ(asked->drops, std::vector<std::string>{"H_A1"}) << "the trimmed id";
  // Puts the main island back in front before the fixture shuts the game down.
  GameManager::Instance()->currentLandName = "Main";
}

// Covers both ways to be paid twice: two clicks before the first claim, and one click after it. In
// both the crystals must have grown by exactly one gift, 9,999,999.
TEST_F(DeveloperPanel, TheTestGiftIsPaidOnceAndThenNotOfferedAgain) {
  const int crystal = User().crystal;
  UIGMDebugLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->RouteClick("CompasationBtn");
  panel->RouteClick("CompasationBtn");  // twice before the first is claimed: the panel pays it once
  // Starts as true, so the false checked below must have come from the panel.
  bool redeemed = true;
  ASSERT_TRUE(TakeGiftPanel(&redeemed));
  EXPECT_FALSE(redeemed);
  // The result is ignored: whether a second panel appears does not matter, only that closing it
  // pays nothing more.
  TakeGiftPanel();
  EXPECT_EQ(User().crystal - crystal, UIGMDebugLogic::kTestGiftCrystals);
  EXPECT_TRUE(DataCompensation::Instance()->IsExist("829"));
  UIManager::Instance()->CloseUI(ModuleEnum::UIGMDebugLogic);
  app.RunFrames(2);
  panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->RouteClick("CompasationBtn");
  EXPECT_FALSE(TakeGiftPanel()) << "a claimed test gift is not queued again";
  EXPECT_EQ(User().crystal - crystal, UIGMDebugLogic::kTestGiftCrystals);
}

// The same button has two meanings, and both are tested: with no name typed it queues the offer
// packs, with a name it tries to start that activity.
TEST_F(DeveloperPanel, TheActivityButtonStartsATestIslandOrQueuesEveryOfferPackAndTheMusicSwaps) {
  UIGMDebugLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  UIManager* manager = UIManager::Instance();
  manager->HoldQueue(true);  // the queue is read, not opened
  panel->RouteClick("copyChangeBtn");
  size_t packs = 0;
  // Other modules may be waiting in the queue too, so only purchase panels are counted and
  // checked.
  for (const auto& request : manager->executeQueue) {
    if (request->moduleName != ModuleEnum::UIPurchasePackageLogic) continue;
    ++packs;
    EXPECT_EQ(request->priority, UIGMDebugLogic::kOfferPackPriority);
    EXPECT_FALSE(request->isHideUI);
  }
  EXPECT_EQ(packs, OfferManager::Instance()->offerObjects.size()) << "one per offer row";
  EXPECT_GT(packs, 0u);
  // The queue is emptied before the hold is lifted; otherwise the offer panels would start to open
  // over the rest of the test.
  manager->executeQueue.clear();
  manager->HoldQueue(false);

  const std::string playing = AudioManager::currentMusic();
  panel->RouteClick("swapMusicBtn");
  // The swap is checked only when one of its two tracks was playing, because the button leaves
  // another track as it is.
  if (playing == "VeloriaBgm1" || playing == "VeloriaBgm2") {
    EXPECT_EQ(AudioManager::currentMusic(), playing == "VeloriaBgm1" ? "VeloriaBgm2" : "VeloriaBgm1");
    EXPECT_EQ(panel->m_swapMusicText->text(), AudioManager::currentMusic()) << "the panel names what plays now";
  }

  // An unknown name must leave no event island running, and the reason must be in the log.
  Type(*panel, "copyInputField", "NoSuchIsland");
  panel->RouteClick("copyChangeBtn");
  EXPECT_EQ(DataRush::Instance()->GetRushData(DataRush::kEventIsland).currentRush, "");
  EXPECT_TRUE(Logged("\"NoSuchIsland\" is no event activity"));
  // Opened again because the command closes the panel even when the activity does not start.
  panel = Open();
  ASSERT_NE(panel, nullptr);
  Type(*panel, "copyInputField", "TutorialIsland_event");
  panel->RouteClick("copyChangeBtn");
  EXPECT_EQ(DataRush::Instance()->GetRushData(DataRush::kEventIsland).currentRush, "TutorialIsland_event");
  EXPECT_FALSE(manager->IsExistAndOpenedUI(ModuleEnum::UIGMDebugLogic)) << "a named activity closes the panel";
}

// Follows the timing with the numbers of the switch: one frame, 5 s until the start is announced,
// 2 s more until the cover lifts.
TEST_F(DeveloperPanel, TheLanguageSwitchAnnouncesTheStartAgainEvenInTheLanguageInUse) {
  // The listener is not removed, so it shares ownership of the counter; a plain local would be
  // gone if the event came after this test's body.
  auto heard = std::make_shared<int>(0);  // the listener stays with the run
  GameEvent::GAME_START.AddListener([heard] { ++*heard; });
  const int& starts = *heard;
  const std::string current = engine::LocalizationManager::CurrentLanguage();
  UIGMDebugLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  // Clicks the language in use when that is German or English, to show that choosing the same one
  // still announces the start.
  panel->RouteClick(current == "German" ? "German" : "English");
  EXPECT_FALSE(UIManager::Instance()->IsExistAndOpenedUI(ModuleEnum::UIGMDebugLogic));
  EXPECT_NE(engine::FindObjectOfType<UIMainLoadingLogic>(), nullptr) << "the loading screen covers the switch";
  // The checks fall on either side of each moment: 4.5 s is before the start at 5 s, 5.5 s is
  // after it, and 8 s is past the lift at about 7 s.
  app.RunFor(4.5);
  EXPECT_EQ(starts, 0) << "the start comes 5 s after the switch";
  app.RunFor(1);
  EXPECT_EQ(starts, 1);
  app.RunFor(2.5);
  EXPECT_EQ(engine::FindObjectOfType<UIMainLoadingLogic>(), nullptr) << "and the cover lifts 2 s after it";
}

// Adds a local HTTPS server to the panel's fixture and points the developer address at it, so a
// redeem goes through the real request path.
class DeveloperServer : public DeveloperPanel {
 protected:
  void SetUp() override {
    DeveloperPanel::SetUp();
    engine::testing::CloudStoreServer::Options options;
    options.root = folder_.path();
    server_ = std::make_unique<engine::testing::CloudStoreServer>(options);
    // The current settings are copied and only the authority file is changed, so requests accept
    // the local server's certificate.
    engine::CloudSettings settings = engine::CloudSettings::Current();
    settings.authorityFile = server_->authorityFile();
    engine::CloudSettings::Set(settings);
    ASSERT_TRUE(dev_panels::SetServerAddress(server_->Url("/")));
  }
  void TearDown() override {
    // The address lives in settings shared by the whole process, so it is cleared; later tests
    // would otherwise send codes to a server that has stopped.
    dev_panels::SetServerAddress("");
    DeveloperPanel::TearDown();
  }
  // Redeems `code` and runs until the request has ended and its outcome is queued.
  void Redeem(const std::string& code) {
    UIGMDebugLogic* panel = Open();
    ASSERT_NE(panel, nullptr);
    Type(*panel, "redeemInputField", code);
    panel->RouteClick("RedeemBtn");
    // The reply comes over a real socket, so the wait is on the wall clock: a loaded machine may take a while.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The panel's closing marks the end of the request, because success and failure both go
    // through ShowSuceessfulPanel, which closes it.
    while (UIManager::Instance()->IsExistAndOpenedUI(ModuleEnum::UIGMDebugLogic) &&
           std::chrono::steady_clock::now() < deadline) {
      // Each round moves the game on by 0.05 s and then sleeps 5 ms of real time, which leaves the
      // server time to answer.
      app.Step(0.05f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(UIManager::Instance()->IsExistAndOpenedUI(ModuleEnum::UIGMDebugLogic)) << "the reply closes the panel";
  }
  static constexpr const char* kVerify = "/zenkor/zenkor/verify";
  // Declared before the server, so it is destroyed after it: the server's root folder stays in
  // place until the server is gone.
  engine::testing::TempFolder folder_;
  std::unique_ptr<engine::testing::CloudStoreServer> server_;
};

// The two answers are given in turn, the first to a redeem that pays and the second to one that
// fails with a server error.
TEST_F(DeveloperServer, ARedeemedCodePaysItsGiftWithoutAClaimAndAFailedOneShowsTheTip) {
  server_->SetAnswers(kVerify, {{200, R"({"resultCode":200,"type":"coin#50;crystal#5;bad"})"},
                                {500, R"({"resultCode":500})"}});
  const int coin = User().coin, crystal = User().crystal;
  Redeem("SPRING-2027");
  bool redeemed = false;
  ASSERT_TRUE(TakeGiftPanel(&redeemed));
  EXPECT_TRUE(redeemed);
  // The reply's third entry, "bad", has no mark and is skipped, which leaves exactly 50 coins and
  // 5 crystals.
  EXPECT_EQ(User().coin - coin, 50);
  EXPECT_EQ(User().crystal - crystal, 5);
  EXPECT_FALSE(DataCompensation::Instance()->IsExist("9999999")) << "a code may be redeemed again";
  const auto posted = server_->Posted(kVerify);
  // Checked before the second redeem, so exactly one request may have arrived.
  ASSERT_EQ(posted.size(), 1u);
  // Both sides are compared as parsed JSON, so the order of the keys and the spacing do not
  // matter.
  EXPECT_EQ(engine::json::ParseTree(posted[0]),
            engine::json::ParseTree(R"({"appName":"Veloria","redeemCode":"SPRING-2027"})"));
  // "SPRING-2027" has 11 characters, and that count stands in the log in place of the code.
  EXPECT_TRUE(Said("redeemCode\":<11 characters>")) << "the request is logged";
  EXPECT_FALSE(Said("SPRING-2027")) << "the code is never logged";

  Redeem("SPRING-2027");
  EXPECT_FALSE(TakeGiftPanel()) << "a server error redeems nothing";
  // One tip in all: the redeem that paid showed none and the failed one showed its own.
  EXPECT_EQ(tips, std::vector<std::string>{"redeem_is_not_exit"});
}

TEST_F(DeveloperServer, ABlankCodeIsNotSentAndAHostileReplyChangesNothingSaved) {
  UIGMDebugLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  Type(*panel, "redeemInputField", "  ");
  panel->RouteClick("RedeemBtn");
  app.RunFor(1);
  EXPECT_EQ(tips, std::vector<std::string>{"redeem_is_empty"});
  EXPECT_TRUE(server_->Posted(kVerify).empty());
  // A blank code leaves the panel open, so it is closed by hand before the second part.
  UIManager::Instance()->CloseUI(ModuleEnum::UIGMDebugLogic);
  app.RunFrames(2);

  // Each entry fails for its own reason: a minus sign is not a digit, 99999999999 is above the
  // cap, and "gold" is not a known id.
  server_->SetAnswers(kVerify, {{200, R"({"resultCode":200,"type":"coin#-100000;crystal#99999999999;gold#5"})"}});
  // Saved first, so the two texts read next hold the game's present state and can be compared with
  // what is stored after the redeem.
  engine::PlayerPrefs::Save();
  const std::string saved = engine::PlayerPrefs::GetString("DataUserSave");
  const std::string claims = engine::PlayerPrefs::GetString("DataCompensationSave");
  Redeem("X");
  EXPECT_FALSE(TakeGiftPanel());
  // Only the last tip is compared, because the blank code has already left one in the list.
  EXPECT_EQ(tips.back(), "redeem_is_not_exit");
  EXPECT_EQ(engine::PlayerPrefs::GetString("DataUserSave"), saved);
  EXPECT_EQ(engine::PlayerPrefs::GetString("DataCompensationSave"), claims);
  EXPECT_TRUE(Logged("redeems nothing")) << "the refusal says why";
}

// Runs the refusals first and the one successful switch last, since a restore replaces the stored
// game that the refusals are compared with.
TEST_F(DeveloperPanel, ADamagedOrMissingTestSaveChangesNothingAndThePackagedOneIsRestored) {
  engine::PlayerPrefs::Save();
  const std::string saved = engine::PlayerPrefs::GetString("DataUserSave");
  std::string error;
  // The damage lies a step deeper each time: text that is not JSON, JSON cut off after its first
  // field, and a whole envelope whose "DataUserSave" record is itself cut off.
  for (const std::string& damaged : {std::string("not a save"), std::string(R"({"format":"merge-islands-save",)"),
                                    std::string(R"({"format":"merge-islands-save","version":1,"entries":)"
                                                R"({"DataUserSave":"{\"crystal\":"},"compensate":false})")}) {
    SCOPED_TRACE(damaged);
    EXPECT_FALSE(dev_panels::SwitchToTestSave(std::vector<uint8_t>(damaged.begin(), damaged.end()), "damaged", &error));
    EXPECT_NE(error, "");
    EXPECT_EQ(engine::PlayerPrefs::GetString("DataUserSave"), saved);
  }
  EXPECT_FALSE(dev_panels::SwitchTestAccount("nobody", &error));
  EXPECT_NE(error.find("no packaged test save"), std::string::npos) << error;
  UIGMDebugLogic* typed = Open();
  ASSERT_NE(typed, nullptr);
  // The same missing account once more through the button, to check that the reason reaches the
  // log.
  Type(*typed, "userIdInputField", "nobody");
  typed->RouteClick("userIdAddBtn");
  EXPECT_TRUE(Logged("the test account switch changes nothing: no packaged test save")) << "the button says why";
  UIManager::Instance()->CloseUI(ModuleEnum::UIGMDebugLogic);
  app.RunFrames(2);
  // The id would lead out of the test saves' folder if it were joined into a path, so it must be
  // refused as a name.
  EXPECT_FALSE(dev_panels::SwitchTestAccount("../tables/Pieces", &error)) << "an id names no other file";
  EXPECT_EQ(engine::PlayerPrefs::GetString("DataUserSave"), saved);
  // Shows that none of the refusals above asked for a restart, which makes the request checked
  // below the work of the good switch.
  EXPECT_FALSE(engine::Platform::restartRequested());

  UIGMDebugLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->RouteClick("userIdAddBtn");  // no id typed: the settings' test account
  EXPECT_TRUE(engine::Platform::restartRequested()) << "the restored game starts again";
  const std::string restored = engine::PlayerPrefs::GetString("DataUserSave");
  // The stored text is searched for two marks of the switch: the packaged save's 5000 crystals and
  // the social id held in the developer settings by default.
  EXPECT_NE(restored.find("\"crystal\":5000"), std::string::npos);
  EXPECT_NE(restored.find("\"facebookUserId\":\"test_social\""), std::string::npos);
}

}  // namespace
