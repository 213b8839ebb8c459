// The codex panel over the shipped tables: which tab opens first, what an entry shows for its record, claiming a
// gift, the red points of the tabs and the scroll to the first waiting gift.
#include "game/orders/codexpanels/UICollectionLogic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollRect.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/foundation/EventDefine.h"
#include "game/orders/codexpanels/testing/CodexPanelRun.h"
#include "game/panels/IconsManager.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/ScrollWidgets.h"

namespace {

using Page = UICollectionLogic::Page;
using ::testing::ElementsAre;

// The tests work on the record and the open panel together. Found puts a piece in the record, Open
// makes the panel, taps go in through run, and the result is read back from the entries. A page
// takes its entries from the record when its tab opens, so Found comes before Open, or the tab is
// left and opened again.
class CodexPanel : public codex_panels_testing::CodexPanelRun {
 protected:
  // Reads grey from the icon's material effect. An icon without that component counts as not grey.
  // The entry must have an "Icon" child, as the lookup is not checked.
  static bool Gray(engine::Transform* entry) {
    auto* look = entry->Find("Icon")->gameObject()->GetComponent<UIMaterialEffect>();
    return look && look->HSV();
  }
  // Every tab that shows a red point.
  std::vector<Page> Lit(UICollectionLogic* panel) {
    std::vector<Page> lit;
    // Asks the main island's pages only, not the two event pages. The result keeps this order, so
    // an expected list of several tabs must follow it.
    for (Page page : {Page::Character, Page::Building, Page::Material, Page::Resources, Page::Chest, Page::Coin,
                      Page::Special})
      if (RedPoint(panel, page)) lit.push_back(page);
    return lit;
  }
};

TEST_F(CodexPanel, OpensOnTheCharacterTabOrOnTheBuildingTabWhenAsked) {
  UICollectionLogic* panel = Open();
  EXPECT_TRUE(panel->m_ChracterToggle->isOn());
  EXPECT_TRUE(panel->m_Chracter->gameObject()->activeSelf());
  EXPECT_FALSE(panel->m_Building->gameObject()->activeSelf());
  // The cards are made by a routine, and no frame is stepped here, so the count holds only if that
  // routine has ended by the time Open returns.
  EXPECT_EQ(panel->ContentOf(Page::Character)->childCount(), 13) << "a card per character row";
  EXPECT_FALSE(panel->m_SpecialToggle->gameObject()->activeSelf()) << "no special piece found";
  EXPECT_FALSE(panel->m_EventBuildingToggle->gameObject()->activeSelf());
  EXPECT_EQ(panel->m_CoinToggle->transform()->Find("Background/Checkmark")->localScale().x, -1)
      << "the currency tab ends the row";
  // The tabs keep their places once the first is chosen; the one tapped is drawn above its neighbours.
  const engine::Vector3 at = panel->m_MaterialToggle->transform()->localPosition();
  run.Tap(panel->m_MaterialToggle->gameObject());
  // Siblings are drawn in order, so the last child lies on top. A layout still at work on the tabs
  // would place them by that same order and move the tapped one to the end; this frame gives it
  // the chance before the position is compared.
  run.app.Step();
  EXPECT_EQ(panel->m_MaterialToggle->transform()->GetSiblingIndex(), panel->m_TabGroup->childCount() - 1);
  EXPECT_EQ(panel->m_MaterialToggle->transform()->localPosition(), at);
  EXPECT_TRUE(panel->m_Material->gameObject()->activeSelf());
  EXPECT_FALSE(panel->m_Chracter->gameObject()->activeSelf());
  run.Tap(panel->m_MaterialToggle->gameObject());
  EXPECT_TRUE(panel->m_MaterialToggle->isOn()) << "the tab that is on stays on";
  run.manager->CloseUI(ModuleEnum::UICollectionLogic);
  run.app.RunFor(1.0);

  UICollectionLogic* building = Open(true);
  EXPECT_TRUE(building->m_BuildingToggle->isOn());
  EXPECT_FALSE(building->IsBuiding) << "read once, by the first tab";
  EXPECT_EQ(building->ContentOf(Page::Building)->childCount(), 13) << "one row a frame, all made";
  // A page is filled when its tab opens, so an empty character page shows that the panel did not
  // pass through the character tab on its way to the building tab.
  EXPECT_EQ(building->ContentOf(Page::Character)->childCount(), 0);
}

TEST_F(CodexPanel, EntriesShowTheirStateFromTheRecord) {
  Found("A1", true);  // claimed
  Found("A2");        // gift waiting
  UICollectionLogic* panel = Open(true);
  const auto row = Entries(panel, Page::Building, 0);
  ASSERT_EQ(row.size(), 8u);  // A1 ... A7, AM
  // The three states differ by which children show: a claimed piece has only its icon, a waiting
  // gift has the box in place of the icon, and an unknown piece has the grey icon together with
  // "Unknow".
  EXPECT_TRUE(Shown(row[0], "Icon"));
  EXPECT_FALSE(Shown(row[0], "Gift"));
  EXPECT_FALSE(Shown(row[0], "Unknow"));
  EXPECT_FALSE(Gray(row[0]));

  EXPECT_TRUE(Shown(row[1], "Gift")) << "found, its gift not claimed";
  EXPECT_FALSE(Shown(row[1], "Icon"));

  EXPECT_TRUE(Shown(row[2], "Unknow")) << "A3 is not found";
  EXPECT_TRUE(Shown(row[2], "Icon"));
  EXPECT_TRUE(Gray(row[2]));
  EXPECT_FALSE(Shown(row[2], "Gift"));

  // One character per entry lets a single comparison cover the whole strip. Entries 0 to 4 point
  // on, entry 5 ends the line of six, entry 6 points to entry 7, and entry 7 is the last.
  std::string arrows, high;
  for (engine::Transform* e : row) {
    arrows += Shown(e, "ArrowIcon") ? '>' : '.';
    high += Shown(e, "Highlevel") ? 'H' : '.';
  }
  EXPECT_EQ(arrows, ">>>>>.>.") << "a line ends after six, and the last has none";
  EXPECT_EQ(high, ".......H");

  // Switching tabs gives the entries back: a page built again shows the record as it is now.
  DataCollection::Instance()->UpdateCollectionReward("A2");
  run.Tap(panel->m_MaterialToggle->gameObject());
  EXPECT_EQ(panel->ContentOf(Page::Building)->childCount(), 0);
  run.Tap(panel->m_BuildingToggle->gameObject());
  // Rows are built one a frame, so the page needs time before its entries are read again.
  run.app.RunFor(0.5);
  const auto again = Entries(panel, Page::Building, 0);
  ASSERT_EQ(again.size(), 8u);
  EXPECT_TRUE(Shown(again[1], "Icon"));
  EXPECT_FALSE(Shown(again[1], "Gift")) << "a reused entry keeps no old gift";
}

TEST_F(CodexPanel, AFoundPictureFillsItsCellLikeAnUnknownOneThoughTheIconTablePlacesIt) {
  IconsManager::Instance()->LoadRows(economy_testing::ContentTable("Icon"));
  // Without a row for A1 the table would place nothing, and the comparison below would pass
  // without testing it.
  ASSERT_NE(IconsManager::Instance()->GetIconObject("A1"), nullptr) << "the loot bubble's row for A1";
  Found("A1", true);
  UICollectionLogic* panel = Open(true);
  const auto row = Entries(panel, Page::Building, 0);
  auto* found = dynamic_cast<engine::RectTransform*>(row.at(0)->Find("Icon"));
  auto* unknown = dynamic_cast<engine::RectTransform*>(row.at(2)->Find("Icon"));
  ASSERT_TRUE(found && unknown);
  EXPECT_EQ(found->sizeDelta(), unknown->sizeDelta());
  EXPECT_EQ(found->localScale(), engine::Vector3::one());
  EXPECT_EQ(found->localPosition(), unknown->localPosition());
  // Equal sizes alone would also pass if both pictures were tiny. For an entry 100 wide the icon
  // must be at least 70.
  EXPECT_GE(found->sizeDelta().x, 0.7f * dynamic_cast<engine::RectTransform*>(row.at(0))->sizeDelta().x)
      << "most of the entry's width";
  // The manager is a singleton that outlives the test, so the table is emptied again for the tests
  // that follow.
  IconsManager::Instance()->LoadRows("[]");
}

TEST_F(CodexPanel, AGiftIsPaidOnceAtTheTapAndClosingAtOnceLosesNothing) {
  Found("A2");
  UICollectionLogic* panel = Open(true);
  engine::Transform* entry = Entries(panel, Page::Building, 0).at(1);
  ASSERT_TRUE(Shown(entry, "Gift"));
  run.Tap(entry->Find("Gift")->gameObject());
  // No frame runs between the tap and this check, so the credit has to come from the tap handler
  // itself.
  EXPECT_THAT(credits, ElementsAre("1 7")) << "credited at the tap, before any flight lands";
  EXPECT_TRUE(DataCollection::Instance()->GetCollectionById("A2")->isRewarded);
  EXPECT_TRUE(Shown(entry, "Icon"));
  EXPECT_TRUE(Shown(entry, "Gift")) << "the box stays while it opens";
  run.Tap(entry->Find("Gift")->gameObject());
  EXPECT_THAT(credits, ElementsAre("1 7")) << "a second tap pays nothing";

  run.manager->CloseUI(ModuleEnum::UICollectionLogic);
  // Two seconds outlast the 1.5 s gift delay, so anything left pending by the closed panel would
  // come due here and show as an extra credit.
  run.app.RunFor(2.0);
  EXPECT_THAT(credits, ElementsAre("1 7"));
  EXPECT_TRUE(DataCollection::Instance()->GetCollectionById("A2")->isRewarded);
}

TEST_F(CodexPanel, AGiftOfAnotherCurrencyMarksTheEntryAndPaysNothing) {
  Found(kExperienceGift);
  UICollectionLogic* panel = Open(true);
  // Entry 0 is the one tapped, so kExperienceGift has to name the first piece of the first
  // building row.
  engine::Transform* entry = Entries(panel, Page::Building, 0).at(0);
  run.Tap(entry->Find("Gift")->gameObject());
  EXPECT_TRUE(credits.empty());
  EXPECT_TRUE(DataCollection::Instance()->GetCollectionById(kExperienceGift)->isRewarded);
  // Just past kGiftHideDelay, which is 1.5 s.
  run.app.RunFor(1.6);
  EXPECT_FALSE(Shown(entry, "Gift")) << "hidden once it has opened";
}

TEST_F(CodexPanel, EachTabLightsForItsOwnUnclaimedPieces) {
  UICollectionLogic* panel = Open();
  EXPECT_TRUE(Lit(panel).empty());
  struct Case {
    const char* obid;
    std::vector<Page> lit;
  };
  const Case cases[] = {
      {"PR_A2", {Page::Material}}, {"A2", {Page::Building}}, {"HL2_A", {Page::Resources}},
      {"CH1_A", {Page::Chest}},    {"Soft2", {Page::Coin}},   {"NPC_C2", {Page::Character}},
      // The codex keeps a character's own entry apart from its family's pieces: it is no gift of the tab.
      {"NPC_A", {}},
  };
  for (const Case& c : cases) {
    // One panel serves all the cases, so the record is emptied first; a piece left from the case
    // before could light a second tab.
    DataCollection::Instance()->dataSave = {};
    Found(c.obid);
    // The open panel refreshes its points on this event, and the record was changed behind its
    // back. The claim below needs no such line.
    GameEvent::COLLECTION_REDPOINT.Broadcast();
    EXPECT_EQ(Lit(panel), c.lit) << c.obid;
    DataCollection::Instance()->UpdateCollectionReward(c.obid);  // its own broadcast
    EXPECT_TRUE(Lit(panel).empty()) << c.obid << " claimed";
  }
}

// The resource page shows every level of a line, found or not, and logs nothing; a found level offers its coin
// gift in place of its picture.
TEST_F(CodexPanel, TheResourcePageShowsEveryLevelOfALineAndAFoundLevelsGift) {
  PieceTypesManager::Instance()->Init();
  Found("HL3_A");
  std::vector<std::string> errors;
  const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view text) {
    if (level >= engine::LogLevel::Error) errors.emplace_back(text);
  });
  UICollectionLogic* panel = Open();
  run.Tap(panel->TabOf(Page::Resources)->gameObject());
  run.app.RunFor(0.6);
  // The listener writes to a local vector by reference, so it is removed before any assertion can
  // leave the test early.
  engine::Log::RemoveListener(listener);
  EXPECT_THAT(errors, ::testing::IsEmpty());
  const auto row = Entries(panel, Page::Resources, 0);
  ASSERT_EQ(row.size(), 6u) << "HL1_A ... HL6_A";
  EXPECT_TRUE(Shown(row[0], "Unknow"));
  EXPECT_TRUE(Gray(row[0]));
  EXPECT_FALSE(Shown(row[2], "Unknow")) << "HL3_A is found";
  EXPECT_TRUE(Shown(row[2], "Gift")) << "its gift not claimed";
  EXPECT_FALSE(Shown(row[2], "Icon"));
  EXPECT_TRUE(Shown(row[5], "Unknow")) << "HL6_A is not found";
}

