// The codex panel's plain rules: entry states, the currency name line, arrows along a strip, special rows and the
// scroll goal.
#include "game/orders/codexpanels/CodexRules.h"

#include <gtest/gtest.h>

#include "game/orders/DataCollection.h"

namespace {

using codex_panels::EntryState;

// A missing record wins over the gift flag, and a found piece without a gift counts as found even
// while its record is unclaimed.
TEST(CodexRules, AnEntrysStateComesFromItsRecordAndWhetherItsPieceHasAGift) {
  const Collection claimed{.obid = "A1", .isRewarded = true};
  const Collection waiting{.obid = "A2", .isRewarded = false};
  EXPECT_EQ(codex_panels::StateOf(nullptr, true), EntryState::Undiscovered);
  EXPECT_EQ(codex_panels::StateOf(nullptr, false), EntryState::Undiscovered);
  EXPECT_EQ(codex_panels::StateOf(&waiting, true), EntryState::GiftWaiting);
  EXPECT_EQ(codex_panels::StateOf(&waiting, false), EntryState::Found) << "nothing to give";
  EXPECT_EQ(codex_panels::StateOf(&claimed, true), EntryState::Found);
  // The island form takes the bare claimed flag and must reach the same three outcomes.
  EXPECT_EQ(codex_panels::StateOf(std::optional<bool>{}, true), EntryState::Undiscovered);
  EXPECT_EQ(codex_panels::StateOf(std::optional<bool>{false}, true), EntryState::GiftWaiting);
  EXPECT_EQ(codex_panels::StateOf(std::optional<bool>{true}, true), EntryState::Found);
}

TEST(CodexRules, ACurrencysNameLineShowsItsAmountFromTheSecondLevelOn) {
  struct Case {
    int category, level, amount;
    const char* text;
  };
  // The rows for 710 and 720 stand on both sides of the change at level 2; 730 at level 4 shows
  // that a high level alone brings no figure.
  const Case cases[] = {
      {700, 1, 5, "<sprite name=img_potion>  <font=\"OleoScript-Bold SDF\">5</font>"},
      {710, 2, 12, "<sprite name=img_diamond><font=\"OleoScript-Bold SDF\">12</font>"},
      {720, 3, 250, "<sprite name=img_coin>  <font=\"OleoScript-Bold SDF\">250</font>"},
      {710, 1, 1, "<font=\"Eczar-Bold SDF\">Gem</font>"},
      {720, 1, 1, "<font=\"Eczar-Bold SDF\">Gem</font>"},
      {730, 4, 9, "Gem"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(codex_panels::CurrencyName(c.category, c.level, c.amount, "Gem"), c.text) << c.category << "/" << c.level;
}

TEST(CodexRules, ARowOfSevenHasArrowsAfterTheFirstFiveOnly) {
  std::string arrows;
  // Entry 5 closes the line of six and entry 6 is the last of the strip, so both give a dot.
  for (int i = 0; i < 7; ++i) arrows += codex_panels::ArrowAfter(i, 7) ? '>' : '.';
  EXPECT_EQ(arrows, ">>>>>..");
  EXPECT_FALSE(codex_panels::ArrowAfter(0, 1));
}

// The season mark is enough without the event; another row depends on the flag alone, as the two
// Halloween lines show.
TEST(CodexRules, SpecialRowsShowWhenTheirEventRanOrTheyAreSeasonRows) {
  EXPECT_TRUE(codex_panels::SpecialRowShown("window.codex.branch.event.SN_Winter", false));
  EXPECT_TRUE(codex_panels::SpecialRowShown("window.codex.branch.event.chest.SN_Winter", false));
  EXPECT_FALSE(codex_panels::SpecialRowShown("window.codex.branch.event.Halloween", false));
  EXPECT_TRUE(codex_panels::SpecialRowShown("window.codex.branch.event.Halloween", true));
}

TEST(CodexRules, TheScrollGoalBringsTheRowToTheTop) {
  // The fraction in 300.7 checks that heights are cut to whole units; 1250 and three gaps make the
  // 1310 passed below as the content height.
  const std::vector<float> rows = {300.7f, 250, 400, 300};  // content 1250 + 3 gaps of 20
  struct Case {
    int target;
    float y;
    std::optional<int> goal;
    const char* why;
  };
  const Case cases[] = {
      {0, 5, std::nullopt, "the first row, and the list lies within 10 of the top"},
      {0, 180, 0, "the first row, the list lies lower: back to the top"},
      {1, 0, 300 + 20, "the heights before it in whole units, and one gap"},
      {2, 0, 300 + 250 + 40, "two rows and two gaps"},
      {3, 0, 1310 - 700, "the last row: the end of the list"},
      {2, 590, std::nullopt, "already there"},
      {2, 590.6f, std::nullopt, "already there in whole units"},
      {7, 0, std::nullopt, "not a row of the list"},
  };
  // The view is 700 high, so the last row's goal is 1310 - 700 = 610, not the sum of the rows
  // above it.
  for (const Case& c : cases)
    EXPECT_EQ(codex_panels::SnapGoal(rows, c.target, 700, 1310, c.y), c.goal) << c.why;
  // Here the view is higher than the content: 1310 - 1400 = -90, and a negative goal is refused.
  EXPECT_EQ(codex_panels::SnapGoal(rows, 3, 1400, 1310, 0), std::nullopt) << "a short list has no end to reach";
}

}  // namespace
