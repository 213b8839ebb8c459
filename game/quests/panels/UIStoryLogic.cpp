/*
 * Plays a dialogue line by line and chains the quest panels around it. OnCreate picks one of three
 * flows (greeting, event story, quest dialogue) and fills storyList. Talk takes the front line off
 * that list and sets portraits and bubbles, and ShowText arms isCanClick once the text has faded
 * in, so that the next tap runs Talk again. With the list empty, Talk hands over to EndDialogue,
 * which broadcasts STORY_FINISHED and then opens the new-quest panel or delivers the greeting's
 * gift. Callbacks given to tweens and to other panels hold an engine::Ref and test it, as the
 * panel may be gone by then.
 */
#include "game/quests/panels/UIStoryLogic.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/board/DataMap.h"
#include "game/board/LootDrop.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/Utils.h"
#include "game/foundation/scene/Extension.h"
#include "game/foundation/scene/ExtensionMethod.h"
#include "game/panels/LayerManager.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/UIShipLogic.h"
#include "game/quests/DataQuest.h"
#include "game/quests/StoryManager.h"
#include "game/quests/panels/QuestPanelParts.h"
#include "game/quests/panels/UITaskCompletedLogic.h"
#include "game/quests/panels/UITaskNewLogic.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace {

// Avatar id to text key, matched exactly and with case. The array size must follow the entries: a
// spare slot would be an empty pair.
constexpr std::array<std::pair<std::string_view, std::string_view>, 21> kNpcMapName{{
    {"NPC_Veloria", "npc.veloria"},
    {"NPC_Twin", "npc.twins"},
    {"NPC_Twin_red", "npc.twins.red"},
    {"NPC_White_queen", "npc.whitequeen"},
    {"NPC_Cheshirecat", "npc.cheshirecat"},
    {"NPC_Mad_hat", "npc.mad.hat"},
    {"NPC_Dormouse", "npc.dormouse"},
    {"NPC_Caterpillarelder", "npc.caterpillarelder"},
    {"NPC_March_Rabbit", "npc.march.rabbit"},
    {"NPC_Cupid", "npc.cupid"},
    {"NPC_Rabbit", "npc.rabbit"},
    {"NPC_Duchess", "npc.duchess"},
    {"NPC_Gryphon", "npc.gryphon"},
    {"NPC_Kingofhearts", "npc.kingofhearts"},
    {"NPC_Mockturtle", "npc.mockturtle"},
    {"NPC_Queenofhearts", "npc.queenofhearts"},
    {"NPC_Cardgardener", "npc.cardgardener"},
    {"NPC_Ghost", "npc.ghost"},
    {"NPC_Pumkin", "npc.pumkin"},
    {"NPC_Bone", "npc.bone"},
    // The main island's first character, who speaks the shipped dialogues.
    {"NPC_A", "npc.a"},
}};

// Consulted only when the completed quest has lines to play; without lines the quest-completed
// panel opens for these quests too.
constexpr std::array<std::string_view, 14> kCharacterList{
    "71_CreatePiece_NPC_B",  "76_CreatePiece_NPC_C",  "81_CreatePiece_NPC_D",  "84_CreatePiece_NPC_E",
    "130_CreatePiece_NPC_F", "139_CreatePiece_NPC_G", "191_CreatePiece_NPC_H", "198_CreatePiece_NPC_I",
    "226_CreatePiece_NPC_J", "246_CreatePiece_NPC_K", "303_CreatePiece_NPC_L", "329_CreatePiece_NPC_M",
    "398_CreatePiece_NPC_N", "409_CreatePiece_NPC_O"};