// A swipe up or down that starts on a character's sideways strip scrolls the character list, as one that starts
// beside the strips does; a sideways swipe there moves only the strip.
TEST_F(CodexPanel, AnUprightSwipeStartedOnACharactersStripScrollsTheList) {
  UICollectionLogic* panel = Open();
  run.app.RunFor(1.0);
  auto* list = panel->m_Chracter->transform()->Find("ScrollView")->gameObject()->GetComponent<CustomScrollRect>();
  ASSERT_NE(list, nullptr) << "the character list is the nested scroll view";
  engine::Transform* card = panel->ContentOf(Page::Character)->GetChild(1);
  auto* strip = card->Find("InfoImg/ScrollView")->gameObject()->GetComponent<CustomScrollRect>();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->m_Parent, list) << "the strip knows the list it hands upright drags to";

  engine::Vector3 corners[4];
  static_cast<engine::RectTransform*>(strip->transform())->GetWorldCorners(corners);
  // The mean of two opposite corners is the strip's centre. The pointer works in screen
  // coordinates, hence the conversion from world space.
  const engine::Vector3 middle = LayerManager::Instance()->GetUICamera()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
  const engine::Vector2 on{middle.x, middle.y};
  std::vector<engine::RaycastResult> hits;
  engine::EventSystem::RaycastAll(on, hits);
  ASSERT_FALSE(hits.empty());
  // If something else lay on top at this point, the swipes would start there and say nothing about
  // the strip.
  ASSERT_TRUE(hits[0].gameObject->transform()->IsChildOf(strip->transform())) << hits[0].gameObject->name();

  // Each swipe is looked at while the finger is still down, before either view eases back.
  auto swipe = [&](engine::Vector2 by, auto&& check) {
    engine::test::Pointer finger{run.app};
    finger.Down(on);
    // The way is cut into six moves, so {0, 240} goes in steps of 40 and the drag is begun and
    // then carried on, as by a real finger.
    for (int i = 1; i <= 6; ++i) finger.MoveTo(on + by * (static_cast<float>(i) / 6));
    check();
    finger.Up(on + by);
    run.app.RunFor(1.5);
  };
  const engine::Vector2 listAt = list->content()->anchoredPosition(), stripAt = strip->content()->anchoredPosition();
  swipe({-200, 0}, [&] {
    // The margin is far below the finger's 200 because the drag threshold, the canvas scale and
    // the resistance at an end can each shorten the move.
    EXPECT_LT(strip->content()->anchoredPosition().x, stripAt.x - 20) << "a sideways swipe moves the strip";
    EXPECT_EQ(list->content()->anchoredPosition().y, listAt.y) << "and leaves the list";
  });
  // Measured again, as the strip need not come to rest exactly where it was before the sideways
  // swipe.
  const engine::Vector2 stripBack = strip->content()->anchoredPosition();
  swipe({0, 240}, [&] {
    EXPECT_GT(list->content()->anchoredPosition().y, listAt.y + 100) << "the list follows the finger up";
    EXPECT_NEAR(strip->content()->anchoredPosition().x, stripBack.x, 1) << "the strip stays";
  });
}

