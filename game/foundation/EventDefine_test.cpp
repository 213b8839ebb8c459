/*
 * Checks the event lists as data and the typed events as a layer over the plain bus. The list
 * macros are expanded into name and text pairs to prove that no text is shared, since the text
 * alone is what links a sender to its listeners. The bus test then sends through one form and
 * listens through the other, in both game and SDK events.
 */
#include "game/foundation/EventDefine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/text/Format.h"
#include "game/foundation/SdkEventDefine.h"

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

TEST(EventDefine, EveryNameIsDeclaredOnceWithItsOwnText) {
  std::vector<std::pair<std::string, std::string>> all;
#define COLLECT(name, text, ...) all.emplace_back(#name, text);
  EVENT_DEFINE_LIST(COLLECT)
  EVENT_DEFINE_UNUSED_LIST(COLLECT)
#undef COLLECT
  all.emplace_back("PIECES_MERGED", EventDefine::PIECES_MERGED);
  // A new event must raise this count and the total below: 153 game entries and 12 from the SDK
  // lists make 165.
  EXPECT_EQ(all.size(), 153u);  // the game's 152 and SAVE_DATA_CORRUPT
#define COLLECT_SDK(owner, name, text, ...) all.emplace_back(#owner "." #name, text);
  ZENKOR_SDK_EVENT_LIST(COLLECT_SDK)
  ZENKOR_SDK_EVENT_UNUSED_LIST(COLLECT_SDK)
#undef COLLECT_SDK
  EXPECT_EQ(all.size(), 165u);  // one bus: no advertisement-layer text may collide with a game one
  std::set<std::string> names, texts;
  // insert().second is false for a duplicate. EXPECT lets the loop go on, so one run names every
  // clash.
  for (auto& [name, text] : all) {
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_TRUE(texts.insert(text).second) << text;
  }
  // These texts differ from what their constants suggest. They are pinned because a listener that
  // uses the raw text hears nothing once the spelling changes.
  EXPECT_STREQ(EventDefine::FORCE_UPDATE_ORDER, "force_update_orderlist");
  EXPECT_STREQ(EventDefine::FIRST_SHOW_ENERGY, "firsh_show_energy");
  EXPECT_STREQ(EventDefine::SEASON_EVENT_CONFIG, "sea_event_config");
}

TEST(EventDefine, GetEventFillsTheTemplate) {
  EXPECT_EQ(EventDefine::GetEvent(EventDefine::PIECES_MERGED, "BoostCR"), "pieces_merged_BoostCR");
  // The typed text is joined at compile time from "pieces_merged_" and the kind word, the other is
  // filled in at run time; both must give the same key.
  EXPECT_EQ(EventDefine::GetEvent("pieces_merged_{0}", "Plant"), std::string(GameEvent::PIECES_MERGED_Plant));
  EXPECT_THROW(EventDefine::GetEvent("pieces_merged_{0", "Plant"), engine::FormatError);
}

struct CoinLabel {
  std::vector<int> seen;
  std::vector<std::pair<int, Define::Currency>> added;
  void OnCoins(int coins) { seen.push_back(coins); }
  void OnAdd(int amount, Define::Currency currency) { added.emplace_back(amount, currency); }
};

TEST(EventDefine, TypedEventsReachPlainListenersAndBack) {
  engine::App app;
  CoinLabel label;
  GameEvent::COIN_UPDATED.AddListener(&label, &CoinLabel::OnCoins);
  GameEvent::CURRENCY_ADD.AddListener(&label, &CoinLabel::OnAdd);
  // The int matches the listener's parameter, so an untyped send reaches a member added through
  // the typed event.
  PubSub::Broadcast(EventDefine::COIN_UPDATED, 40);
  GameEvent::COIN_UPDATED.Broadcast(50);
  GameEvent::CURRENCY_ADD.Broadcast(5, Define::Currency::CRYSTAL);
  EXPECT_THAT(label.seen, ElementsAre(40, 50));
  EXPECT_THAT(label.added, ElementsAre(Pair(5, Define::Currency::CRYSTAL)));
  // A member listener is removed by the same object and function, without a token. The 60 sent
  // next must not arrive, so the size stays 2.
  GameEvent::COIN_UPDATED.RemoveListener(&label, &CoinLabel::OnCoins);
  GameEvent::COIN_UPDATED.Broadcast(60);
  EXPECT_EQ(label.seen.size(), 2u);

  // The plain bus still refuses a mismatched signature; the typed form would not compile.
  EXPECT_THROW(PubSub::Broadcast(EventDefine::CURRENCY_ADD, 5), PubSub::BroadcastException);

  std::vector<std::pair<std::string, float>> values;
  // A lambda cannot be named again for removal, so its token is kept.
  auto valueToken = ZenkorSDK::SdkEvent::AD_VALUE_GET.AddListener(
      [&](const std::string& kind, float value) { values.emplace_back(kind, value); });
  PubSub::Broadcast(ZenkorSDK::SdkEventDefine::AD_VALUE_GET, std::string("interstitial"), 0.25f);
  EXPECT_THAT(values, ElementsAre(Pair("interstitial", 0.25f)));
  ZenkorSDK::SdkEvent::AD_VALUE_GET.RemoveListener(valueToken);

  std::string quest;
  auto token = GameEvent::QUEST_COMPLETE.AddListener([&](const std::string& id) { quest = id; });
  // A string literal is enough here, although the event carries std::string.
  PubSub::Broadcast(EventDefine::QUEST_COMPLETE, "q_12");
  EXPECT_EQ(quest, "q_12");
  // The lambda holds quest by reference, so it is removed before quest goes out of scope.
  GameEvent::QUEST_COMPLETE.RemoveListener(token);
}

}  // namespace
