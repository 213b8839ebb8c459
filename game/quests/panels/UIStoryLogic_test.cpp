// The story dialogue panel over dialogue tables the test writes, with the real quest-completed and new-quest
// panels it chains and the main screen's task list: a story chain played by taps, and the lines a table gets
// wrong, which still play to the end.
#include "game/quests/panels/UIStoryLogic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/foundation/EventDefine.h"
#include "game/quests/panels/UITaskCompletedLogic.h"
#include "game/quests/panels/UITaskNewLogic.h"
#include "game/quests/panels/testing/QuestPanelRun.h"
#include "game/quests/testing/QuestsRun.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using quest_panels_testing::Line;
using quests_testing::QuestTable;

// Opens the dialogue through the UI manager and drives it with simulated time and taps, so the
// chained panels open as they do in play.
class StoryPanel : public quest_panels_testing::QuestPanelRun {
 protected:
  // The key is a completed quest or a greeting's name. The third argument is left out, which makes
  // this a quest dialogue unless the key names a greeting.
  UIStoryLogic* Open(std::vector<std::string> newList, std::string key = {}) {
    auto* panel = static_cast<UIStoryLogic*>(run.manager->OpenUI(ModuleEnum::UIStoryLogic, {newList, key}));
    EXPECT_NE(panel, nullptr);
    run.app.Step();
    return panel;
  }
  // A tap on the dialogue once its text has faded in.
  void Next(UIStoryLogic* panel) {
    // 0.35 s covers the longest wait for a line, 0.15 s of fade-out plus 0.15 s of fade-in.
    run.app.RunFor(0.35);
    run.Tap(panel->m_MaskBtn->gameObject());
  }
  // A missing text reads as empty, so the check fails instead of crashing.
  static std::string Shown(const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string(); }
};