// Keeps empty fields, because a field's index is the portrait's position: ",,NPC_A" gives "", ""
// and "NPC_A", which puts the portrait at position 2. Empty text gives one empty field, so the
// result has at least one element.
std::vector<std::string> SplitCommas(std::string_view text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    parts.emplace_back(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// A portrait's horizontal scale: -1 mirrors it; an empty, missing or unreadable entry shows it as drawn, so a slip
// in the table never shrinks a portrait to nothing.
float MirrorOf(const std::vector<std::string>& mirrors, size_t position) {
  if (position >= mirrors.size()) return 1;
  // "-1" gives -1, while "1", "0" and "x" all give 1.
  return Utils::ParserInt(Trimmed(mirrors[position]), 1) < 0 ? -1.0f : 1.0f;
}

// Accepts a null component, so the animation helpers can be called on controls the template lacks.
engine::Animator* AnimatorOf(engine::Component* c) {
  return c ? c->gameObject()->GetComponent<engine::Animator>() : nullptr;
}

void SetFloat(engine::Component* c, std::string_view name, float value) {
  if (engine::Animator* animator = AnimatorOf(c)) animator->SetFloat(name, value);
}

void ShowArrow(engine::RectTransform* bubble, bool show) {
  if (engine::Transform* arrow = bubble ? bubble->Find("Content/Eff_Dialogue_Arrow") : nullptr)
    arrow->gameObject()->SetActive(show);
}

bool IsActive(engine::Component* c) { return c && c->gameObject()->activeSelf(); }

}  // namespace

using quest_panels::Activate;
using quest_panels::PlayState;

UIStoryLogic* UIStoryLogic::Create(std::vector<std::string> newList, std::string completeQuestId, bool isTask) {
  UIStoryLogic* ui = CreateUI<UIStoryLogic>(kTemplate, static_cast<int>(CoreUILayer::Guide));
  if (!ui) return nullptr;
  // OnCreate chooses its flow from these three fields, so they have to be set before it runs.
  ui->newList = std::move(newList);
  ui->completeQuestId = std::move(completeQuestId);
  ui->isTaskDialogue = isTask;
  return ui;
}

std::string_view UIStoryLogic::SpeakerNameKey(std::string_view avatar) {
  for (const auto& [name, key] : kNpcMapName)
    if (name == avatar) return key;
  return {};
}

bool UIStoryLogic::IsCharacterQuest(std::string_view questId) {
  return std::find(kCharacterList.begin(), kCharacterList.end(), questId) != kCharacterList.end();
}

// Any position outside 0 to 3 gives null, and callers test for it.
engine::RectTransform* UIStoryLogic::Slot(int position) const {
  switch (position) {
    case 0: return m_Avatar1.get();
    case 1: return m_Avatar2.get();
    case 2: return m_Avatar3.get();
    case 3: return m_Avatar4.get();
    default: return nullptr;
  }
}

engine::Image* UIStoryLogic::SlotImage(int position) const {
  engine::RectTransform* slot = Slot(position);
  // Positions 0 and 1 use the left-hand character node, 2 and 3 the right-hand one; the same split
  // decides which bubble speaks.
  engine::Transform* image = slot ? slot->Find(position <= 1 ? "UIcharacterLeft/char/NPC" : "UIcharacterRight/char/NPC")
                                  : nullptr;
  return image ? image->gameObject()->GetComponent<engine::Image>() : nullptr;
}

void UIStoryLogic::OnCreate() {
  // Talk turns slots on but not off again, so a portrait stays up for later lines that do not name
  // it.
  for (int i = 0; i < kSlots; ++i) Activate(Slot(i), false);
  Activate(m_LeftSpeak.get(), false);
  Activate(m_RightSpeak.get(), false);
  // The tutorial's mask would cover the dialogue at its fifth step; the tutorial is not in the game yet.

  if (const GreetingObject* greeting = GreetingManager::Instance()->GetGreetingObject(completeQuestId)) {
    // The copy also marks this panel as a greeting: EndDialogue tests it to choose between the
    // gift and the new-quest panel.
    greetingObject = *greeting;
    storyList = StoryManager::Instance()->GetBeforeStoryByQuestId(greeting->Name);
    if (storyList.empty()) {
      Close();
      return;
    }
    if (UIMap* map = BoardScene::Get().map.get()) {
      const std::vector<UIGrass*> tiles = map->GetAllGrassesByObid(greeting->GiftCharactor);
      if (UIGame* game = BoardScene::Get().game.get(); game && !tiles.empty()) game->CameraMoveToGrass(tiles.front());
    }
    // Until this fires isCanClick is still false, so early taps do nothing. The timer is the
    // panel's own and is dropped when a close begins.
    AddTimer(kGreetingStart, [this](int) { Talk(); });
    return;
  }
  // An event story has no quest panel in front. Without lines Talk goes straight to EndDialogue,
  // which broadcasts an empty group id.
  if (!isTaskDialogue) {
    if (!completeQuestId.empty()) storyList = StoryManager::Instance()->GetBeforeStoryByQuestId(completeQuestId);
    Talk();
    return;
  }
  // The completed quest's closing lines come first, then the opening lines of the new quests in
  // newList order. Two lines after q1 and one before q2 make a list of three.
  if (!completeQuestId.empty()) storyList = StoryManager::Instance()->GetAfterStoryByQuestId(completeQuestId);
  for (const std::string& id : newList)
    for (StoryObject& line : StoryManager::Instance()->GetBeforeStoryByQuestId(id)) storyList.push_back(std::move(line));

  engine::Ref<UIStoryLogic> self(this);
  if (!storyList.empty() && completeQuestId.empty()) {
    Talk();
  } else if (!storyList.empty()) {
    // The first speaker's portrait stands behind the quest-completed panel; the bubbles stay
    // hidden until Talk runs.
    PlayAvatar();
    if (IsCharacterQuest(completeQuestId)) {
      Talk();
    } else {
      OpenCompleted([self] {
        if (UIStoryLogic* panel = self.get()) panel->Talk();
      });
    }
  } else if (completeQuestId.empty()) {
    PlayAvatar();
    if (newList.empty()) {
      Close();
    } else {
      OpenNew([self] {
        if (UIStoryLogic* panel = self.get()) panel->Close();
      });
    }
  } else {
    PlayAvatar();
    // No lines: the quest-completed panel leads directly to the new-quest panel, or to closing
    // when no new quest came.
    OpenCompleted([self] {
      UIStoryLogic* panel = self.get();
      if (!panel) return;
      if (panel->newList.empty()) {
        panel->Close();
        return;
      }
      panel->OpenNew([self] {
        if (UIStoryLogic* again = self.get()) again->Close();
      });
    });
  }
}

void UIStoryLogic::OpenCompleted(std::function<void()> then) {
  // A panel that cannot open (already open for an earlier request) must not leave the dialogue waiting for it.
  if (!UIManager::Instance()->Open<UITaskCompletedLogic>(completeQuestId, then)) then();
}

void UIStoryLogic::OpenNew(std::function<void()> then) {
  // Here the continuation closes the dialogue. If the new-quest panel does not open, OnClose then
  // clears the unannounced flags itself.
  if (!UIManager::Instance()->Open<UITaskNewLogic>(newList, then)) then();
}

// Shows the first named portrait of the first line in slot 0, whatever its own position: avatars
// ",NPC_A" with mirrors ",-1" put NPC_A there, mirrored.
void UIStoryLogic::PlayAvatar() {
  engine::RectTransform* first = Slot(0);
  // Without a line there is no one to show: an empty slot would stand as a blank box behind the panels.
  if (storyList.empty() || !first) return;
  Activate(first, true);
  const std::vector<std::string> avatars = SplitCommas(storyList.front().Avatars);
  const std::vector<std::string> mirrors = SplitCommas(storyList.front().IsMirro);
  std::string avatar;
  float mirror = 1;
  for (size_t i = 0; i < avatars.size(); ++i) {
    if (std::string name = Trimmed(avatars[i]); !name.empty()) {
      avatar = std::move(name);
      mirror = MirrorOf(mirrors, i);
      break;
    }
  }
  if (engine::Image* image = SlotImage(0)) image->SetSprite(SpritesManager::Instance()->GetPortraitById(avatar));
  // The image's parent: it multiplies with the scale each line gives the image, as a pre-show should only face
  // the portrait the way the first line will.
  if (engine::Transform* node = first->Find("UIcharacterLeft/char")) node->SetLocalScale({mirror, 1, 1});
}

void UIStoryLogic::Talk() {
  if (storyList.empty()) {
    EndDialogue();
    return;
  }
  // Copied, not referenced, because the erase below destroys or overwrites the front element.
  const StoryObject line = storyList.front();
  storyList.erase(storyList.begin());
  // Overwritten by each line, so STORY_FINISHED reports the group of the last line played: groups
  // 1, 1, 2 end as "Story_2".
  storyGroupId = "Story_" + std::to_string(line.Group);

  const std::vector<std::string> avatars = SplitCommas(line.Avatars);
  const std::vector<std::string> mirrors = SplitCommas(line.IsMirro);
  // Position 0 speaks when no avatar matches CurrentSpeak.
  int speaker = 0;
  for (size_t i = 0; i < avatars.size(); ++i) {
    const std::string& name = avatars[i];
    if (name.empty()) continue;
    const int position = static_cast<int>(i);
    if (position < kSlots) {
      Activate(Slot(position), true);
      if (engine::Image* image = SlotImage(position)) {
        image->SetSprite(SpritesManager::Instance()->GetPortraitById(name));
        image->transform()->SetLocalScale({MirrorOf(mirrors, i), 1, 1});
      }
    }
    // The last match wins: "NPC_A,NPC_A" gives position 1. This stands outside the slot check, so
    // a fifth avatar can still match; the test after the loop sends it to 0.
    if (name == line.CurrentSpeak) speaker = position;
  }
  // Only four portraits stand: a speaker beyond them speaks from the first place rather than not at all.
  if (speaker >= kSlots) speaker = 0;
  const bool left = speaker <= 1;

  engine::RectTransform* leftBubble = m_LeftSpeak.get();
  engine::RectTransform* rightBubble = m_RightSpeak.get();
  engine::Ref<engine::RectTransform> leftRef(leftBubble), rightRef(rightBubble);
  // Null means no line has been shown yet. The first line sets both lastLeftSpeak and
  // lastRightSpeak whichever side speaks, so from the second line on the bubble swaps below apply.
  if (!lastLeftSpeak) {
    lastLeftSpeak = m_LeftSpeak;
    if (left) {
      Activate(leftBubble, true);
      PlayState(leftBubble, "SpeakIn", [leftRef] { ShowArrow(leftRef.get(), true); });
    }
  } else if (!left && IsActive(leftBubble)) {
    // The speaker moved from left to right. Two right-hand lines in a row skip this, as the left
    // bubble is already hidden, and change only the text. The mirrored swap below needs a left
    // speaker, so at most one of them runs per line.
    SetFloat(leftBubble, "leftSpeed", -1);
    PlayState(leftBubble, "SpeakerLeftAvatar");
    Activate(leftBubble, false);
    Activate(rightBubble, true);
    SetFloat(rightBubble, "rightSpeed", 1);
    PlayState(rightBubble, "SpeakerRightAvatar");
  }
  if (!lastRightSpeak) {
    // Hidden until the SpeakIn callback shows it at the end of the bubble's entry.
    ShowArrow(leftBubble, false);
    lastRightSpeak = m_RightSpeak;
    if (!left) {
      Activate(rightBubble, true);
      PlayState(rightBubble, "SpeakIn", [rightRef] { ShowArrow(rightRef.get(), true); });
    }
  } else if (left && IsActive(rightBubble)) {
    SetFloat(rightBubble, "rightSpeed", -1);
    PlayState(rightBubble, "SpeakerRightAvatar");
    Activate(rightBubble, false);
    Activate(leftBubble, true);
    SetFloat(leftBubble, "leftSpeed", 1);
    PlayState(leftBubble, "SpeakerLeftAvatar");
  }

  // The name comes from the avatar at the speaking position, not from CurrentSpeak. With
  // "NPC_Rabbit,,,,NPC_A" and NPC_A speaking, the speaker falls back to 0 and the rabbit's name is
  // shown.
  const std::string avatar = static_cast<size_t>(speaker) < avatars.size() ? avatars[speaker] : std::string();
  const std::string_view nameKey = SpeakerNameKey(avatar);
  ShowText(speaker, nameKey.empty() ? std::string() : GameManager::GetTranslation(nameKey),
           GameManager::GetTranslation(line.SpeakContent));

  // Dims all four first and then lights the speaker, which also darkens whoever spoke before.
  for (int i = 0; i < kSlots; ++i)
    if (engine::Image* image = SlotImage(i)) image->SetColor(AVATAR_MASK_COLOR);
  if (engine::Image* image = SlotImage(speaker)) image->SetColor(UIWHITECOLOR);
  for (int i = 0; i < kSlots; ++i) {
    engine::RectTransform* slot = Slot(i);
    if (!slot) continue;
    // Stops a lift still running from the previous line, so two tweens do not pull at one scale.
    // Kill finds it by the target set on the next line.
    engine::Tweens::Kill(slot);
    // This scales the slot, while the mirroring sits on the image inside it, so the tween does not
    // undo a -1.
    engine::Tweens::Scale(slot, i == speaker ? 1.2f : 1.1f, kLiftTime).SetTarget(slot);
  }
  if (engine::RectTransform* lit = Slot(speaker)) lit->SetSiblingIndex(4);
  // Flipping the lowest bit gives the neighbour on the same side: 0 and 1, 2 and 3. Later siblings
  // draw on top, so the speaker covers its neighbour.
  if (engine::RectTransform* partner = Slot(speaker ^ 1)) partner->SetSiblingIndex(3);
  ForceRefreshContentSizeFitter(transform());
}

// Fades the old text out, writes the new one, fades it in and then arms the tap: 0.15 s for the
// first line, 0.15 + 0.15 = 0.3 s for later ones.
void UIStoryLogic::ShowText(int speaker, const std::string& name, const std::string& line) {
  const bool left = speaker <= 1;
  engine::Text* content = left ? m_LeftSpeakContent.get() : m_RightSpeakContent.get();
  engine::Text* speakerName = left ? m_LeftCurrentSpeak.get() : m_RightCurrentSpeak.get();
  engine::Ref<UIStoryLogic> self(this);
  engine::Ref<engine::Text> contentRef(content), nameRef(speakerName);
  // Name and line are captured by value because this can run after the caller's strings are gone.
  auto write = [self, contentRef, nameRef, name, line] {
    UIStoryLogic* panel = self.get();
    engine::Text* text = contentRef.get();
    if (!panel) return;
    if (engine::Text* who = nameRef.get()) who->SetText(name);
    // Remembers which side's text is showing, since the next line may speak from the other bubble
    // and still has to fade this one out.
    panel->lastSpeakContent = contentRef;
    // Without a text to fade the tap is armed at once: the dialogue never waits on a missing control.
    if (!text) {
      panel->isCanClick = true;
      return;
    }
    text->SetText(line);
    ExtensionMethod::DOAlpha(text->transform(), 1, kFadeTime).OnComplete([self] {
      if (UIStoryLogic* p = self.get()) p->isCanClick = true;
    });
  };
  engine::Text* shown = lastSpeakContent.get();
  if (!shown) {
    // Nothing to fade out on the first line; starting from alpha 0 makes the fade-in visible.
    if (content) ExtensionMethod::SetAlpha(content->transform(), 0);
    write();
    return;
  }
  ExtensionMethod::DOAlpha(shown->transform(), 0, kFadeTime).OnComplete(write);
}

void UIStoryLogic::OnClick(const std::string& name) {
  if (name != "MaskBtn" || !isCanClick) return;
  // Disarmed before Talk, so one tap advances one line. The order matters: with a missing text
  // control ShowText arms the tap inside the call, and clearing the flag afterwards would leave
  // the dialogue stuck.
  isCanClick = false;
  Talk();
}

// Runs when a tap finds no line left, or at once when there was none to play.
void UIStoryLogic::EndDialogue() {
  for (engine::Ref<engine::RectTransform>* bubble : {&lastLeftSpeak, &lastRightSpeak}) {
    if (engine::RectTransform* b = bubble->get()) {
      PlayState(b, "Speak_out");
      engine::Ref<engine::GameObject> go(b->gameObject());
      AddTimer(kBubbleRemove, [go](int) {
        if (engine::GameObject* g = go.get()) g->SetActive(false);
      });
    }
    *bubble = nullptr;
  }
  // Sent before any follow-up panel opens or the close begins.
  GameEvent::STORY_FINISHED.Broadcast(storyGroupId);
  if (!greetingObject) {
    if (newList.empty()) {
      Close();
      return;
    }
    engine::Ref<UIStoryLogic> self(this);
    OpenNew([self] {
      if (UIStoryLogic* panel = self.get()) panel->Close();
    });
    return;
  }
  // Delivered first because the event below reports the picked entry.
  const std::string reward = DeliverGreetingGift();
  TAEvent::SendEvent("login_greets",
                     {{"user_level", AnalyticsValue(LevelManager::Instance()->GetUserLevel())},
                      {"user_island", AnalyticsValue(DataMap::Instance()->GetClearedAreaCount())},
                      {"greet_type", AnalyticsValue(greetingObject->Type)},
                      {"greet_id", AnalyticsValue(greetingObject->Name)},
                      {"rewards", AnalyticsValue(reward)}});
  Close();
}

// Returns the entry as the table writes it, not the piece it is resolved into.
std::string UIStoryLogic::DeliverGreetingGift() {
  if (!greetingObject || greetingObject->Rewards.empty()) return "0";
  const std::vector<std::string> entries = SplitCommas(greetingObject->Rewards);
  // SplitCommas returns at least one field, so the upper bound is not below 0.
  const std::string picked = entries[static_cast<size_t>(RandomUtils::Random(0, static_cast<int>(entries.size()) - 1))];
  LootTable loot;
  // The level is the last character read as a digit: an entry ending in 3 means level 3, one
  // ending in 12 means 2. Only the building and plant branches use it.
  const int level = picked.empty() ? 0 : picked.back() - '0';
  if (picked.find("building") != std::string::npos) {
    const auto types = PieceManager::Instance()->GetCurrentLevelBuildingType();
    if (!types.empty())
      loot[Building::GetObid(types[static_cast<size_t>(RandomUtils::Random(0, static_cast<int>(types.size()) - 1))], level)] = 1;
  } else if (picked.find("PR") != std::string::npos) {
    const auto types = PieceManager::Instance()->GetCurrentLevelPlantType();
    if (!types.empty())
      loot[Plant::GetObid(types[static_cast<size_t>(RandomUtils::Random(0, static_cast<int>(types.size()) - 1))], level)] = 1;
  } else {
    // Any other entry is itself the id of the piece to drop.
    loot[picked] = 1;
  }
  UIMap* map = BoardScene::Get().map.get();
  const std::vector<UIGrass*> tiles = map ? map->GetAllGrassesByObid(greetingObject->GiftCharactor) : std::vector<UIGrass*>{};
  if (tiles.empty() || loot.empty()) return picked;
  // Drops the gift at the first tile holding the giver. What LooksDrop hands back goes onto a ship
  // at the same place.
  const LootTable rest = LootDrop::LooksDrop(tiles.front(), loot, CreatePieceSource::Normal);
  if (!rest.empty()) {
    const int32_t ship = DataShip::Instance()->UpdateShip(rest);
    UIControl* control = BoardScene::Get().control.get();
    engine::Transform* canvas = control ? control->uiGameCanvas.get() : nullptr;
    const engine::Vector3 at = tiles.front()->transform()->position();
    // Stored in the canvas's local space when there is a canvas, and before the ship's view is
    // created.
    DataShip::Instance()->UpdateShipPosition(ship, canvas ? canvas->InverseTransformPoint(at) : at);
    UIShipLogic::Create(ship);
  }
  return picked;
}

void UIStoryLogic::Close() {
  // Several callbacks can ask for a close; the check lets one through.
  if (!UIIsClose()) OnClose();
}

void UIStoryLogic::OnClose() {
  // New quests whose panel never came join the list plainly rather than stay out of it.
  std::vector<std::string> missed;
  for (const std::string& id : newList)
    if (DataQuest::Instance()->IsUnannounced(id)) missed.push_back(id);
  if (!missed.empty()) {
    // Cleared before the broadcast, so a listener that reads the flags finds these quests
    // announced.
    DataQuest::Instance()->SetUnannounced(missed, false);
    GameEvent::UPDATE_TASK.Broadcast(std::vector<std::string>{});
  }
  AfterClose();
  GameEvent::RETURN_TO_START_POS.Broadcast();
}

void UIStoryLogic::CloseAnimator(int m) {
  PlayState(m_MaskBtn.get(), "out");
  for (int i = 0; i < kSlots; ++i) {
    engine::RectTransform* slot = Slot(i);
    // The node and its exit state differ by side, split at position 1 as in SlotImage.
    engine::Transform* node = slot ? slot->Find(i <= 1 ? "UIcharacterLeft" : "UIcharacterRight") : nullptr;
    if (node) PlayState(node, i <= 1 ? "effects_UIcharacter_out2_left" : "effects_UIcharacter_out2_right");
  }
  // On the global wheel: the panel's own timers were dropped when the close began.
  TimerManager::Add(kCloseTime, [self = engine::Ref<UIBase>(this), m](int) { FinishClose(self.get(), m); });
}

// The requested delay is ignored, as CloseAnimator already gives the exit animations their time.
void UIStoryLogic::RemoveFromScene(float) { UIStory::RemoveFromScene(0); }