TEST_F(CodexPanel, TheSnapToALowerRowGivesWayFirstThenRunsToTheRow) {
  Found("E2");  // a gift in the fifth building row
  UICollectionLogic* panel = Open(true);
  auto* content = static_cast<engine::RectTransform*>(panel->ContentOf(Page::Building));
  auto* scroll = panel->m_Building->transform()->Find("ScrollView")->gameObject()->GetComponent<engine::ScrollRect>();
  ASSERT_EQ(content->childCount(), 13);
  float expected = 0;
  // Sums the four rows above the fifth. Each height is cut to a whole number and gets 20 for the
  // gap, so four rows of 200.7 would give 880. The end position is compared with this sum, so the
  // cut matters.
  for (int k = 0; k < 4; ++k) expected += static_cast<float>(static_cast<int>(static_cast<engine::RectTransform*>(content->GetChild(k))->rect().height)) + 20;
  run.app.RunFor(0.1);
  ASSERT_TRUE(panel->snapSequence.IsActive()) << "the scroll started 0.35 s after the tab";
  // The first phase takes the content past its top edge, where the elastic mode would pull it back
  // against the tween.
  EXPECT_EQ(scroll->movementType(), engine::ScrollRect::MovementType::Unrestricted);
  float lowest = 0;
  for (int f = 0; f < 12; ++f) {
    run.app.Step(1 / 60.0f);
    lowest = std::min(lowest, content->anchoredPosition().y);
  }
  // The 30 is kSnapBack. Positions are sampled once a frame and can miss the turning point, hence
  // the tolerance.
  EXPECT_NEAR(lowest, -30, 6) << "the first phase moves 30 the other way";
  run.app.RunFor(1.0);
  EXPECT_FALSE(panel->snapSequence.IsActive());
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, expected) << "the row's top at the top of the view";
  EXPECT_EQ(scroll->movementType(), engine::ScrollRect::MovementType::Elastic);

  // Back up to a gift in the first row: one run, no move the other way.
  Found("A2");
  run.Tap(panel->m_MaterialToggle->gameObject());
  run.Tap(panel->m_BuildingToggle->gameObject());
  // Reopening the tab starts a scroll of its own; it must be over before the content is moved to
  // 500 by hand.
  run.app.RunFor(1.5);
  content->SetAnchoredPosition({0, 500});
  // Called directly, so the 0.35 s delay does not apply and the sequence is active at once. The
  // target is now the first row, since A2 comes before E2.
  panel->ScrollRectAnimateTarget();
  ASSERT_TRUE(panel->snapSequence.IsActive());
  // Going from 500 to 0, a move the other way would first raise the value, to about 530 with
  // kSnapBack, so the highest sample reveals it. The 60 frames make one second, longer than
  // kSnapTime.
  float highest = 500;
  for (int f = 0; f < 60; ++f) {
    run.app.Step(1 / 60.0f);
    highest = std::max(highest, content->anchoredPosition().y);
  }
  EXPECT_FLOAT_EQ(highest, 500);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
}

}  // namespace
