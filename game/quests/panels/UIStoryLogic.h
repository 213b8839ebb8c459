#pragma once
// The story dialogue panel (module 62): up to four portraits, the speaker lit and enlarged, each line in the
// speaker's bubble, and a tap for the next line. It chains the quest panels around a dialogue: for a completed
// quest the quest-completed panel first (module 58), then the lines, then the new-quest panel (module 63) for the
// quests that came into play. It also plays greetings, which end with the greeting's gift, and event stories.
//
//   UIManager::Instance()->PushUI(ModuleEnum::UIStoryLogic, UIArgs::defaultValue(), {newQuests, questId});
//
// A tap is always armed once the line's text has faded in, whatever the line's table row holds, so a dialogue
// can always be played to its end.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/quests/GreetingManager.h"
#include "game/quests/Quest.h"
#include "game/quests/panels/UIStory.h"

class UIStoryLogic : public UIStory {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIStory";
  static constexpr float kFadeTime = 0.15f;
  static constexpr float kLiftTime = 0.25f;
  static constexpr float kGreetingStart = 0.8f;
  static constexpr float kBubbleRemove = 0.25f;
  static constexpr float kCloseTime = 0.6f;
  static constexpr int kSlots = 4;
  static inline const engine::Color AVATAR_MASK_COLOR{0.35f, 0.35f, 0.35f, 1};

  std::vector<std::string> newList;
  std::string completeQuestId;  // empty: none
  bool isTaskDialogue = true;
  std::vector<StoryObject> storyList;
  std::string storyGroupId;
  std::optional<GreetingObject> greetingObject;
  engine::Ref<engine::RectTransform> lastLeftSpeak;
  engine::Ref<engine::RectTransform> lastRightSpeak;
  engine::Ref<engine::Text> lastSpeakContent;
  bool isCanClick = false;

  // On the Guide layer. `completeQuestId` is the quest just completed, a greeting's name or an event story's id.
  static UIStoryLogic* Create(std::vector<std::string> newList, std::string completeQuestId = {}, bool isTask = true);

  // The text key of an avatar's displayed name; empty for an avatar the table does not know.
  static std::string_view SpeakerNameKey(std::string_view avatar);
  // Character quests whose dialogue plays without the quest-completed panel in front.
  static bool IsCharacterQuest(std::string_view questId);

  void OnStart() override {}
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  void CloseAnimator(int m) override;
  void RemoveFromScene(float time = kRemoveDelay) override;

  void PlayAvatar();
  void Talk();
  void PlayTalk() { Talk(); }
  // The slot (1 to 4) of a speaker position (0 to 3) and the portrait image inside it.
  engine::RectTransform* Slot(int position) const;
  engine::Image* SlotImage(int position) const;
  // The picked gift entry, or "0" when the greeting gives none.
  std::string DeliverGreetingGift();

 private:
  void EndDialogue();
  void ShowText(int speaker, const std::string& name, const std::string& line);
  void OpenCompleted(std::function<void()> then);
  void OpenNew(std::function<void()> then);
  void Close();
};
