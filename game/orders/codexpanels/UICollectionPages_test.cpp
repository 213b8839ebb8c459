// The codex panel's character cards and an event island's pages: which side a card opens on, turning it, a
// card's gift, and the island pages read through the island's codex.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "game/foundation/EventDefine.h"
#include "game/orders/codexpanels/testing/CodexPanelRun.h"
#include "game/panels/LayerManager.h"
#include "game/ports/EventIsland.h"
#include "game/startup/GameManager.h"

namespace {

using Page = UICollectionLogic::Page;
using ::testing::ElementsAre;

class CharacterPage : public codex_panels_testing::CodexPanelRun {
 protected:
  // Cards are appended in table order, so child i is the character of row i.
  engine::Transform* Card(UICollectionLogic* panel, int i) { return panel->ContentOf(Page::Character)->GetChild(i); }
};

// Covers the three ways a card can open. Only the first character is found, so InitCharacterList
// keeps lastUnlock at 0: card 1 is the next to find and card 2 is locked.
TEST_F(CharacterPage, TheFoundTheNextAndTheLockedCharactersEachOpenOnTheirSide) {
  // Found but unclaimed, which makes StripWaiting true and opens the card on its strip instead of
  // its description.
  Found("NPC_A1");  // a gift waits on Mira's card
  Found("NPC_A", true);
  UICollectionLogic* panel = Open();
  engine::Transform* mira = Card(panel, 0);
  EXPECT_EQ(mira->gameObject()->name(), "NPC_A");
  EXPECT_TRUE(Shown(mira, "InfoImg")) << "its strip, where the gift waits";
  EXPECT_FALSE(Shown(mira, "DescImg"));
  EXPECT_FALSE(Shown(mira, "Bg/CharacterIcon/Unknown"));
  engine::Transform* strip = mira->Find("InfoImg/ScrollView/Viewport/Content");
  ASSERT_EQ(strip->childCount(), 2);  // NPC_A1, NPC_A
  EXPECT_TRUE(Shown(strip->GetChild(0), "Gift"));
  EXPECT_TRUE(Shown(strip->GetChild(1), "CharacterIcon")) << "the character closes its strip";
  EXPECT_FALSE(Shown(strip->GetChild(1), "Gift"));

  engine::Transform* bram = Card(panel, 1);
  EXPECT_TRUE(Shown(bram, "InfoImg")) << "the next character to find shows what leads to it";
  EXPECT_FALSE(Shown(bram, "Quest"));
  EXPECT_FALSE(Shown(bram, "Return"));
  EXPECT_TRUE(Shown(bram, "Bg/CharacterIcon/Unknown"));

  engine::Transform* cleo = Card(panel, 2);
  EXPECT_TRUE(Shown(cleo, "DescImg"));
  EXPECT_FALSE(Shown(cleo, "InfoImg"));
  EXPECT_EQ(cleo->Find("DescImg/Text")->gameObject()->GetComponent<engine::Text>()->text(),
            GameManager::GetTranslation("piece.description.NPC_Locked"));
  // The tab's mark comes from the gift still waiting on the first card.
  EXPECT_TRUE(RedPoint(panel, Page::Character));
}

// One gift gives one credit, whatever follows: a second tap, closing the panel, or time passing.
TEST_F(CharacterPage, ACardGiftIsPaidOnceAtTheTapAndTheTabGoesDark) {
  Found("NPC_A1");
  Found("NPC_A", true);
  UICollectionLogic* panel = Open();
  engine::Transform* gift = Card(panel, 0)->Find("InfoImg/ScrollView/Viewport/Content")->GetChild(0);
  run.Tap(gift->Find("Gift")->gameObject());
  // The wallet writes the currency's number and the amount, so this is 7 of currency 1, the kCoins
  // gift set by the fixture.
  EXPECT_THAT(credits, ElementsAre("1 7"));
  EXPECT_FALSE(RedPoint(panel, Page::Character));
  // The box is still visible here because it hides on a delay; the record is what stops a second
  // payment.
  run.Tap(gift->Find("Gift")->gameObject());
  // The panel closes while that hide is pending, and the clock then runs on to show that nothing
  // more is paid.
  run.manager->CloseUI(ModuleEnum::UICollectionLogic);
  run.app.RunFor(2.5);
  EXPECT_THAT(credits, ElementsAre("1 7"));
  EXPECT_TRUE(DataCollection::Instance()->GetCollectionById("NPC_A1")->isRewarded);
}

// Two quick taps turn a card once, a later tap turns it back, and a card whose family has nothing
// found stays as it is.
TEST_F(CharacterPage, ACardTurnsOncePerLockAndOnlyWithSomethingFound) {
  Found("NPC_A1");
  Found("NPC_A", true);
  UICollectionLogic* panel = Open();
  engine::Transform* mira = Card(panel, 0);
  ASSERT_TRUE(Shown(mira, "Return"));
  engine::GameObject* turn = mira->Find("Return")->gameObject();
  run.Tap(turn);
  run.Tap(turn);  // within the lock
  // Long enough for both the 0.1 s lock and the 0.25 s button swap to pass.
  run.app.RunFor(0.3);
  EXPECT_TRUE(Shown(mira, "DescImg")) << "turned once: the description";
  EXPECT_FALSE(Shown(mira, "InfoImg"));
  EXPECT_TRUE(Shown(mira, "Quest"));
  EXPECT_FALSE(Shown(mira, "Return"));
  run.Tap(mira->Find("Quest")->gameObject());
  run.app.RunFor(0.3);
  EXPECT_TRUE(Shown(mira, "InfoImg")) << "and back to the strip";

  engine::Transform* bram = Card(panel, 1);  // nothing of its family found
  // The page hides this button on a card like this, so the test switches it on to get a tap
  // through to TurnCard's own check.
  bram->Find("Quest")->gameObject()->SetActive(true);
  run.Tap(bram->Find("Quest")->gameObject());
  run.app.RunFor(0.3);
  EXPECT_TRUE(Shown(bram, "InfoImg")) << "a card with nothing found does not turn";
  EXPECT_FALSE(Shown(bram, "DescImg"));
}

// The island's codex as a test keeps it: entries by id, claimed or not; a claim is counted and announced.
struct Island final : EventIsland::Absent {
  // Keeps "not found" apart from "found, not claimed": an unknown id gives no value, a known one
  // its flag.
  std::optional<bool> IslandCollectionClaimed(const std::string& obid) override {
    auto it = entries.find(obid);
    return it == entries.end() ? std::nullopt : std::optional<bool>(it->second);
  }
  void ClaimIslandCollection(const std::string& obid) override {
    claims.push_back(obid);
    entries[obid] = true;
    // Lets an open panel refresh its tab marks after a claim.
    GameEvent::COLLECTION_REDPOINT.Broadcast();
  }
  std::map<std::string, bool> entries;
  std::vector<std::string> claims;
};

class IslandPages : public codex_panels_testing::CodexPanelRun {
 protected:
  // The base fixture has already loaded the codex tables. They are loaded again here with one
  // building family and one chest family added, before a test opens the panel.
  IslandPages() {
    auto owned = std::make_unique<Island>();
    // The port takes ownership of the island; this plain pointer only lets tests fill entries and
    // read claims.
    island = owned.get();
    ports::Install<EventIsland>(std::move(owned));
    CollectionManager::Instance()->LoadData([](std::string_view name) {
      engine::json::Json table = engine::json::ParseTree(economy_testing::ContentTable(name));
      table["Halloween_event_Building"] = engine::json::Json::array(
          {{{"Id", "window.codex.branch.building.A"}, {"Desc", ""}, {"Icons", {"H_A1", "H_A2"}}}});
      table["Halloween_event_Chest"] = engine::json::Json::array(
          {{{"Id", "window.codex.branch.chest.A"}, {"Desc", ""}, {"Icons", {"H_CH1"}}}});
      return table.dump();
    });
    // The same name that starts the two keys added above.
    GameManager::Instance()->currentLandName = "Halloween_event";
  }
  Island* island = nullptr;
};

// No entry is set on the island, so FoundFamilies drops both families and leaves only the tip.
TEST_F(IslandPages, WithNothingFoundBothIslandPagesShowOnlyTheirTip) {
  UICollectionLogic* panel = Open();
  EXPECT_TRUE(panel->m_CoinToggle->isOn()) << "the currency tab opens first on an island";
  EXPECT_FALSE(panel->m_ChracterToggle->gameObject()->activeSelf());
  EXPECT_FALSE(panel->m_BuildingToggle->gameObject()->activeSelf());
  for (Page page : {Page::EventBuilding, Page::EventChest}) {
    run.Tap(panel->TabOf(page)->gameObject());
    EXPECT_EQ(panel->ContentOf(page)->childCount(), 0);
    EXPECT_TRUE(Shown(panel->PageOf(page), "TipContent"));
  }
}

// Follows one island gift from the tab's mark through the claim and payment to the removal of the
// animated copy.
TEST_F(IslandPages, AnIslandGiftIsClaimedThroughTheIslandAndPaidAtOnce) {
  // False means found with the gift still waiting.
  island->entries["H_A1"] = false;
  Found("Soft2");  // the currency tab follows the main codex
  UICollectionLogic* panel = Open();
  EXPECT_TRUE(RedPoint(panel, Page::EventBuilding));
  EXPECT_FALSE(RedPoint(panel, Page::EventChest));
  EXPECT_TRUE(RedPoint(panel, Page::Coin));
  run.Tap(panel->m_EventBuildingToggle->gameObject());
  EXPECT_FALSE(Shown(panel->PageOf(Page::EventBuilding), "TipContent"));
  const auto row = Entries(panel, Page::EventBuilding, 0);
  // One found piece keeps the whole family, so H_A2 is listed too, as unknown.
  ASSERT_EQ(row.size(), 2u);
  EXPECT_TRUE(Shown(row[0], "Gift"));
  EXPECT_TRUE(Shown(row[1], "Unknow"));
  engine::Transform* effects = LayerManager::Instance()->GetTransformLayer(CoreUILayer::Effect);
  // Compared by difference, as the layer may already hold other children.
  const int before = effects->childCount();
  run.Tap(row[0]->Find("Gift")->gameObject());
  EXPECT_THAT(credits, ElementsAre("1 7"));
  EXPECT_THAT(island->claims, ElementsAre("H_A1"));
  EXPECT_FALSE(Shown(row[0], "Gift")) << "hidden at once; the box opens on a copy";
  EXPECT_EQ(effects->childCount(), before + 1);
  EXPECT_FALSE(RedPoint(panel, Page::EventBuilding));
  run.manager->CloseUI(ModuleEnum::UICollectionLogic);
  // Longer than the copy's life of 2 s, with the panel already closed.
  run.app.RunFor(2.5);
  EXPECT_EQ(effects->childCount(), before) << "the copy is gone after its 2 s, panel or not";
  EXPECT_THAT(credits, ElementsAre("1 7"));
}

}  // namespace
