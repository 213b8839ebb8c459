#pragma once
// What each of the tutorial's step texts speaks of: the state it asks the player to reach, which its step must
// wait for, and the state it takes as already reached, which an earlier step must have waited for. The content
// check reads each "GuideStep" row's wait from the tables (the kind of what its `CompleteCondition` names) and
// holds every row's text to this table, so a text cannot run ahead of the game; a text that names a mana amount
// must name the price of the area its step clears.
//
//   if (const guide_texts::StepText* text = guide_texts::TextOf(row.Content)) ...
#include <string_view>

namespace guide_texts {

// What a step waits for, by the kind of what its completion names.
enum class Wait {
  Nothing,         // no completion: passed at once
  Next,            // a panel's button
  AreaCleared,     // a fog area
  PlantMerged,     // a plant that is no harvest
  PileCollected,   // a currency pile
  ChestOpened,     // a quest whose goal is opening a chest
  QuestShown,      // any other quest
  ProduceCollected,
  OrderStep,       // a character: her order opened, cooked or served
  DialogueOver,    // a dialogue group ("Story_<group>")
  DishTapped,
};

inline std::string_view WaitName(Wait wait) {
  switch (wait) {
    case Wait::Nothing: return "nothing";
    case Wait::Next: return "the panel's button";
    case Wait::AreaCleared: return "an area cleared";
    case Wait::PlantMerged: return "a plant merged";
    case Wait::PileCollected: return "a pile collected";
    case Wait::ChestOpened: return "a chest opened";
    case Wait::QuestShown: return "a quest";
    case Wait::ProduceCollected: return "a harvest collected";
    case Wait::OrderStep: return "a step of a character's order";
    case Wait::DialogueOver: return "a dialogue over";
    case Wait::DishTapped: return "a dish tapped";
  }
  return "?";
}

struct StepText {
  std::string_view key;
  Wait asks;                     // what the text asks for: what its step waits for
  Wait after = Wait::Nothing;    // what the text takes as done; Nothing when it takes nothing
};

// The shipped step texts (content/tables/GuideStep.json, in step order).
inline constexpr StepText kStepTexts[] = {
    {"guide.step.welcome", Wait::Next},
    {"guide.step.fog", Wait::AreaCleared},
    {"guide.step.merge", Wait::PlantMerged, Wait::AreaCleared},            // the area's plants
    {"guide.step.chest", Wait::ChestOpened, Wait::AreaCleared},            // the area's chest
    {"guide.step.merge_more", Wait::PlantMerged, Wait::ChestOpened},       // the chest's plants
    {"guide.step.level", Wait::PlantMerged, Wait::PlantMerged},            // the bigger plants
    {"guide.step.mana", Wait::PileCollected},
    {"guide.step.fog2", Wait::AreaCleared},                                // names the area's price
    {"guide.step.newarea", Wait::QuestShown, Wait::AreaCleared},
    {"guide.step.order", Wait::Next},
    {"guide.step.harvest", Wait::ProduceCollected},
    {"guide.step.open_order", Wait::OrderStep},
    {"guide.step.cook", Wait::OrderStep, Wait::ProduceCollected},          // the pantry holds the harvest
    {"guide.step.cooking", Wait::OrderStep, Wait::OrderStep},              // the cooking started
    {"guide.step.order_done", Wait::DialogueOver, Wait::OrderStep},        // the dish served
    {"guide.step.dish", Wait::DishTapped, Wait::OrderStep},                // the dish left behind
};

inline const StepText* TextOf(std::string_view key) {
  for (const StepText& text : kStepTexts)
    if (text.key == key) return &text;
  return nullptr;
}

}  // namespace guide_texts