TEST_F(StoryPanel, AStoryChainPlaysTheRewardThenTheLinesThenTheNewQuestsByTaps) {
  // Completed q1 has two closing lines in group 1 and new q2 has one opening line in group 2, so
  // the dialogue should hold three lines in that order.
  Load(QuestTable({{"q1", "Match"}, {"q2", "OpenChest", "", 3}}),
       engine::json::Json::array({Line(1, "NPC_A", "1", "NPC_A", "story.fog.done", "", "q1"),
                                  Line(1, ",,NPC_A", ",,-1", "NPC_A", "story.eastfog.done", "", "q1", 2),
                                  Line(2, "NPC_A", "1", "NPC_A", "story.chest.1", "q2")})
           .dump());
  InPlay("q1", DataQuest::kCompleted);
  InPlay("q2", DataQuest::kRunning, 3);
  std::vector<std::vector<std::string>> announced;
  std::vector<std::string> groups, flown;
  // The listeners capture local vectors by reference, so they are removed at the end of the test.
  auto t1 = GameEvent::UPDATE_TASK.AddListener([&](const std::vector<std::string>& ids) { announced.push_back(ids); });
  auto t2 = GameEvent::STORY_FINISHED.AddListener([&](const std::string& g) { groups.push_back(g); });
  auto t3 = GameEvent::NEW_TASK_ANIMATE.AddListener([&](const std::string& id, engine::Vector3) { flown.push_back(id); });

  UIStoryLogic* story = Open({"q2"}, "q1");
  // Reads null once the panel is destroyed, which the last checks rely on; the raw pointer would
  // dangle.
  engine::Ref<UIStoryLogic> storyRef(story);
  auto* completed = Opened<UITaskCompletedLogic>(ModuleEnum::UITaskCompletedLogic);
  ASSERT_NE(completed, nullptr) << "the reward comes first";
  EXPECT_TRUE(story->m_Avatar1->gameObject()->activeSelf()) << "the first portrait stands behind it";
  EXPECT_FALSE(story->m_LeftSpeak->gameObject()->activeSelf());
  // The quest stays completed until Continue is tapped; the credit and the rewarded state are
  // checked right after that tap.
  EXPECT_EQ(DataQuest::Instance()->CheckQuestState("q1"), DataQuest::kCompleted) << "opening pays nothing";

  run.app.RunFor(0.9);
  run.Tap(completed->m_ContinueBtn->gameObject());
  EXPECT_THAT(credits, ElementsAre("1 5"));
  EXPECT_EQ(DataQuest::Instance()->CheckQuestState("q1"), DataQuest::kRewarded);
  // 0.45 s leaves about 0.05 s of the 0.15 s fade done, so the text is already set but the tap is
  // not armed yet.
  run.app.RunFor(0.45);  // the exit animation (0.4 s), then the dialogue, its text still fading in
  EXPECT_FALSE(IsOpen(ModuleEnum::UITaskCompletedLogic));
  EXPECT_TRUE(story->m_LeftSpeak->gameObject()->activeSelf());
  EXPECT_EQ(Shown(story->m_LeftSpeakContent), GameManager::GetTranslation("story.fog.done"));
  // Guards the comparison above, which would also pass if both texts were empty.
  EXPECT_FALSE(Shown(story->m_LeftSpeakContent).empty());
  EXPECT_EQ(Shown(story->m_LeftCurrentSpeak), "Mira");

  run.Tap(story->m_MaskBtn->gameObject());  // before the text has faded in: nothing
  EXPECT_EQ(Shown(story->m_LeftSpeakContent), GameManager::GetTranslation("story.fog.done"));
  // Had the early tap counted, the second line would have brought up the right bubble.
  EXPECT_FALSE(story->m_RightSpeak->gameObject()->activeSelf());

  // In ",,NPC_A" the name is field 2, a right-hand position, and field 2 of ",,-1" mirrors it.
  // Next taps the first line away; the run after it lets the new text finish.
  Next(story);  // the speaker moves to the right, mirrored
  run.app.RunFor(0.35);
  EXPECT_FALSE(story->m_LeftSpeak->gameObject()->activeSelf());
  EXPECT_TRUE(story->m_RightSpeak->gameObject()->activeSelf());
  EXPECT_EQ(Shown(story->m_RightSpeakContent), GameManager::GetTranslation("story.eastfog.done"));
  EXPECT_EQ(story->SlotImage(2)->transform()->localScale().x, -1);
  EXPECT_EQ(story->SlotImage(2)->color(), UIBase::UIWHITECOLOR) << "the speaker is lit";
  // The first line's portrait still stands at position 0, now dimmed.
  EXPECT_EQ(story->SlotImage(0)->color(), UIStoryLogic::AVATAR_MASK_COLOR);

  // Back at position 0, so the bubbles swap from right to left this time.
  Next(story);  // the new quest's line
  run.app.RunFor(0.35);
  EXPECT_TRUE(story->m_LeftSpeak->gameObject()->activeSelf());
  EXPECT_EQ(Shown(story->m_LeftSpeakContent), GameManager::GetTranslation("story.chest.1"));
  EXPECT_FALSE(IsOpen(ModuleEnum::UITaskNewLogic));

  // This tap finds the list empty, so Talk ends the dialogue instead of showing a line.
  Next(story);  // the end of the lines
  // One broadcast for the whole chain, carrying the last line's group; group 1 is not reported.
  EXPECT_THAT(groups, ElementsAre("Story_2"));
  auto* fresh = Opened<UITaskNewLogic>(ModuleEnum::UITaskNewLogic);
  ASSERT_NE(fresh, nullptr) << "the new quest is announced last";
  run.app.Step();
  // One new quest fills the first entry and leaves the second hidden.
  EXPECT_TRUE(fresh->m_1->gameObject()->activeSelf());
  EXPECT_FALSE(fresh->m_2->gameObject()->activeSelf());
  EXPECT_EQ(Shown(engine::Ref<engine::Text>(fresh->m_1->Find("num_bg/Num")->gameObject()->GetComponent<engine::Text>())),
            "<color=red>0</color>/3");
  run.app.RunFor(1.1);
  run.Tap(fresh->m_ContinueBtn->gameObject());
  // A third, empty entry would mean the story panel still found q2 unannounced when it closed.
  EXPECT_THAT(announced, ElementsAre(IsEmpty(), ElementsAre("q2")));
  EXPECT_THAT(flown, ElementsAre("q2"));
  // Long enough for the new-quest panel to leave and for the story panel's own 0.6 s exit after
  // it.
  run.app.RunFor(1.5);
  EXPECT_FALSE(storyRef.get()) << "the story panel is gone";
  EXPECT_FALSE(IsOpen(ModuleEnum::UITaskNewLogic));
  EXPECT_THAT(credits, ElementsAre("1 5")) << "paid once";
  GameEvent::UPDATE_TASK.RemoveListener(t1);
  GameEvent::STORY_FINISHED.RemoveListener(t2);
  GameEvent::NEW_TASK_ANIMATE.RemoveListener(t3);
}

// Lines a table gets wrong: each is still shown and a tap still advances it.
TEST_F(StoryPanel, ALineTheTableGetsWrongIsShownAndTheTapStaysArmed) {
  struct Case {
    const char* what;
    std::string avatars, mirror, speaker;
    int litSlot;          // the position lit
    std::string name;     // the speaker's name shown
    float scale;          // the lit portrait's horizontal scale
  };
  // In the first case NPC_A is found at position 4, past the last slot, so position 0 speaks and
  // shows the rabbit's name. In the third, position 0 speaks but its field is empty, so no name is
  // shown. In the last, the speaker is at position 2 while the mirror list has one field, so the
  // scale stays 1.
  const Case cases[] = {
      {"a speaker beyond the fourth place speaks from the first", "NPC_Rabbit,,,,NPC_A", "1,1,1,1,1", "NPC_A", 0,
       GameManager::GetTranslation("npc.rabbit"), 1},
      {"an avatar the name table lacks has no name", "NPC_Nobody", "1", "NPC_Nobody", 0, "", 1},
      {"a speaker matching no avatar is the first", ",NPC_A", ",1", "NPC_Zed", 0, "", 1},
      {"the later of two equal avatars speaks", "NPC_A,NPC_A", "1,1", "NPC_A", 1, "Mira", 1},
      {"a mirror flag that does not read keeps the portrait", "NPC_A", "x", "NPC_A", 0, "Mira", 1},
      {"a missing mirror flag keeps the portrait", "NPC_A,,NPC_A", "1", "NPC_A", 2, "Mira", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The faulty line comes first and a plain one second, so each case also shows that the
    // dialogue moves on.
    Load(QuestTable({{"e", "Match"}}),
         engine::json::Json::array({Line(7, c.avatars, c.mirror, c.speaker, "story.start.1", "e"),
                                    Line(7, "NPC_A", "1", "NPC_A", "story.start.2", "e", "", 2)})
             .dump());
    // No completed quest is given, so the lines start without a panel in front.
    UIStoryLogic* story = Open({"e"});
    engine::Ref<UIStoryLogic> ref(story);
    run.app.RunFor(0.35);
    // Stops here if the faulty line left the tap unarmed, as the taps below would then do nothing.
    ASSERT_TRUE(story->isCanClick);
    const bool left = c.litSlot <= 1;
    const auto& content = left ? story->m_LeftSpeakContent : story->m_RightSpeakContent;
    EXPECT_EQ(Shown(content), GameManager::GetTranslation("story.start.1"));
    EXPECT_EQ(Shown(left ? story->m_LeftCurrentSpeak : story->m_RightCurrentSpeak), c.name);
    EXPECT_EQ(story->SlotImage(c.litSlot)->color(), UIBase::UIWHITECOLOR);
    EXPECT_EQ(story->SlotImage(c.litSlot)->transform()->localScale().x, c.scale);
    run.Tap(story->m_MaskBtn->gameObject());
    run.app.RunFor(0.35);
    // The second line speaks from position 0, so its text is on the left even after a case that
    // spoke from the right.
    EXPECT_EQ(Shown(story->m_LeftSpeakContent), GameManager::GetTranslation("story.start.2"));
    Next(story);
    auto* fresh = Opened<UITaskNewLogic>(ModuleEnum::UITaskNewLogic);
    ASSERT_NE(fresh, nullptr);
    run.app.RunFor(1.1);
    run.Tap(fresh->m_Mask->gameObject());  // the backdrop goes on like Continue
    run.app.RunFor(1.5);
    EXPECT_FALSE(ref.get()) << "no chain is left open";
    // Every case loads the same id, so the quest is removed before the next one starts.
    DataQuest::Instance()->RemoveQuestByQuestId("e");
  }
}

TEST_F(StoryPanel, AGreetingPlaysItsLinesAndAnEventStoryWithoutLinesEndsAtOnce) {
  Load(QuestTable({{"q", "Match"}}),
       engine::json::Json::array({Line(9, "NPC_A", "1", "NPC_A", "greeting.Greeting_A_Day", "Greeting_A_Day")}).dump());
  // The loader is given a reader that returns this one greeting whatever name it asks for. Its
  // empty Rewards field leads to the "0" result below.
  GreetingManager::Instance()->LoadData([](std::string_view) {
    return std::string(R"([{"Name": "Greeting_A_Day", "NeedCharactor": "NPC_A", "Type": 1, "Rewards": "",
                          "GiftCharactor": "NPC_A", "Time": "12~17"}])");
  });
  std::vector<std::string> groups;
  auto token = GameEvent::STORY_FINISHED.AddListener([&](const std::string& g) { groups.push_back(g); });
  UIStoryLogic* greeting = Open({}, "Greeting_A_Day");
  engine::Ref<UIStoryLogic> ref(greeting);
  ASSERT_TRUE(greeting->greetingObject);
  // 0.8 s of delay plus the 0.15 s fade end before 1.2 s.
  run.app.RunFor(1.2);  // the greeting starts after 0.8 s
  EXPECT_EQ(Shown(greeting->m_LeftSpeakContent), GameManager::GetTranslation("greeting.Greeting_A_Day"));
  // The greeting's single line is used up, so this tap ends the dialogue and starts the close.
  Next(greeting);
  // The panel still exists here because its exit takes 0.6 s; the run after this outlasts it.
  EXPECT_EQ(greeting->DeliverGreetingGift(), "0") << "a greeting without rewards gives nothing";
  run.app.RunFor(1.0);
  EXPECT_FALSE(ref.get());

  // The false makes this an event story. No line belongs to its id, so it ends during opening
  // without a tap.
  auto* event = static_cast<UIStoryLogic*>(
      run.manager->OpenUI(ModuleEnum::UIStoryLogic, {std::vector<std::string>{}, std::string("event_none"), false}));
  engine::Ref<UIStoryLogic> eventRef(event);
  run.app.RunFor(1.0);
  EXPECT_FALSE(eventRef.get());
  // The second entry is empty because no line was played to set the group id.
  EXPECT_THAT(groups, ElementsAre("Story_9", ""));
  GameEvent::STORY_FINISHED.RemoveListener(token);
}

}  // namespace
